/*
 * Registers five states on the camera's animator and the transitions that link them. The animated
 * states drive one float, the camera's orthographic size, while timed events call back into the
 * camera manager at a state's end. Control passes through three bool parameters, so the states,
 * the parameters' starting values and the manager's callbacks have to agree by name. It needs a
 * camera that already carries the animator, lens and manager.
 */
#include "game/scenes/CameraClips.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/arena/CameraManager.h"

#include <algorithm>

void CameraClips::add(engine::GameObject& camera) {
    auto* animator = camera.getComponent<engine::Animator>();
    auto* lens = camera.getComponent<engine::Camera>();
    auto* manager = camera.getComponent<CameraManager>();
    // Checked before the first state is added, so a wrong object gets none of the setup rather
    // than half of it.
    if (!COIL_VERIFY(animator && lens && manager,
                     "CameraClips::add takes the camera CameraSetup::build makes: an animator, a camera and a "
                     "camera manager on one object")) {
        return;
    }
    const engine::FloatProperty size = engine::FloatProperty::member(*lens, &engine::Camera::orthographicSize);
    using engine::Ease;
    animator->addState("Opening", kOpeningSeconds)
        .animate(size, kOpeningFrom, kPlayingSize, Ease::InOutCubic)
        .addEvent(kOpeningSeconds, *manager, &CameraManager::orthoSizeSet)
        .addEvent(kOpeningSeconds, *manager, &CameraManager::animeBoolState)
        .addEvent(kOpeningSeconds, *manager, &CameraManager::AnimatorBool);
    animator->addState("Follow", 0.0f);
    animator->addState("BoosterZoom", 0.6f).animateFromCurrent(size, kSprintSize, Ease::OutCubic);
    animator->addState("ZoomOutBooster", 0.8f)
        .animateFromCurrent(size, kZoomOutSize, Ease::OutCubic)
        .addEvent(0.8f, *manager, &CameraManager::zoomOutReverse);
    // Back to where the code zoom stands for the snake's thickness now, not to the opening's size: a grown
    // snake's view would otherwise narrow after every sprint and widen again at the next meal.
    const auto zoom = engine::Ref<CameraManager>::to(*manager);
    // The callback tests the Ref before using it and falls back to 57. A thickness size of 60
    // returns 60; anything below 57 is raised to 57.
    animator->addState("BoosterReturn", 0.8f)
        .animateFromCurrentTo(
            size,
            [zoom] {
                float to = kPlayingSize;
                if (zoom) to = std::max(kPlayingSize, zoom->thicknessSize());
                return to;
            },
            Ease::InOutCubic)
        .addEvent(0.8f, *manager, &CameraManager::animeBoolState);
    animator->setEntryState("Opening");

    using Any = engine::Animator;
    animator->addTransition("Opening", "Follow", {{"startState", false}});
    animator->addTransition(Any::kAnyState, "ZoomOutBooster", {{"startState", false}, {"zoomOutBooster", true}});
    // Asking for zoomOutBooster false keeps the two any-state rules apart: with both flags true,
    // only ZoomOutBooster matches.
    animator->addTransition(Any::kAnyState, "BoosterZoom",
                            {{"startState", false}, {"boosterEffect", true}, {"zoomOutBooster", false}});
    animator->addTransition("BoosterZoom", "BoosterReturn", {{"boosterEffect", false}});
    // Both flags must be false here. If only zoomOutBooster clears during a sprint, the
    // BoosterZoom rule matches instead.
    animator->addTransition("ZoomOutBooster", "BoosterReturn", {{"boosterEffect", false}, {"zoomOutBooster", false}},
                            true);
    animator->addTransition("BoosterReturn", "Follow", {}, true);
}
