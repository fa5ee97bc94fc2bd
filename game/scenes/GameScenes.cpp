/*
 * Connects the game's scenes to the engine and looks after the game's static instance fields. A
 * second engine in the same program would overwrite those fields, so setStaticsAside() is called
 * before it runs and bringStaticsBack() after it. A new static instance has to be added to
 * releaseStatics(), to the Statics struct and to both of these functions.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/arena/Population.h"
#include "game/arena/Snake.h"
#include "game/food/FoodManager.h"
#include "game/frontend/LoadingPanelManger.h"
#include "game/frontend/RateManager.h"
#include "game/match/PhotonGameManager.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/SplashScene.h"
#include "game/settings/AdManager.h"
#include "game/settings/BackSoundManipulate.h"
#include "game/settings/GameSettings.h"
#include "game/settings/adMobAdsScript.h"

// The builders run later, when a scene is loaded, so the lambdas hold the assets by reference.
void GameScenes::registerAll(engine::Engine& engine, DataAssets& assets) {
    engine.scenes().registerScene(SplashScene::kBuildIndex, SplashScene::kName,
                                  [&assets](engine::Engine& e) { SplashScene::build(e, assets); });
    engine.scenes().registerScene(HomeScene::kBuildIndex, HomeScene::kName,
                                  [&assets](engine::Engine& e) { HomeScene::build(e, assets); });
    engine.scenes().registerScene(GameScene::kBuildIndex, GameScene::kName,
                                  [&assets](engine::Engine& e) { GameScene::build(e, assets); });
    // The gallery uses no assets, so its builder is passed directly.
    engine.scenes().registerScene(kGalleryIndex, "Gallery", &GalleryScene::build);
}

void GameScenes::releaseStatics() {
    Snake::player.reset();
    Population::instance.reset();
    FoodManager::instance.reset();
    PhotonGameManager::Instance.reset();
    adMobAdsScript::instance.reset();
    GameSettings::instance.reset();
    AdManager::instance.reset();
    BackSoundManipulate::instance.reset();
    LoadingPanelManger::instance.reset();
    RateManager::instance.reset();
}

GameScenes::Statics GameScenes::setStaticsAside() {
    // The values are listed in the order in which Statics declares its members. They are copied
    // before the reset, so the copy of the owning player reference still holds the snake when the
    // static one lets go.
    Statics s{Snake::player,
              Population::instance,
              FoodManager::instance,
              PhotonGameManager::Instance,
              adMobAdsScript::instance,
              GameSettings::instance,
              AdManager::instance,
              BackSoundManipulate::instance,
              LoadingPanelManger::instance,
              RateManager::instance};
    releaseStatics();
    return s;
}

// Takes the set by value and moves each reference out of it, so one set serves for one return.
void GameScenes::bringStaticsBack(Statics s) {
    Snake::player = std::move(s.player);
    Population::instance = std::move(s.population);
    FoodManager::instance = std::move(s.food);
    PhotonGameManager::Instance = std::move(s.match);
    adMobAdsScript::instance = std::move(s.ads);
    GameSettings::instance = std::move(s.settings);
    AdManager::instance = std::move(s.adManager);
    BackSoundManipulate::instance = std::move(s.music);
    LoadingPanelManger::instance = std::move(s.loader);
    RateManager::instance = std::move(s.rate);
}
