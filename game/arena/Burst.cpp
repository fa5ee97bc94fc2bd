/*
 * Runs a timed flash: play resets the clock, update advances it, and show turns the progress into
 * size and alpha.
 */
#include "game/arena/Burst.h"

#include "engine/core/Engine.h"
#include "engine/core/LinkList.h"

#include <algorithm>

void Burst::awake() { picture->color.a = 0.0f; }

void Burst::expectLinks(engine::LinkList& links) const { links.expect("picture", picture); }

void Burst::play(engine::Color tint) {
    tint_ = tint;
    elapsed_ = 0.0f;
    playing_ = true;
    show(0.0f);
}

void Burst::update() {
    if (!playing_) return;
    elapsed_ += engine().time().deltaTime();
    // A duration of zero or less finishes on the first update and is never divided by.
    const float progress = seconds > 0.0f ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
    show(progress);
    if (progress >= 1.0f) playing_ = false;
}

void Burst::show(float progress) {
    // Fast out, slow in: most of the growth happens at once, the fade carries on after it.
    const float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
    // At progress 0.5, eased is 0.75: sizes 2 to 8 give 6.5, while alpha 0.9 has halved to 0.45.
    picture->size = startSize + (endSize - startSize) * eased;
    picture->color = {tint_.r, tint_.g, tint_.b, startAlpha * (1.0f - progress)};
}
