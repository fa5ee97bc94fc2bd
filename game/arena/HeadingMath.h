#pragma once
// Turning helpers shared by the head and the body segments: the rotation that looks along a direction, and the
// shortest-direction threshold below which a heading is left as it is.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class HeadingMath {
public:
    // Directions whose squared length is below this keep the current rotation (a zero direction has no heading).
    static constexpr float kMinSqrLength = 9.99999944e-11f;

    // The rotation whose forward (+z) points along direction, with world up (+y) as up as far as possible.
    // A direction straight up or down has no horizontal part; it then keeps +z as the up hint. A direction in
    // the arena's plane (y exactly 0, every turn of the game) is a turn about y and takes lookRotationFlat.
    static glm::quat lookRotation(const glm::vec3& direction);
    // The turn about y that faces (dx, 0, dz), without building a basis: the values the basis route gives, with
    // the terms that are zero in the plane left out.
    static glm::quat lookRotationFlat(float dx, float dz);
    // The basis route for any direction: right, up and forward as a matrix, turned into a rotation.
    static glm::quat lookRotationByBasis(const glm::vec3& direction);

    // Spherical interpolation from `from` toward the look rotation of direction, the factor clamped to [0, 1].
    static glm::quat slerpToward(const glm::quat& from, const glm::vec3& direction, float factor);
    // Normalised linear interpolation the shorter way, the factor clamped to [0, 1].
    static glm::quat nlerpToward(const glm::quat& from, const glm::vec3& direction, float factor);
};
