/*
 * Drives a recorded match from wall-clock time and clicks. A table of frame end times, built once,
 * turns seconds into frames and back. Playing steps the playback's player; going back makes a new
 * playback and steps it up to the wanted frame. The controls live in the playback's engine, so
 * each new playback gets new ones, while pause and speed belong to the watch and carry over.
 */
#include "game/tools/ReplayWatch.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace {

// The result points into the UI's own node list, so callers use it at once and do not keep it. An
// object without a node gives null, which counts as a miss.
const engine::UiSystem::Node* nodeOf(engine::Engine& engine, const engine::GameObject* object) {
    for (const auto& n : engine.ui().nodes()) {
        if (n.object == object) return &n;
    }
    return nullptr;
}

bool hit(engine::Engine& engine, const engine::Component* control, glm::vec2 pixel) {
    const auto* n = control ? nodeOf(engine, &control->gameObject()) : nullptr;
    return n && n->screen.contains(pixel);
}

}  // namespace

// The parameters are moved from, so the end times are worked out from the members, which are
// declared, and therefore filled, before ends_.
ReplayWatch::ReplayWatch(ReplayFile file, ReplayFrames frames, std::string title, float speed, MakePlayback make)
    : gameStatics_(GameScenes::setStaticsAside()),
      file_(std::move(file)),
      frames_(std::move(frames)),
      title_(std::move(title)),
      make_(std::move(make)),
      ends_(frameEnds(file_, frames_)),
      speed_(speed) {
    if (!make_) {
        make_ = [](const ReplayFile& f, const ReplayFrames& fr) { return std::make_unique<ReplayPlayback>(f, fr); };
    }
    startPlayback();
}

ReplayWatch::~ReplayWatch() {
    // Done by hand because members are destroyed only after this body, when the game's statics
    // would already be back.
    playback_.reset();
    GameScenes::bringStaticsBack(std::move(gameStatics_));
}

std::vector<double> ReplayWatch::frameEnds(const ReplayFile& file, const ReplayFrames& frames) {
    // At least one entry, so that back() and the entry for frame 0 exist even for a recording
    // without frames.
    std::vector<double> ends(std::max<std::size_t>(1, frames.frames.size()), 0.0);
    double t = 0.0;
    for (std::size_t i = 1; i < frames.frames.size(); ++i) {
        t += file.fixedFrameTime ? *file.fixedFrameTime : static_cast<double>(frames.frames[i].stepMicros) * 1e-6;
        ends[i] = t;
    }
    return ends;
}

std::uint64_t ReplayWatch::frameAt(const std::vector<double>& ends, double seconds) {
    // With ends 0, 0.02 and 0.04, asking for 0.02 gives frame 1, 0.03 gives frame 2, and 9 is held
    // at frame 2. The tiny tolerance keeps rounding in the sums from pushing an exact end time to
    // the next frame.
    const auto it = std::lower_bound(ends.begin() + 1, ends.end(), seconds - 1e-9);
    return std::min<std::uint64_t>(static_cast<std::uint64_t>(it - ends.begin()), ends.size() - 1);
}

ReplayControls ReplayWatch::addControls(ReplayPlayback& playback, const std::vector<double>& ends,
                                        const std::string& title, bool paused, float speed) {
    const double total = ends.back();
    std::vector<float> lives;
    for (std::uint64_t f : playback.player().lifeStarts())
        lives.push_back(total > 0 ? static_cast<float>(ends[f] / total) : 0.0f);
    ReplayControls c = ReplayControls::build(playback.engine(), title, lives);
    c.show(paused, speed, ends[playback.player().framesPlayed()], total, "");
    return c;
}

void ReplayWatch::startPlayback() {
    playback_.reset();  // the old one's statics go before the new one's are made
    playback_ = make_(file_, frames_);
    controls_ = addControls(*playback_, ends_, title_, paused_, speed_);
}

void ReplayWatch::setSpeed(float speed) {
    const auto& speeds = ReplayControls::kSpeeds;
    if (std::find(speeds.begin(), speeds.end(), speed) != speeds.end()) speed_ = speed;
}

void ReplayWatch::seekToFrame(std::uint64_t frame) {
    frame = std::min<std::uint64_t>(frame, lastShown());
    if (frame < framesPlayed()) startPlayback();
    MatchPlayer& player = playback_->player();
    while (player.framesPlayed() < frame && !player.finished()) player.step();
    // Time owed from before the seek would otherwise play extra frames past the chosen one.
    owed_ = 0.0;
}

void ReplayWatch::playOut() {
    MatchPlayer& player = playback_->player();
    while (!player.finished()) player.step();
}

void ReplayWatch::seekToSeconds(double seconds) { seekToFrame(frameAt(ends_, seconds)); }

void ReplayWatch::advance(double wallSeconds) {
    MatchPlayer& player = playback_->player();
    // Time spent paused is not added to what is owed, so resuming goes on from the same picture.
    if (paused_ || atEnd()) return;
    owed_ += std::max(0.0, wallSeconds) * speed_;
    int played = 0;
    while (!atEnd() && played < kMostFramesPerPicture) {
        // Whole frames only: 0.025 s at speed 2 owes 0.05 s, which plays two frames of 0.02 s and
        // keeps 0.01 s for the next call.
        const double length = ends_[player.framesPlayed() + 1] - ends_[player.framesPlayed()];
        if (owed_ < length) break;
        owed_ -= length;
        player.step();
        ++played;
    }
    if (played == kMostFramesPerPicture) owed_ = 0.0;
}

bool ReplayWatch::click(glm::vec2 pixel) {
    engine::Engine& e = engine();
    // The hit tests read the nodes' screen rectangles, so the layout comes first.
    e.ui().layout();
    if (hit(e, controls_.back, pixel)) {
        close();
        return true;
    }
    if (hit(e, controls_.pause, pixel)) {
        togglePause();
        return true;
    }
    for (std::size_t i = 0; i < controls_.speeds.size(); ++i) {
        if (hit(e, controls_.speeds[i], pixel)) {
            speed_ = ReplayControls::kSpeeds[i];
            return true;
        }
    }
    if (const auto* bar = controls_.seekArea ? nodeOf(e, &controls_.seekArea->gameObject()) : nullptr;
        bar && bar->screen.contains(pixel)) {
        // The floor of one pixel avoids dividing by zero. On a bar from x 100 to 500, a click at
        // 200 seeks to a quarter of the match.
        const float width = std::max(1.0f, bar->screen.max.x - bar->screen.min.x);
        const float at = std::clamp((pixel.x - bar->screen.min.x) / width, 0.0f, 1.0f);
        seekToSeconds(at * totalSeconds());
        return true;
    }
    return false;
}

void ReplayWatch::show() {
    const char* status = atEnd() ? "The end of the match \u2013 Left or a click on the bar to watch again" : "";
    controls_.show(paused_, speed_, seconds(), totalSeconds(), status);
}
