/*
 * Puts the match manager, its gameplay component and its pause component on one object, then lets
 * the screen builders link their widgets into them. Everything happens between beginBuild and
 * endBuild, so a new link for the manager belongs before endBuild.
 */
#include "game/scenes/MatchManagerSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/match/GameplayManager.h"
#include "game/match/MatchPause.h"
#include "game/match/PhotonGameManager.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameOverScreen.h"
#include "game/scenes/LoaderOverlay.h"
#include "game/scenes/MatchHud.h"
#include "game/scenes/PauseOverlay.h"

PhotonGameManager& MatchManagerSetup::build(engine::Engine& engine, DataAssets& assets, engine::GameObject* player) {
    // The manager's creation hook reads its clock links: they must be set before it runs.
    engine.world().beginBuild();
    engine::GameObject& managerObject = engine.createObject("GameManager");
    auto& manager = managerObject.addComponent<PhotonGameManager>();
    managerObject.addComponent<GameplayManager>();
    auto& pause = managerObject.addComponent<MatchPause>();
    // The manager is given the addresses of members of `assets`, not copies, so `assets` must
    // outlive it.
    manager.coinManage = &assets.coins;
    manager.skinsGround = &assets.skinsGround;
    if (player) manager.playerSnakeInScene = player->ref();
    MatchHud::build(engine, manager, pause);
    GameOverScreen::timeUpBanner(engine, manager);
    GameOverScreen::build(engine, manager, assets.replays);
    const LoaderOverlay::Parts loader = LoaderOverlay::build(engine);
    manager.loaderCanvas = loader.canvas->ref();
    manager.progBar = loader.progressBar->ref();
    // The pause component exists before the HUD, whose builder takes it, but gets its overlay only
    // here.
    pause.overlay = PauseOverlay::build(engine, pause).ref();
    engine.world().endBuild();
    return manager;
}
