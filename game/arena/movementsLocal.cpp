/*
 * Advances its object each frame by a step scaled to frame time.
 */
#include "game/arena/movementsLocal.h"

#include "engine/core/Engine.h"

void movementsLocal::update() {
    const float step = speed * engine().time().deltaTime() * speedMultiplier;
    // Turning the object bends its path.
    transform().setPosition(transform().position() + transform().up() * step);
}
