#pragma once
// The sprint's look and sound, on the object the snake shows while its player sprints (Snake::flameEffect): a
// rush of air when the sprint starts, and a band of light along the whole body that ripples from the head to
// the tail while it lasts. The lights are the object's own pictures, moved onto evenly spaced segments after
// every frame, so a sprint creates nothing; hiding the object puts them out.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

class Snake;

class SprintGlow : public engine::Behaviour {
public:
    // The snake whose body it lights (this object is part of that snake).
    engine::Ref<Snake> snake;
    std::vector<engine::Ref<engine::SpriteRenderer>> lights;
    engine::Ref<engine::AudioSource> rush;
    float alpha = 0.9f;
    // Ripples per second running down the body.
    float rippleRate = 3.0f;

    void onEnable() override;
    void expectLinks(engine::LinkList& links) const override;
    void lateUpdate() override;

private:
    void place();
    void place(Snake& owner);
};
