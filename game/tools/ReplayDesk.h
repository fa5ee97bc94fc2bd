#pragma once
// Where the game's screens ask for recorded matches to watch: the match being played (the game over's WATCH),
// the best run kept (the profile's) and any run of the ranking screen by the name of its recording. A recording
// that is not there or does not read is a toast; one that reads waits here until the program's loop takes it,
// after the frame that asked: the game then stands still while it is watched (ReplayWatch) and goes on as it
// was afterwards.
//
// The program makes one over the data folder's replays/ and the run's recorder; a playback and most tests have
// none, and their WATCH buttons do nothing.
#include "game/tools/ReplayFile.h"
#include "game/tools/ReplayFolder.h"
#include "game/tools/ReplayFrames.h"
#include "game/tools/ReplayWatch.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

class MatchRecorder;

class ReplayDesk {
public:
    static constexpr double kToastSeconds = 2.0;
    static constexpr const char* kMatchTitle = "THIS MATCH";

    ReplayDesk(engine::Engine& game, std::filesystem::path folder, MatchRecorder* recorder);
    ~ReplayDesk();
    ReplayDesk(const ReplayDesk&) = delete;
    ReplayDesk& operator=(const ReplayDesk&) = delete;

    // Whether a match is being recorded, so that what was played of it can be watched.
    bool canWatchMatch() const;
    // Keeps the match so far at the end of this frame and asks to watch that file; false (with a toast) when
    // no match is being recorded.
    bool watchMatch();
    // The name of the best run's recording (the most points; of equal ones the newest), when one is kept.
    std::optional<std::string> bestRun() const;
    // Whether a recording of that name is kept.
    bool has(const std::string& name) const;
    // Asks to watch a kept recording under this title; false, with a toast saying why, when it cannot be played.
    bool watch(const std::string& name, const std::string& title);

    // Makes the playbacks of a watch as the program's runs are set up (its match counters); none: plain ones.
    ReplayWatch::MakePlayback makePlayback;

    // --- the program's loop ---
    bool watchWaiting() const { return waiting_ != nullptr; }
    // The watch asked for, once, made now that the game's frame is over (nullptr: none).
    std::unique_ptr<ReplayWatch> takeWatch();
    // After a watch: the game goes on as it stood, the time spent watching no part of its run.
    void watchEnded();

    const ReplayFolder& folder() const { return folder_; }
    // The file of the last watch asked for (tests read it).
    const std::optional<std::filesystem::path>& lastAsked() const { return lastAsked_; }

private:
    struct Waiting;
    bool open(const std::filesystem::path& file, const std::string& title);
    void toast(const std::string& text);

    engine::Engine& game_;
    ReplayFolder folder_;
    MatchRecorder* recorder_;
    std::unique_ptr<Waiting> waiting_;
    std::optional<std::filesystem::path> lastAsked_;
};
