#include "game/arena/HeadingMath.h"

#include <algorithm>
#include <cmath>

glm::quat HeadingMath::lookRotation(const glm::vec3& direction) {
    return direction.y == 0.0f ? lookRotationFlat(direction.x, direction.z) : lookRotationByBasis(direction);
}

glm::quat HeadingMath::lookRotationFlat(float dx, float dz) {
    // The basis route step by step with y = 0: forward f, right r = (f.z, 0, -f.x) normalised again, up's only
    // part u = f.z r.x - r.z f.x; the rotation from the largest of the four diagonal sums, as that route takes
    // it. Leaving out the terms that are exactly zero changes no value except the sign of a zero.
    const float k = 1.0f / std::sqrt(dx * dx + dz * dz);
    const float fx = dx * k, fz = dz * k;
    const float k2 = 1.0f / std::sqrt(fz * fz + fx * fx);
    const float rx = fz * k2, rz = -fx * k2;
    const float uy = fz * rx - rz * fx;
    const float fourW = (rx + uy) + fz;
    const float fourX = (rx - uy) - fz;
    const float fourY = (uy - rx) - fz;
    const float fourZ = (fz - rx) - uy;
    int biggest = 0;
    float four = fourW;
    if (fourX > four) four = fourX, biggest = 1;
    if (fourY > four) four = fourY, biggest = 2;
    if (fourZ > four) four = fourZ, biggest = 3;
    const float value = std::sqrt(four + 1.0f) * 0.5f;
    const float mult = 0.25f / value;
    switch (biggest) {
        case 0: return {value, 0.0f, (fx - rz) * mult, 0.0f};
        case 1: return {0.0f, value, 0.0f, (fx + rz) * mult};
        case 2: return {(fx - rz) * mult, 0.0f, value, 0.0f};
        default: return {0.0f, (fx + rz) * mult, 0.0f, value};
    }
}

glm::quat HeadingMath::lookRotationByBasis(const glm::vec3& direction) {
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (glm::dot(glm::cross(up, forward), glm::cross(up, forward)) < 1e-12f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    // Columns: right, up, forward, so that the rotation maps +z onto forward (left-handed, like the engine's axes).
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, trueUp, forward));
}

glm::quat HeadingMath::slerpToward(const glm::quat& from, const glm::vec3& direction, float factor) {
    return glm::normalize(glm::slerp(from, lookRotation(direction), std::clamp(factor, 0.0f, 1.0f)));
}

glm::quat HeadingMath::nlerpToward(const glm::quat& from, const glm::vec3& direction, float factor) {
    glm::quat to = lookRotation(direction);
    if (glm::dot(from, to) < 0.0f) to = -to;
    const float t = std::clamp(factor, 0.0f, 1.0f);
    return glm::normalize(from * (1.0f - t) + to * t);
}
