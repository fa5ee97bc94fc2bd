// Turns in the arena's plane take a shorter route than the basis one; it must give the very same rotations, or
// seeded matches would play out differently.
#include "game/arena/HeadingMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

// The bits of a value, with -0 as +0 (the short route may flip the sign of a zero, which no later sum sees).
std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v); }

void expectSameBits(const glm::quat& a, const glm::quat& b, float dx, float dz) {
    EXPECT_EQ(bits(a.w), bits(b.w)) << "direction " << dx << ", " << dz;
    EXPECT_EQ(bits(a.x), bits(b.x)) << "direction " << dx << ", " << dz;
    EXPECT_EQ(bits(a.y), bits(b.y)) << "direction " << dx << ", " << dz;
    EXPECT_EQ(bits(a.z), bits(b.z)) << "direction " << dx << ", " << dz;
}

}  // namespace

TEST(HeadingMath, AFlatDirectionGivesTheBasisRoutesRotationBitForBit) {
    // Every quarter of the circle (both branches of the route), lengths from tiny to large, and the axes.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> angle(-3.14159265f, 3.14159265f);
    std::uniform_real_distribution<float> exponent(-5.0f, 4.0f);
    for (int i = 0; i < 20000; ++i) {
        const float a = angle(random), length = std::pow(10.0f, exponent(random));
        const float dx = std::sin(a) * length, dz = std::cos(a) * length;
        expectSameBits(HeadingMath::lookRotationFlat(dx, dz), HeadingMath::lookRotationByBasis({dx, 0.0f, dz}), dx, dz);
        if (HasFailure()) return;
    }
    for (const glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(3, -3),
                              glm::vec2(-1e-5f, -7)}) {
        expectSameBits(HeadingMath::lookRotationFlat(d.x, d.y), HeadingMath::lookRotationByBasis({d.x, 0.0f, d.y}), d.x,
                       d.y);
    }
}

TEST(HeadingMath, ARotationLooksAlongItsDirectionInThePlaneAndOutOfIt) {
    for (const glm::vec3 d : {glm::vec3(0, 0, 1), glm::vec3(0, 0, -1), glm::vec3(1, 0, 1), glm::vec3(-2, 0, 0.5f),
                              glm::vec3(1, 2, 3), glm::vec3(0, 1, 0)}) {
        const glm::vec3 forward = HeadingMath::lookRotation(d) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(forward, glm::normalize(d)), 0.0f, 1e-5f) << d.x << " " << d.y << " " << d.z;
    }
}

TEST(HeadingMath, TurnsInThePlaneGiveTheRotationsTurnsBitForBit) {
    // The body turns its segments as PlaneTurns; a match must play as it did with rotations. Directions of every
    // length and quarter, turns of every size (past a half turn, where the blend goes the other way round) and
    // factors from none to whole, including ones past the ends, which the rotations' form clamps.
    std::mt19937 random(2468);
    std::uniform_real_distribution<float> angle(-3.14159265f, 3.14159265f);
    std::uniform_real_distribution<float> exponent(-5.0f, 4.0f);
    std::uniform_real_distribution<float> share(-0.2f, 1.2f);
    for (int i = 0; i < 20000; ++i) {
        const float a = angle(random), length = std::pow(10.0f, exponent(random));
        const float dx = std::sin(a) * length, dz = std::cos(a) * length;
        const glm::quat faced = HeadingMath::lookRotationFlat(dx, dz);
        const HeadingMath::PlaneTurn facing = HeadingMath::facing(dx, dz);
        expectSameBits(faced, facing.rotation(), dx, dz);

        const glm::quat from = HeadingMath::lookRotationFlat(std::sin(angle(random)), std::cos(angle(random)));
        ASSERT_TRUE(HeadingMath::PlaneTurn::fits(from));
        const float t = share(random);
        const glm::quat turned = HeadingMath::nlerpToward(from, {dx, 0.0f, dz}, t);
        const HeadingMath::PlaneTurn planeTurned = HeadingMath::nlerpToward(HeadingMath::PlaneTurn::of(from), dx, dz,
                                                                            std::clamp(t, 0.0f, 1.0f));
        expectSameBits(turned, planeTurned.rotation(), dx, dz);

        const glm::vec3 forward = turned * glm::vec3(0, 0, 1);
        EXPECT_EQ(bits(forward.x), bits(planeTurned.forwardX())) << "direction " << dx << ", " << dz;
        EXPECT_EQ(bits(forward.z), bits(planeTurned.forwardZ())) << "direction " << dx << ", " << dz;
        if (HasFailure()) return;
    }
    // Unturned, a half turn away, and facing the way it already faces.
    const HeadingMath::PlaneTurn unturned;
    expectSameBits(HeadingMath::nlerpToward(glm::quat(1, 0, 0, 0), {0, 0, -1}, 0.5f),
                   HeadingMath::nlerpToward(unturned, 0.0f, -1.0f, 0.5f).rotation(), 0.0f, -1.0f);
    expectSameBits(HeadingMath::nlerpToward(glm::quat(1, 0, 0, 0), {0, 0, 2}, 1.0f),
                   HeadingMath::nlerpToward(unturned, 0.0f, 2.0f, 1.0f).rotation(), 0.0f, 2.0f);
}
