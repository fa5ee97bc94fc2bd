/*
 * Builds snakes from sprite parts and moves them round circles about the origin. Each frame works
 * out every part's place afresh from the time since the level loaded, so no error builds up and a
 * part needs no memory of its last position. addGlider only creates the parts; update places them.
 */
#include "game/scenes/GalleryMotion.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

void GalleryMotion::addGlider(int skin, int length, float radius, float speed, float phase) {
    Glider glider;
    glider.radius = radius;
    glider.speed = speed;
    glider.phase = phase;
    for (int k = 0; k < length; ++k) {
        const bool head = k == 0;
        engine::GameObject& part = engine().createObject(head ? "Head" : "Body");
        // Only the height set here lasts: place keeps y and replaces x and z.
        part.transform().setPosition({0, head ? 0.5f : 0.0f, 0});
        auto& sr = part.addComponent<engine::SpriteRenderer>(
            engine().sprites().load((head ? "head" : "body") + std::to_string(skin)));
        sr.size = head ? 1.25f : 1.15f;
        sr.sortOrder = -k;  // the tail under the neck
        glider.parts.push_back(part.ref());
    }
    gliders.push_back(std::move(glider));
}

void GalleryMotion::start() {
    // Later, so that a screenshot of the first frames shows every picture uncovered.
    if (introToast) invoke(&GalleryMotion::showToast, 3.0);
    // Parts are created stacked at the centre, so they are spread along their circles at once.
    update();
}

void GalleryMotion::showToast() {
    engine().toasts().show("Every picture and widget of the game, made at start-up", 3.0);
}

void GalleryMotion::update() {
    const float t = static_cast<float>(engine().time().timeSinceLevelLoad());
    for (const Glider& g : gliders) place(g, t);
}

void GalleryMotion::place(const Glider& g, float time) const {
    const float direction = g.speed < 0.0f ? -1.0f : 1.0f;
    // A part whose Ref is empty is skipped but still counts, leaving a gap. With spacing 0.45 and
    // radius 4.5, neighbours sit 0.1 radians apart; the radius must not be zero.
    for (std::size_t k = 0; k < g.parts.size(); ++k) {
        if (!g.parts[k]) continue;
        // Segment k trails the head by k spacings along the circle.
        const float a = g.phase + g.speed * time - direction * static_cast<float>(k) * g.spacing / g.radius;
        const glm::vec3 p{g.radius * std::cos(a), g.parts[k]->transform().position().y, g.radius * std::sin(a)};
        g.parts[k]->transform().setPosition(p);
        // Facing along the circle, the way it moves.
        const glm::vec3 tangent = direction * glm::vec3(-std::sin(a), 0.0f, std::cos(a));
        // At angle 0 with a positive speed the tangent is (0, 0, 1), which gives a turn of 0.
        g.parts[k]->transform().setRotation(glm::angleAxis(std::atan2(tangent.x, tangent.z), glm::vec3(0, 1, 0)));
    }
}
