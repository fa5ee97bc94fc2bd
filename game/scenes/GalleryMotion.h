#pragma once
// Brings the gallery's backdrop to life: snakes gliding round the arena's middle, each body segment following
// the head along the same circle; and, after a few seconds, a toast that says what the gallery is.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

class GalleryMotion : public engine::Behaviour {
public:
    struct Glider {
        std::vector<engine::Ref<engine::GameObject>> parts;  // head first
        float radius = 5.0f;
        float speed = 0.4f;  // radians per second, negative clockwise
        float phase = 0.0f;
        float spacing = 0.45f;  // world units between segments
    };
    std::vector<Glider> gliders;
    // The toast that says what the gallery is; the menu's backdrop has none.
    bool introToast = true;

    // A snake of `length` parts (head first) in skin `skin`, gliding round the middle on this circle.
    void addGlider(int skin, int length, float radius, float speed, float phase);

    void start() override;
    void update() override;

private:
    void showToast();
    void place(const Glider& g, float time) const;
};
