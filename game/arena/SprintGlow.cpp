#include "game/arena/SprintGlow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LinkList.h"
#include "game/arena/Snake.h"

#include <algorithm>
#include <cmath>

namespace {
// Under every segment of the body (each lies a hundredth of a unit below the one ahead), so the light shows as
// a halo around the body and over the ground.
constexpr float kBelowBodies = 20.0f;
}  // namespace

void SprintGlow::onEnable() {
    rush->play();
    place();
}

void SprintGlow::lateUpdate() { place(); }

void SprintGlow::place() { place(*snake); }

void SprintGlow::expectLinks(engine::LinkList& links) const {
    links.expect("snake", snake);
    links.expect("rush", rush);
    links.expectEach("lights", lights);
}

void SprintGlow::place(Snake& owner) {
    const std::vector<engine::Ref<engine::GameObject>>& body = owner.snakePieces;
    const std::size_t count = lights.size();
    if (count == 0) return;
    // Spread over the body: with fewer segments than lights, one light per segment and the rest out.
    const std::size_t segments = body.size();
    const float step = segments > count ? static_cast<float>(segments - 1) / static_cast<float>(count - 1) : 1.0f;
    const float now = static_cast<float>(engine().time().time());
    for (std::size_t i = 0; i < count; ++i) {
        engine::SpriteRenderer* light = &*lights[i];
        const std::size_t at = static_cast<std::size_t>(std::lround(static_cast<float>(i) * step));
        const engine::GameObject* piece = at < segments ? body[at].get() : nullptr;
        if (!piece || !piece->activeInHierarchy()) {
            light->color.a = 0.0f;
            continue;
        }
        glm::vec3 where = piece->transform().position();
        where.y -= kBelowBodies;
        light->transform().setPosition(where);
        // A wave that starts at the head and runs to the tail.
        const float wave = 0.5f + 0.5f * std::sin(6.2831853f * (rippleRate * now - static_cast<float>(i) * 0.08f));
        light->color.a = alpha * (0.55f + 0.45f * wave);
    }
}
