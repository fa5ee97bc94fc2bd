#pragma once
// A short flash of light on its own object: when played, its picture grows from startSize to endSize and fades
// from startAlpha to nothing over `seconds`, then stays hidden until played again. The eating pop at a snake's
// mouth and the flash at a dying head are bursts; both sit on the snake, so a meal or a death creates nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"

class Burst : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> picture;
    float startSize = 2.0f;
    float endSize = 8.0f;
    float startAlpha = 0.9f;
    float seconds = 0.25f;

    // Starts (or starts again) in the given colour; its alpha is replaced by startAlpha.
    void play(engine::Color tint);
    bool isPlaying() const { return playing_; }

    void awake() override;
    void expectLinks(engine::LinkList& links) const override;
    void update() override;

private:
    void show(float progress);

    engine::Color tint_ = engine::Color::white();
    float elapsed_ = 0.0f;
    bool playing_ = false;
};
