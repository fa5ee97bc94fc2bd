/*
 * Puts the tools named by the options into a running engine as components on objects of their own,
 * and later gathers what happened into one JSON report. attach() reads the active scene, so a
 * scene must be loaded before it runs; from then on the subscription extends the scene list.
 * report() joins the match's figures with the run's own, and writeReport() saves them when a file
 * was asked for.
 */
#include "MatchTools.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/scenes/DataAssets.h"
#include "game/tools/Autopilot.h"
#include "game/tools/ButtonPresser.h"
#include "game/tools/LifeEnder.h"
#include "game/tools/MatchObserver.h"
#include "game/tools/MatchReport.h"

#include <fstream>

void MatchTools::attach(engine::Engine& engine) {
    started_ = std::chrono::steady_clock::now();
    // This scene was loaded before the subscription below exists, so it is entered by hand.
    scenes_ = {engine.scenes().activeScene().name};
    sceneLoaded_ = engine.scenes().sceneLoaded.subscribe(
        [this](const engine::SceneInfo& scene) { scenes_.push_back(scene.name); });
    if (options_.autopilot) {
        auto& pilot = engine.createObject("Autopilot").addComponent<Autopilot>();
        Autopilot::parseChoice(options_.autopilotChoice, pilot.choice);  // the command line checked the word
    }
    // Always: the counters go into every recorded match's report, with or without --report.
    {
        engine::GameObject& object = engine.createObject("MatchObserver");
        // The observer's object must outlive scene changes, or its counts would end with the first
        // scene.
        engine.world().dontDestroyOnLoad(object);
        auto& observer = object.addComponent<MatchObserver>();
        observer.watch(assets_.statistics, assets_.coins);
        observer_ = engine::Ref<MatchObserver>::to(observer);
    }
    if (!options_.presses.empty()) {
        auto& presser = engine.createObject("ButtonPresser").addComponent<ButtonPresser>();
        presser.presses = options_.presses;
    }
    if (options_.endLifeAt)
        engine.createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = *options_.endLifeAt;
}

nlohmann::json MatchTools::report(engine::Engine& engine, const nlohmann::json* state) const {
    // The observer's look in the last frame, before the quit hooks cleared the arena.
    nlohmann::json report = state ? *state
                            : observer_.get() && observer_->finalState()
                                ? *observer_->finalState()
                                : MatchReport::collect(engine, assets_.statistics, assets_.coins);
    // Set after the match's part, so these replace any values of the same names that a given state
    // carries.
    report["frames"] = engine.time().frameCount();
    report["scenes_visited"] = scenes_;
    report["sim_seconds"] = engine.time().time();
    report["wall_seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    return report;
}

bool MatchTools::writeReport(engine::Engine& engine, const nlohmann::json* state) const {
    if (options_.report.empty()) return true;
    std::ofstream out(options_.report);
    out << report(engine, state).dump(2) << "\n";
    // Closing flushes the buffer, so the one check below covers a failed open, write or last
    // flush.
    out.close();
    if (!out) {
        engine::log::error("could not write the report to {}", options_.report.string());
        return false;
    }
    return true;
}
