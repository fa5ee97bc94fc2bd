#pragma once
// A fresh headless engine per test at 60 fixed frames per second, with the settings and advertisement statics
// cleared before and after, so no test sees another's objects (and nothing dangles once an engine is gone).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/match/PhotonGameManager.h"
#include "game/settings/AdManager.h"
#include "game/settings/BackSoundManipulate.h"
#include "game/settings/GameSettings.h"
#include "game/settings/adMobAdsScript.h"

#include <gtest/gtest.h>

namespace settings_test {

inline void clearStatics() {
    GameSettings::instance.reset();
    AdManager::instance.reset();
    BackSoundManipulate::instance.reset();
    adMobAdsScript::instance.reset();
    PhotonGameManager::Instance.reset();
}

class SettingsTest : public testing::Test {
protected:
    SettingsTest() {
        clearStatics();
        engine::log::setStderrEnabled(false);
    }
    ~SettingsTest() override {
        clearStatics();
        engine::log::setStderrEnabled(true);
    }

    static engine::EngineConfig fixedConfig() {
        engine::EngineConfig config;
        config.fixedFrameTime = 1.0 / 60.0;
        return config;
    }

    // Scenes by build index as the game has them; the builders are the test's.
    void registerScenes(engine::SceneManager::Builder home, engine::SceneManager::Builder match) {
        engine.scenes().registerScene(0, "Splash", [](engine::Engine&) {});
        engine.scenes().registerScene(1, "Home", std::move(home));
        engine.scenes().registerScene(2, "GameScene", std::move(match));
    }

    // Every live component of this type, in the whole world.
    template <class T>
    std::size_t countOf() {
        return engine.world().findObjectsOfType<T>().size();
    }

    engine::Engine engine{fixedConfig()};
};

}  // namespace settings_test
