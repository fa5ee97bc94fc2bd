#pragma once
// One playback of a recorded match: its own records, an engine set up as the recording's run was (the file's
// seed and frame time, the game's scenes and art, the advertisement view), the match player, and the match
// tools that count and report as a --report run does. The menu scene is left out: a playback ends where the
// match left for it. Seeking backwards makes a new session and plays it up to the frame wanted.
#include "CommandLine.h"
#include "MatchTools.h"

#include "game/scenes/DataAssets.h"
#include "game/tools/MatchPlayer.h"

#include <memory>

class ReplaySession {
public:
    ReplaySession(const ReplayFile& file, const ReplayFrames& frames, const LaunchOptions& tools, bool headless);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    engine::Engine& engine() { return *engine_; }
    MatchPlayer& player() { return *player_; }
    DataAssets& assets() { return assets_; }
    // Writes the --report file: the observer's last look when the recording ended with the program, else the
    // player's look at the match's last frame.
    bool writeReport();
    // Whether the match played out as recorded: the same report and the same hashes; else why not, in one line.
    bool matchesRecording(std::string& why) const;

private:
    const ReplayFile& file_;
    DataAssets assets_;  // outlives the engine, whose objects point into it
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<MatchTools> tools_;
    std::unique_ptr<MatchPlayer> player_;
};
