#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/GalleryScene.h"

void GameScenes::registerAll(engine::Engine& engine) {
    // The splash (0), "Home" (1) and "GameScene" (2) join here as they are built.
    engine.scenes().registerScene(kGalleryIndex, "Gallery", &GalleryScene::build);
}
