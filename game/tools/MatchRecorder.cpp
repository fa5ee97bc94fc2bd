/*
 * Records a match from the building of the match scene until another scene is built or the engine
 * has quit. The frame hooks feed one writer: inputHandled opens a frame, updatesDone adds the
 * presses made since, beforeRemovals takes the report, and frameEnded adds the hash and does any
 * saving that is due. Building the match scene again during a recording is a respawn and stays in
 * the same file. A save on the way and the final one both go through bytesOf and keep.
 */
#include "game/tools/MatchRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalAdvertisingService.h"
#include "engine/services/TimeStamp.h"
#include "engine/ui/Selectable.h"
#include "game/arena/Snake.h"
#include "game/scenes/DataAssets.h"
#include "game/tools/LifeEnder.h"
#include "game/tools/MatchReport.h"
#include "game/tools/ObjectPath.h"
#include "game/tools/ReplayStart.h"

#include <algorithm>
#include <cmath>

namespace {

// Null when the engine runs another advertising service; the callers then skip the fill decisions.
engine::LocalAdvertisingService* localAds(engine::Engine& engine) {
    return dynamic_cast<engine::LocalAdvertisingService*>(&engine.advertising());
}

}  // namespace

MatchRecorder::MatchRecorder(engine::Engine& engine, DataAssets& assets, std::filesystem::path replaysFolder)
    : engine_(engine), assets_(assets), folder_(std::move(replaysFolder)) {
    building_ = engine.scenes().sceneBuilding.subscribe([this](const engine::SceneInfo& s) { sceneBuilding(s.name); });
    activated_ = engine.ui().controlActivated.subscribe([this](engine::Selectable& control) {
        // A path is kept and not a pointer, because the press is written later and a playback must
        // find the control in a world of its own.
        if (active_) presses_.push_back(ObjectPath::of(control.gameObject()));
    });
    // The window asks between frames; the pause belongs to the frame that follows.
    pause_ = engine.pauseRequested.subscribe([this] { pausePending_ = active_; });
    engine.setFrameTap(this);
}

MatchRecorder::~MatchRecorder() {
    // A tap set by someone else stays. The fill callback captures this object and must not outlive
    // it.
    if (engine_.frameTap() == this) engine_.setFrameTap(nullptr);
    if (auto* ads = localAds(engine_)) ads->fillDecided = nullptr;
}

void MatchRecorder::sceneBuilding(const std::string& name) {
    if (name != kMatchScene) {
        if (active_) finish(ReplayFile::Ending::Left);
        return;
    }
    if (!active_) {
        begin();
        return;
    }
    // A respawn: the same recording goes on with another life.
    ++lives_;
    writer_->lifeStarts();
}

void MatchRecorder::begin() {
    // The writer fills file_.frames in place, so file_ is reset before the writer is made and must
    // not be replaced while it lives; finish() drops the writer before it clears file_.
    file_ = ReplayFile{};
    ReplayStart::capture(engine_, assets_, file_);
    writer_ = std::make_unique<ReplayFrameWriter>(file_.frames);
    // The input as it stood before the match's first frame: its buttons' "held last frame" comes from here.
    writer_->beginFrame(0, false);
    writeInput();
    presses_.clear();
    pausePending_ = false;
    screenTaken_ = false;
    bestPoints_ = 0;
    lives_ = 1;
    // Taken once per match, so saves on the way and the final one share a number.
    number_ = folder_.nextNumber();
    // The newest run before this match marks where its own runs begin; keep() hands it on when it
    // names the recording.
    runsBefore_ = engine_.gameServices().latestRunId();
    soFarAsked_ = nullptr;
    active_ = true;
    if (auto* ads = localAds(engine_)) {
        // Loads asked for before the match belong to the scene that asked; the match's own are numbered after.
        startLoadCount_ = ads->state().loadCount;
        ads->fillDecided = [this](int loadNumber, bool filled) {
            // With 3 loads counted at the start, load 3 is ignored and load 4 is the first one
            // recorded.
            if (active_ && loadNumber > startLoadCount_) writer_->fill(loadNumber, filled);
        };
    }
}

void MatchRecorder::writeInput() {
    const engine::Input& input = engine_.input();
    // Sorted by name, so the same input always gives the same bytes.
    std::vector<std::pair<std::string, float>> axes;
    input.visitAxes([&](const std::string& name, float value) { axes.emplace_back(name, value); });
    std::sort(axes.begin(), axes.end());
    for (const auto& [name, value] : axes) {
        // Rounded to whole steps. MatchPlayer divides by the same constant, so a change to it
        // alters how existing recordings play back.
        writer_->axis(name, static_cast<std::int32_t>(std::lround(value * engine::Input::kAxisSteps)));
    }
    std::vector<std::pair<std::string, bool>> buttons;
    input.visitButtons([&](const std::string& name, bool held) { buttons.emplace_back(name, held); });
    std::sort(buttons.begin(), buttons.end());
    for (const auto& [name, held] : buttons) writer_->button(name, held);
    const glm::vec2 p = input.pointerPosition() * engine::Input::kPointerSteps;
    writer_->pointer(input.pointerHeld(), static_cast<std::int32_t>(std::lround(p.x)),
                     static_cast<std::int32_t>(std::lround(p.y)));
}

// Opens the frame and writes its input. Presses gathered since the last updatesDone go in as Input
// presses, and the list is emptied so that updatesDone finds only those made later in the frame.
void MatchRecorder::inputHandled() {
    if (!active_) return;
    if (!screenTaken_) {
        // The window layer sets the screen before the first frame, after the scene was built; the run's tools
        // are made then too.
        file_.screenWidth = engine_.screen().width;
        file_.screenHeight = engine_.screen().height;
        // Only an ender that has yet to act is noted, because the playback makes a new one from
        // this time.
        if (const LifeEnder* ender = engine_.world().findObjectOfType<LifeEnder>(); ender && ender->willAct()) {
            file_.endLifeAt = ender->atSceneSeconds;
        }
        screenTaken_ = true;
    }
    // Has to come before the input and the presses, which belong to the frame opened here.
    writer_->beginFrame(engine_.time().lastMeasuredStep(), pausePending_);
    pausePending_ = false;
    writeInput();
    for (const std::string& path : presses_) writer_->press(ReplayPress::Phase::Input, path);
    presses_.clear();
}

void MatchRecorder::updatesDone() {
    if (!active_) return;
    for (const std::string& path : presses_) writer_->press(ReplayPress::Phase::Update, path);
    presses_.clear();
}

void MatchRecorder::notePoints() {
    // The maximum spans all lives: 300 points in one and 120 in the next leave 300.
    if (Snake::player && Snake::player.get()) bestPoints_ = std::max(bestPoints_, Snake::player->points);
}

void MatchRecorder::beforeRemovals() {
    if (!active_) return;
    notePoints();
    const std::string next = engine_.scenes().pendingSceneName();
    // A pending match scene is a respawn and does not end the recording. For a real end the report
    // is taken here, while the objects due for removal still stand; finish() runs too late for
    // that.
    if (engine_.isQuitting() || (!next.empty() && next != kMatchScene)) {
        file_.report = MatchReport::collect(engine_, assets_.statistics, assets_.coins).dump();
    } else if (soFarAsked_) {
        // Where a playback of the frames so far takes its report: before this frame's removals.
        soFarReport_ = MatchReport::collect(engine_, assets_.statistics, assets_.coins).dump();
    }
}

// Only notes the request and returns false when no match is being recorded. The file is written at
// the end of a frame, by writeSoFar, or by finish() if the match ends first. A newer request takes
// the place of one still waiting.
bool MatchRecorder::saveSoFar(SavedSoFar done) {
    if (!active_) return false;
    soFarAsked_ = std::move(done);
    return true;
}

void MatchRecorder::writeSoFar() {
    // Taken out of the member before the callback runs, so the callback may ask for another save
    // without that request being cleared.
    SavedSoFar done = std::move(soFarAsked_);
    soFarAsked_ = nullptr;
    // A copy: the recording goes on from where it stands.
    ReplayFile soFar = file_;
    soFar.report = soFarReport_;
    soFar.bestPoints = bestPoints_;
    soFar.lives = lives_;
    std::string error;
    const std::vector<std::uint8_t> bytes = bytesOf(soFar, ReplayFile::Ending::SoFar);
    std::optional<std::filesystem::path> path;
    if (bytes.empty()) {
        error = "the recording could not be compressed";
    } else {
        path = keep(bytes, soFar.frameCount, error);
    }
    if (!path) engine::log::error("the match so far is not kept: {}", error);
    if (done) done(path, error);
}

void MatchRecorder::frameEnded() {
    if (!active_) return;
    // The frame before the match is not counted, so with a spacing of 10 the hashes would fall on
    // match frames 10, 20 and 30.
    if (stateHash && writer_->frames() > 1 && (writer_->frames() - 1) % kFramesPerHash == 0) {
        writer_->hash(stateHash());
    }
    if (engine_.hasQuit()) {
        // This also answers a waiting request for the match so far, so writeSoFar must not follow.
        finish(ReplayFile::Ending::Quit);
        return;
    }
    if (soFarAsked_) writeSoFar();
}

// Completes the file's closing fields and packs it; both callers take an empty result as a failed
// compression. The count leaves out the frame before the match, as MatchPlayer::framesOf expects,
// and needs the writer, so finish() resets that only afterwards.
std::vector<std::uint8_t> MatchRecorder::bytesOf(ReplayFile& file, ReplayFile::Ending ending) const {
    file.ending = ending;
    file.frameCount = writer_ ? writer_->frames() - 1 : 0;
    file.recordedAt = engine::TimeStamp{engine_.clock().now().calendar, 0}.format();
    return file.toBytes();
}

// On failure error is left to the caller to report, and lastSaved_, lastSize_ and the saved
// callback stay untouched.
std::optional<std::filesystem::path> MatchRecorder::keep(const std::vector<std::uint8_t>& bytes, std::uint64_t frames,
                                                         std::string& error) {
    auto path = folder_.save(bytes, number_, bestPoints_, error);
    if (!path) return std::nullopt;
    lastSaved_ = path;
    lastSize_ = bytes.size();
    engine::log::info("replay of the match: {} ({} frames, {} bytes)", path->string(), frames, bytes.size());
    // The runs of this match in the local leaderboard open this recording.
    engine_.gameServices().nameRecording(runsBefore_, path->filename().string());
    if (saved) saved(*path);
    return path;
}

void MatchRecorder::finish(ReplayFile::Ending ending) {
    // Cleared first, so hooks and scene events that arrive from here on add nothing to the
    // finished recording.
    active_ = false;
    if (auto* ads = localAds(engine_)) ads->fillDecided = nullptr;
    // Asked for in the frame that ended the match: the whole recording answers it.
    SavedSoFar asked = std::move(soFarAsked_);
    soFarAsked_ = nullptr;
    file_.bestPoints = bestPoints_;
    file_.lives = lives_;
    // Still empty when beforeRemovals saw no end coming; the game is then read as it stands now.
    if (file_.report.empty()) file_.report = MatchReport::collect(engine_, assets_.statistics, assets_.coins).dump();
    const std::vector<std::uint8_t> bytes = bytesOf(file_, ending);
    writer_.reset();
    std::string error;
    lastSaved_.reset();
    std::optional<std::filesystem::path> path;
    if (bytes.empty()) {
        error = "the match's replay could not be compressed";
        engine::log::error("{}; it is not kept", error);
    } else if (!(path = keep(bytes, file_.frameCount, error))) {
        engine::log::error("the match's replay is not kept: {}", error);
    }
    // Called whether or not the save worked: on failure the path is empty and error tells why.
    if (asked) asked(path, error);
    file_ = ReplayFile{};
}
