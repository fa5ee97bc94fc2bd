/*
 * Assembles a match in an order set by what each part needs from the ones before it: physics
 * layers, settings and skins first, then the floor, the player's snake, the camera, the arena, the
 * match manager and the advertisements. The coin records in the data assets are shared by address
 * between several of these parts, so the assets must outlive the scene.
 */
#include "game/scenes/GameScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/arena/Snake.h"
#include "game/arena/SnakeHead.h"
#include "game/frontend/GroundManager.h"
#include "game/match/PhotonGameManager.h"
#include "game/match/RespawnSpot.h"
#include "game/scenes/ArenaFloor.h"
#include "game/scenes/ArenaLayers.h"
#include "game/scenes/ArenaSetup.h"
#include "game/scenes/CameraClips.h"
#include "game/scenes/CameraSetup.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/MatchManagerSetup.h"
#include "game/scenes/SettingsSetup.h"
#include "game/scenes/SkinsSetup.h"
#include "game/scenes/SnakeTemplates.h"
#include "game/settings/adMobAdsScript.h"

namespace {

// Fills in a clip only where the audio source exists and has none yet, so a clip already set on
// the snake is kept.
void giveSounds(engine::Engine& engine, Snake& snake) {
    if (snake.foodEatenSound && !snake.foodEatenSound->clip)
        snake.foodEatenSound->clip = engine.audioClips().load("eat");
    if (snake.SnakeHead && snake.SnakeHead->deathSnake && !snake.SnakeHead->deathSnake->clip) {
        snake.SnakeHead->deathSnake->clip = engine.audioClips().load("death");
    }
}

}  // namespace

void GameScene::build(engine::Engine& engine, DataAssets& assets) {
    ArenaLayers::configure(engine.physics().layers());
    SettingsSetup::ensureForMatch(engine, assets);
    SkinsSetup::build(engine);
    auto& grounds = engine.createObject("GroundManager").addComponent<GroundManager>();
    grounds.MaterialSelection = ArenaFloor::build(engine, ArenaSetup::kArenaRadius);
    grounds.skinsGround = &assets.skinsGround;

    // The snake starts at the arena's centre and comes before the camera and the manager, since
    // both are given a pointer to it. The template must carry a Snake component: the result is
    // dereferenced without a check.
    engine::GameObject& playerObject = engine.instantiate(SnakeTemplates::playerSnake(&assets.coins), glm::vec3(0.0f));
    Snake& player = *playerObject.getComponent<Snake>();
    giveSounds(engine, player);
    auto& spot = playerObject.addComponent<RespawnSpot>();
    spot.snake = engine::Ref<Snake>::to(player);
    spot.records = &assets.coins;
    engine::GameObject& camera = CameraSetup::build(engine, &player);
    CameraClips::add(camera);
    ArenaSetup::build(engine, &assets.coins);

    PhotonGameManager& manager = MatchManagerSetup::build(engine, assets, &playerObject);
    manager.scatterFoodOnStart = true;

    // Comes last because it links back to the finished manager.
    auto& ads = engine.createObject("AdsManager").addComponent<adMobAdsScript>(engine.deployment());
    ads.gameScene = engine::Ref<PhotonGameManager>::to(manager);
    ads.records = &assets.coins;
}
