#pragma once
// The data assets of a run: the records every scene shares (coins and statistics, skins and grounds, the music
// flag) and the run's match counters. The program holds one for the whole run and hands it to the scene
// builders; tests make their own. It must outlive the engine's objects, which point into it.
#include "game/progress/CoinsManager.h"
#include "game/progress/SkinsGroundManager.h"
#include "game/settings/SoundsManager.h"
#include "game/tools/MatchStatistics.h"

#include <memory>

class ReplayDesk;

struct DataAssets {
    CoinsManager coins;
    SkinsGroundManager skinsGround;
    std::shared_ptr<SoundsManager> sounds = std::make_shared<SoundsManager>();
    MatchStatistics statistics;
    // A match started directly (--scene GameScene) is played in timed mode.
    bool timedDirectStart = false;
    // Where the screens' WATCH buttons ask for recorded matches (the program's; none in a playback or a test).
    ReplayDesk* replays = nullptr;
};
