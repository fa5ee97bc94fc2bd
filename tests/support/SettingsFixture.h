#pragma once
// A fresh test engine per test (the game's statics released before and after, so no test sees another's
// objects), with the game's scenes registered by build index from builders the test gives.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/match/PhotonGameManager.h"
#include "game/settings/AdManager.h"
#include "game/settings/BackSoundManipulate.h"
#include "game/settings/GameSettings.h"
#include "game/settings/adMobAdsScript.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace settings_test {

class SettingsTest : public testing::Test {
protected:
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

    testing_support::TestEngine engine;
};

}  // namespace settings_test
