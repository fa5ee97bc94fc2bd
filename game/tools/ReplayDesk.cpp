/*
 * Takes requests to watch a recording, loads the file and holds the decoded result until the
 * program's loop collects it. Requests by name and requests for the running match both end in
 * open(), which fills waiting_; takeWatch() empties it. The running match takes a detour through
 * the recorder, whose callback calls open() later.
 */
#include "game/tools/ReplayDesk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "game/tools/MatchPlayer.h"
#include "game/tools/MatchRecorder.h"
#include "game/tools/ReplayWatch.h"

#include <fmt/format.h>

// Both the file and its decoded frames are kept, so takeWatch() has nothing left to read that
// could fail.
struct ReplayDesk::Waiting {
    ReplayFile file;
    ReplayFrames frames;
    std::string title;
};

ReplayDesk::ReplayDesk(engine::Engine& game, std::filesystem::path folder, MatchRecorder* recorder)
    : game_(game), folder_(std::move(folder)), recorder_(recorder) {}

// Defined here because unique_ptr needs the complete Waiting type to destroy it.
ReplayDesk::~ReplayDesk() = default;

bool ReplayDesk::canWatchMatch() const { return recorder_ && recorder_->recording(); }

void ReplayDesk::toast(const std::string& text) {
    game_.toasts().show(text, kToastSeconds, engine::Color{1.0f, 0.55f, 0.45f, 1.0f});
}

bool ReplayDesk::watchMatch() {
    // True means only that the recorder accepted the request. The file arrives in the callback,
    // where a failure to write or open it shows up as a toast, not in this return value. The
    // callback holds this, so the desk must still exist when it runs.
    if (!recorder_ ||
        !recorder_->saveSoFar([this](const std::optional<std::filesystem::path>& file, const std::string& error) {
            if (!file) {
                toast("This match cannot be watched: " + error);
                return;
            }
            open(*file, kMatchTitle);
        })) {
        toast("There is no match to watch");
        return false;
    }
    return true;
}

std::optional<std::string> ReplayDesk::bestRun() const {
    const auto best = folder_.best();
    if (!best) return std::nullopt;
    return best->file.filename().string();
}

bool ReplayDesk::has(const std::string& name) const { return folder_.find(name).has_value(); }

bool ReplayDesk::watch(const std::string& name, const std::string& title) {
    const auto file = folder_.find(name);
    if (!file) {
        toast("This run's replay is no longer kept");
        engine::log::info("no replay named \"{}\" in {}", name, folder_.folder().string());
        return false;
    }
    return open(*file, title);
}

bool ReplayDesk::open(const std::filesystem::path& file, const std::string& title) {
    // Set before reading, so it names the file even when opening it fails.
    lastAsked_ = file;
    std::string error;
    std::optional<ReplayFile> read = ReplayFile::read(file, error);
    std::optional<ReplayFrames> frames;
    if (read) {
        // Decoding here turns damaged frames into a toast now instead of a failure once the watch
        // has begun.
        frames = MatchPlayer::framesOf(*read);
        if (!frames) error = "the file is damaged (its frames do not read)";
    }
    if (!read || !frames) {
        engine::log::error("replay {}: {}", file.string(), error);
        toast("This replay cannot be watched: " + error);
        return false;
    }
    // Replaces a watch still waiting, so the latest successful request wins; a failed one returns
    // above and leaves the earlier one in place.
    waiting_ = std::make_unique<Waiting>(Waiting{std::move(*read), std::move(*frames), title});
    engine::log::info("watching the replay {}", file.string());
    return true;
}

std::unique_ptr<ReplayWatch> ReplayDesk::takeWatch() {
    if (!waiting_) return nullptr;
    // Moving it out clears watchWaiting(), so one request yields one watch.
    std::unique_ptr<Waiting> w = std::move(waiting_);
    return std::make_unique<ReplayWatch>(std::move(w->file), std::move(w->frames), w->title, 1.0f, makePlayback);
}

void ReplayDesk::watchEnded() { game_.time().forgetWallTimeSinceLastFrame(); }
