#include "game/arena/HeadingMath.h"

#include <algorithm>
#include <cmath>

glm::quat HeadingMath::lookRotation(const glm::vec3& direction) {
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
