#pragma once
// The match camera: glides after the player's head in x and z after every frame, keeping its height, and sets
// its zoom when the player eats (the booster zoom through the animator, or the size from the snake's thickness).
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

class Snake;

class CameraManager : public engine::Behaviour {
public:
    engine::Ref<Snake> playerSnake;

private:
    engine::Ref<engine::Camera> cam;
    float startOrtographic = 0.0f;  // the scene's orthographic size, taken on the first frame
    engine::RoutineId zoomTween;    // a running zoom tween; none is ever started

public:
    // Kept for the scene data; not read.
    float startValue = 0.0f;
    float endValue = 1.0f;
    float duration = 1.0f;

private:
    float currentTime = 0.0f;  // not read
    engine::Ref<engine::Animator> cameraAnimeComp;
    bool controlLerpMotion = false;

public:
    void start() override;
    void lateUpdate() override;

    // Each time the player's snake eats.
    void Zoom();
    // The size the code zoom gives the player's present thickness (the scene's size with none).
    float thicknessSize() const;

    // Handlers called by the camera's animations and the scene data.
    void AnimatorBool();
    void orthoSizeSet();
    void animeBoolState();
    void zoomOutReverse();
    void playerReferenceReassigned();

private:
    void Follow();
    void caller();
};
