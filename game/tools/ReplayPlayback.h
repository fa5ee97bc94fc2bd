#pragma once
// One playback of a recorded match: its own records, an engine set up as the recording's run was (the file's
// seed and frame time, the game's scenes and art, the advertisement view) and the match player, with the
// match scene built as it was at the recording's start. The menu scene is left out: a playback ends where the
// match left for it, and the menu would store records. Seeking backwards makes a new playback and plays it up
// to the frame wanted.
//
// The game's static instance fields are the playback's while it lives: a game that is running meanwhile sets
// its own aside first (GameScenes::setStaticsAside) and brings them back after.
#include "game/scenes/DataAssets.h"
#include "game/tools/MatchPlayer.h"

#include <memory>

class ReplayPlayback {
public:
    ReplayPlayback(const ReplayFile& file, const ReplayFrames& frames, bool headless = true);
    virtual ~ReplayPlayback();
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    engine::Engine& engine() { return *engine_; }
    MatchPlayer& player() { return *player_; }
    const MatchPlayer& player() const { return *player_; }
    DataAssets& assets() { return assets_; }
    const ReplayFile& file() const { return file_; }

protected:
    // What comes down before the engine does (a subclass's tools that point into it).
    void dropPlayer() { player_.reset(); }

private:
    const ReplayFile& file_;
    DataAssets assets_;  // outlives the engine, whose objects point into it
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<MatchPlayer> player_;
};
