#pragma once
// Turning helpers shared by the head and the body segments: the rotation that looks along a direction, and the
// shortest-direction threshold below which a heading is left as it is. A turn in the arena's plane is also kept
// as a PlaneTurn (two numbers instead of a rotation) and turned with plane arithmetic only.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

class HeadingMath {
public:
    // Directions whose squared length is below this keep the current rotation (a zero direction has no heading).
    static constexpr float kMinSqrLength = 9.99999944e-11f;

    // A turn about the plane's normal (+y) by an angle a: c = cos(a/2), s = sin(a/2), the only parts of its
    // rotation that are not zero (w and y). Half angles, so that blending two turns blends their rotations.
    struct PlaneTurn {
        float c = 1.0f;
        float s = 0.0f;

        static PlaneTurn of(const glm::quat& q) { return {q.w, q.y}; }
        // Exactly in the plane: x and z are zero (every turn the game makes).
        static bool fits(const glm::quat& q) { return q.x == 0.0f && q.z == 0.0f; }
        glm::quat rotation() const { return {c, 0.0f, s, 0.0f}; }
        // Where +z points after the turn: the x and z of rotation() * (0, 0, 1), with the same products and sums
        // (the terms that are zero left out).
        float forwardX() const { return (s * c) * 2.0f; }
        float forwardZ() const { return 1.0f - (s * s) * 2.0f; }
    };

    // The rotation whose forward (+z) points along direction, with world up (+y) as up as far as possible.
    // A direction straight up or down has no horizontal part; it then keeps +z as the up hint. A direction in
    // the arena's plane (y exactly 0, every turn of the game) is a turn about y and takes lookRotationFlat.
    static glm::quat lookRotation(const glm::vec3& direction);
    // The turn about y that faces (dx, 0, dz), without building a basis: the values the basis route gives, with
    // the terms that are zero in the plane left out.
    static glm::quat lookRotationFlat(float dx, float dz);
    // The same turn as a PlaneTurn: lookRotationFlat's w and y, bit for bit.
    static PlaneTurn facing(float dx, float dz);
    // The basis route for any direction: right, up and forward as a matrix, turned into a rotation.
    static glm::quat lookRotationByBasis(const glm::vec3& direction);

    // Spherical interpolation from `from` toward the look rotation of direction, the factor clamped to [0, 1].
    static glm::quat slerpToward(const glm::quat& from, const glm::vec3& direction, float factor);
    // Normalised linear interpolation the shorter way, the factor clamped to [0, 1].
    static glm::quat nlerpToward(const glm::quat& from, const glm::vec3& direction, float factor);
    // nlerpToward for a turn in the plane toward (dx, 0, dz), with the factor t already in [0, 1]: the w and y of
    // nlerpToward(from.rotation(), {dx, 0, dz}, t), bit for bit (up to the sign of a zero).
    static PlaneTurn nlerpToward(PlaneTurn from, float dx, float dz, float t);
};

// Inline: the body turns every segment with these once a frame.
inline HeadingMath::PlaneTurn HeadingMath::facing(float dx, float dz) {
    // lookRotationFlat's steps. Of its four diagonal sums only the w and y ones can be the largest: right is
    // forward turned a quarter and up is +y, so the x and z sums are -1 and the larger of the other two is
    // 1 + 2|fz| (to within a few units in the last place of these unit vectors).
    const float k = 1.0f / std::sqrt(dx * dx + dz * dz);
    const float fx = dx * k, fz = dz * k;
    const float k2 = 1.0f / std::sqrt(fz * fz + fx * fx);
    const float rx = fz * k2, rz = -fx * k2;
    const float uy = fz * rx - rz * fx;
    const float fourW = (rx + uy) + fz;
    const float fourY = (uy - rx) - fz;
    const bool yBiggest = fourY > fourW;
    const float value = std::sqrt((yBiggest ? fourY : fourW) + 1.0f) * 0.5f;
    const float other = (fx - rz) * (0.25f / value);
    return yBiggest ? PlaneTurn{other, value} : PlaneTurn{value, other};
}

inline HeadingMath::PlaneTurn HeadingMath::nlerpToward(PlaneTurn from, float dx, float dz, float t) {
    PlaneTurn to = facing(dx, dz);
    // The rotations' dot product and length with their zero parts left out: the same sums, as x and z add
    // nothing but the sign of a zero.
    if (from.c * to.c + from.s * to.s < 0.0f) to = {-to.c, -to.s};
    const float u = 1.0f - t;
    const float c = from.c * u + to.c * t;
    const float s = from.s * u + to.s * t;
    const float length = std::sqrt(c * c + s * s);
    if (length <= 0.0f) return {};
    const float inverse = 1.0f / length;
    return {c * inverse, s * inverse};
}
