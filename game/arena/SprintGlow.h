#pragma once
// The sprint's look and sound, on the object the snake shows while its player sprints (Snake::flameEffect): a
// rush of air when the sprint starts, and a band of light along the whole body that ripples from the head to
// the tail while it lasts. The lights are the object's own pictures, moved onto evenly spaced segments after
// every frame, so a sprint creates nothing; hiding the object puts them out.
#include "engine/anim/WeakRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

class Snake;

class SprintGlow : public engine::Behaviour {
public:
    // The snake whose body it lights: not owned, as this object is part of that snake (a Ref would make the
    // snake own itself while this object has never been shown, so its removal hook never cut the ring).
    engine::WeakRef<Snake> snake;
    std::vector<engine::Ref<engine::SpriteRenderer>> lights;
    engine::Ref<engine::AudioSource> rush;
    float alpha = 0.9f;
    // Ripples per second running down the body.
    float rippleRate = 3.0f;

    void onEnable() override;
    void lateUpdate() override;
    void onDestroy() override;
    // Lets go of the lights and the sound (they are this object's own children and components); the snake's
    // removal calls it, since this component may never have been woken to hear its own.
    void release();

private:
    void place();
    void place(Snake& owner);
};
