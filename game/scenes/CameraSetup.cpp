/*
 * Creates the tagged main camera with the components CameraClips::add looks for, and ties it to
 * the player's snake when there is one.
 */
#include "game/scenes/CameraSetup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/arena/CameraManager.h"
#include "game/arena/Snake.h"

engine::GameObject& CameraSetup::build(engine::Engine& engine, Snake* player) {
    engine::GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    glm::vec3 start(0.0f, kHeight, 0.0f);
    // Without a player the camera stays over the origin, at (0, 100, 0).
    if (player) {
        const glm::vec3 p = player->transform().position();
        start = {p.x, kHeight, p.z};
    }
    camera.transform().setPosition(start);
    camera.addComponent<engine::Camera>().orthographicSize = kOrthographicSize;
    auto& animator = camera.addComponent<engine::Animator>();
    // Starts true because the booster transitions ask for it to be false.
    animator.setBool("startState", true);
    animator.setBool("boosterEffect", false);
    animator.setBool("zoomOutBooster", false);
    auto& manager = camera.addComponent<CameraManager>();
    if (player) {
        // Linked both ways, as each side reaches the other through its own Ref.
        manager.playerSnake = engine::Ref<Snake>::to(player);
        player->mainCam = engine::Ref<CameraManager>::to(manager);
    }
    return camera;
}
