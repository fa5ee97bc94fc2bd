/*
 * Runs every curve in a table through one parameterised test: both ends, the halfway value,
 * progress outside 0..1 and, where the row asks for it, a rising sweep. A second test samples the
 * overshooting curve, whose row opts out of the sweep. A new curve needs only a new row here.
 */
#include "engine/anim/Ease.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

using engine::Ease;

namespace {

struct EaseCase {
    const char* what;
    Ease curve;
    float half;  // the eased value halfway
    bool monotonic;
    // gtest finds this by argument-dependent lookup, so a failing case prints its name and not the
    // raw bytes of the struct.
    friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.what; }
};

class Curves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Curves, RunFromZeroToOneThroughTheirHalfwayValue) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(engine::ease(c.curve, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::ease(c.curve, 1.0f), 1.0f);
    EXPECT_NEAR(engine::ease(c.curve, 0.5f), c.half, 1e-5);
    EXPECT_FLOAT_EQ(engine::ease(c.curve, -3.0f), 0.0f) << "progress is clamped";
    EXPECT_FLOAT_EQ(engine::ease(c.curve, 4.0f), 1.0f);
    // The comparison lets neighbouring samples be equal, which a curve with flat stretches such as
    // the step needs.
    if (c.monotonic) {
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = engine::ease(c.curve, i / 100.0f);
            EXPECT_GE(v, last) << "at " << i;
            last = v;
        }
    }
}

// The halfway values follow from the formulas: in quad gives 0.5 * 0.5 = 0.25, out cubic gives 1 -
// 0.5 * 0.5 * 0.5 = 0.875.
INSTANTIATE_TEST_SUITE_P(All, Curves,
                         ::testing::Values(EaseCase{"linear", Ease::Linear, 0.5f, true},
                                           EaseCase{"in quad", Ease::InQuad, 0.25f, true},
                                           EaseCase{"out quad", Ease::OutQuad, 0.75f, true},
                                           EaseCase{"in out quad", Ease::InOutQuad, 0.5f, true},
                                           EaseCase{"in cubic", Ease::InCubic, 0.125f, true},
                                           EaseCase{"out cubic", Ease::OutCubic, 0.875f, true},
                                           EaseCase{"in out cubic", Ease::InOutCubic, 0.5f, true},
                                           EaseCase{"in out sine", Ease::InOutSine, 0.5f, true},
                                           EaseCase{"out back overshoots", Ease::OutBack, 1.0876975f, false},
                                           EaseCase{"step", Ease::Step, 0.0f, true}),
                         testing_support::CaseName{});

TEST(Curves, OutBackPassesTheTargetAndComesBack) {
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::ease(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.15f);
}

}  // namespace
