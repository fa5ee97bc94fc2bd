#pragma once
// The command line's match tools, put into a running engine: the autopilot (--autopilot, --autopilot-choice),
// the counters behind --report, --end-life-at and --press; and the report file written at exit.
#include "CommandLine.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

struct DataAssets;
class MatchObserver;

class MatchTools {
public:
    MatchTools(const LaunchOptions& options, DataAssets& assets) : options_(options), assets_(assets) {}

    // After the first scene is built.
    void attach(engine::Engine& engine);
    // The --report of the run so far: the game's part is `state` when given (a recorded match that ended by
    // leaving the scene), else the observer's last look at the match, else the game as it is now.
    nlohmann::json report(engine::Engine& engine, const nlohmann::json* state = nullptr) const;
    // At exit; false (with an error line) when the report could not be written.
    bool writeReport(engine::Engine& engine, const nlohmann::json* state = nullptr) const;

private:
    const LaunchOptions& options_;
    DataAssets& assets_;
    engine::Ref<MatchObserver> observer_;
    // The scenes of the run in the order they were shown.
    std::vector<std::string> scenes_;
    engine::Subscription sceneLoaded_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
