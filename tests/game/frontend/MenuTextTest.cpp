// How the menu writes play times and the time since the gift day began.
#include "game/frontend/MenuText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(MenuText, SecondsHaveAtMostOneDecimalAndAWholeValueDropsIt) {
    struct Case {
        float value;
        const char* text;
    };
    // One decimal is rounded first and a zero decimal dropped after: 59.96 becomes 60.0 and reads
    // "60s", while -0.04 rounds to nothing and must lose its minus sign too.
    const Case cases[] = {{0.0f, "0s"},      {-0.0f, "0s"},     {0.04f, "0s"},  {-0.04f, "0s"},  {0.05f, "0.1s"},
                          {12.34f, "12.3s"}, {12.36f, "12.4s"}, {60.0f, "60s"}, {59.96f, "60s"}, {3600.5f, "3600.5s"}};
    for (const Case& c : cases) EXPECT_EQ(MenuText::seconds(c.value), c.text) << c.value;
}

TEST(MenuText, DurationsReadAsDaysHoursMinutesAndSeconds) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // The sign stands once before the whole text: -90061 is minus one day (86400) and 3661
    // seconds, hence "-1.01:01:01".
    const Case cases[] = {{0, "00:00:00"},       {59, "00:00:59"},       {3661, "01:01:01"},
                          {86400, "1.00:00:00"}, {86401, "1.00:00:01"},  {5 * 86400 + 7, "5.00:00:07"},
                          {-300, "-00:05:00"},   {-90061, "-1.01:01:01"}};
    for (const Case& c : cases) EXPECT_EQ(MenuText::duration(c.seconds), c.text) << c.seconds;
    // The smallest 64-bit value has no positive counterpart, so plain negation would overflow.
    EXPECT_FALSE(MenuText::duration(std::numeric_limits<std::int64_t>::min()).empty());
}

}  // namespace
