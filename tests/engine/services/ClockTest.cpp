/*
 * Checks calendar arithmetic in UTC, the clock that tests set by hand, and the local offset read
 * from the system. Conversions are tested at known instants and then over every day of two
 * centuries, where each date must follow from the one before. The last part changes the process's
 * TZ variable, so its fixture saves and restores it around each test.
 */
#include "engine/services/CivilTime.h"
#include "engine/services/ManualClock.h"
#include "engine/services/SystemClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using engine::CivilTime;

struct InstantCase {
    std::int64_t unixMilliseconds;
    CivilTime fields;
};

class CivilTimeInstant : public testing::TestWithParam<InstantCase> {};

// Both directions are compared with the written-out value, not only with each other, so two
// conversions with the same mistake cannot agree unnoticed.
TEST_P(CivilTimeInstant, FieldsAndUnixTimeConvertBothWays) {
    const InstantCase& c = GetParam();
    EXPECT_EQ(CivilTime::fromUnixMilliseconds(c.unixMilliseconds), c.fields);
    EXPECT_EQ(c.fields.toUnixMilliseconds(), c.unixMilliseconds);
}

INSTANTIATE_TEST_SUITE_P(
    KnownInstants, CivilTimeInstant,
    testing::Values(InstantCase{0, {1970, 1, 1, 0, 0, 0, 0}},
                    InstantCase{-1, {1969, 12, 31, 23, 59, 59, 999}},  // before 1970 the fields still count up
                    InstantCase{951782400000, {2000, 2, 29, 0, 0, 0, 0}},
                    InstantCase{1797977753123, {2026, 12, 22, 22, 15, 53, 123}},
                    InstantCase{-2203891200000, {1900, 3, 1, 0, 0, 0, 0}},  // 1900 has no 29 February
                    InstantCase{4107542399000, {2100, 2, 28, 23, 59, 59, 0}},
                    InstantCase{-62135596800000, {1, 1, 1, 0, 0, 0, 0}},
                    InstantCase{253402300799999, {9999, 12, 31, 23, 59, 59, 999}}));

// Walks 73048 steps from 1900-01-01 and accepts a date only as the next day of the same month, or
// as the first of the next month after a full one. For example, 1900-03-01 passes after 1900-02-28
// because daysInMonth gives 28 for that February.
TEST(CivilTime, EveryDayOfTwoCenturiesRoundTripsAndFollowsTheDayBefore) {
    const std::int64_t day = 86'400'000;
    CivilTime previous = CivilTime::fromUnixMilliseconds(-25567 * day);  // 1900-01-01
    ASSERT_EQ(previous, (CivilTime{1900, 1, 1, 0, 0, 0, 0}));
    for (std::int64_t d = -25566; d < 47482; ++d) {  // up to 2099-12-31
        // Noon of day d, half a day in milliseconds after midnight, so the time of day has to
        // survive the round trip as well.
        const CivilTime t = CivilTime::fromUnixMilliseconds(d * day + 43'200'000);
        ASSERT_TRUE(t.isValid());
        ASSERT_EQ(t.toUnixMilliseconds(), d * day + 43'200'000);
        const bool nextDay = t.day == previous.day + 1 && t.month == previous.month && t.year == previous.year;
        // The month may end only on its last day, and December has to roll over into January of
        // the next year.
        const bool nextMonth = t.day == 1 && previous.day == CivilTime::daysInMonth(previous.year, previous.month) &&
                               ((t.month == previous.month + 1 && t.year == previous.year) ||
                                (t.month == 1 && previous.month == 12 && t.year == previous.year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << t.year << "-" << t.month << "-" << t.day;
        previous = t;
    }
}

struct ValidityCase {
    CivilTime fields;
    bool valid;
};

class CivilTimeValidity : public testing::TestWithParam<ValidityCase> {};

TEST_P(CivilTimeValidity, ChecksEveryFieldAndTheLengthOfTheMonth) {
    EXPECT_EQ(GetParam().fields.isValid(), GetParam().valid);
}

// The February rows cover the leap year rule: 2024 and 2000 have a 29th, while 2023 and 1900 do
// not. The others put one field just outside its range, and second 60 is refused, so leap seconds
// are not representable.
INSTANTIATE_TEST_SUITE_P(
    Fields, CivilTimeValidity,
    testing::Values(ValidityCase{{2024, 2, 29, 0, 0, 0, 0}, true}, ValidityCase{{2023, 2, 29, 0, 0, 0, 0}, false},
                    ValidityCase{{1900, 2, 29, 0, 0, 0, 0}, false}, ValidityCase{{2000, 2, 29, 0, 0, 0, 0}, true},
                    ValidityCase{{2026, 4, 31, 0, 0, 0, 0}, false}, ValidityCase{{2026, 12, 31, 23, 59, 59, 999}, true},
                    ValidityCase{{2026, 13, 1, 0, 0, 0, 0}, false}, ValidityCase{{2026, 0, 1, 0, 0, 0, 0}, false},
                    ValidityCase{{2026, 1, 0, 0, 0, 0, 0}, false}, ValidityCase{{2026, 1, 1, 24, 0, 0, 0}, false},
                    ValidityCase{{2026, 1, 1, 0, 60, 0, 0}, false}, ValidityCase{{2026, 1, 1, 0, 0, 60, 0}, false},
                    ValidityCase{{2026, 1, 1, 0, 0, 0, 1000}, false}, ValidityCase{{2026, 1, 1, -1, 0, 0, 0}, false}));

TEST(Clock, OneReadingGivesMatchingFieldsAndUnixSeconds) {
    // The second argument is the local offset in minutes. With 60 the local time would be 23:15,
    // so the expected 22:15 shows that the offset is kept apart from the calendar.
    engine::ManualClock clock(1797977753123, 60);
    engine::UtcTime now = clock.now();
    EXPECT_EQ(now.calendar, (CivilTime{2026, 12, 22, 22, 15, 53, 123})) << "the calendar is UTC, not local";
    EXPECT_EQ(now.unixSeconds, 1797977753);
    EXPECT_EQ(clock.utcOffsetMinutes(), 60);

    // One millisecond before 1970 belongs to second -1; integer division that cuts towards zero
    // would give 0.
    clock.setUnixMilliseconds(-1);
    now = clock.now();
    EXPECT_EQ(now.unixSeconds, -1) << "seconds round down, like the fields";
    EXPECT_EQ(now.calendar.second, 59);

    clock.setUtc({2026, 12, 31, 23, 59, 59, 500});
    // 59.500 seconds plus 0.700 is 60.200, which carries through minute, hour, day and month into
    // the new year.
    clock.advanceMilliseconds(700);
    EXPECT_EQ(clock.now().calendar, (CivilTime{2027, 1, 1, 0, 0, 0, 200}));
}

// Runs with TZ set to a given zone and puts the old value back afterwards.
class SystemClockZone : public testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because the pointer from getenv may not survive the next setenv.
        // An unset TZ stays apart from an empty one, so TearDown can unset it again.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library take up the restored zone for whatever runs next in this process.
        tzset();
    }
    // Leaves out tzset on purpose of the test: the offset reading itself has to notice the new
    // zone.
    static void useZone(const char* tz) { setenv("TZ", tz, 1); }

private:
    std::optional<std::string> saved_;
};

TEST_F(SystemClockZone, OffsetComesFromTheLocalTimeZoneAndFollowsDaylightSaving) {
    struct ZoneCase {
        const char* tz;
        std::int64_t unixSeconds;
        int offsetMinutes;
    };
    const std::int64_t january = 1768478400;  // 2026-01-15T12:00:00Z
    const std::int64_t july = 1784116800;     // 2026-07-15T12:00:00Z
    // The expected minutes are positive east of Greenwich, so 12:45 east is 12 * 60 + 45 = 765.
    // The same central European rule gives 60 in January and 120 in July, which shows that the
    // offset belongs to the instant asked for.
    const ZoneCase cases[] = {
        {"UTC0", january, 0},
        {"<+0530>-5:30", january, 330},  // POSIX zones count west as positive; the offset is the other way round
        {"<-03>3", july, -180},
        {"CET-1CEST,M3.5.0,M10.5.0/3", january, 60},
        {"CET-1CEST,M3.5.0,M10.5.0/3", july, 120},
        {"<+1245>-12:45", july, 765},
    };
    for (const ZoneCase& c : cases) {
        useZone(c.tz);
        EXPECT_EQ(engine::SystemClock::utcOffsetMinutesAt(c.unixSeconds), c.offsetMinutes) << c.tz;
    }
    // The loop ended on a zone with offset 765, so a remembered zone would give that instead of
    // 330. This zone has no daylight saving, so the answer does not depend on the day the test
    // runs.
    useZone("<+0530>-5:30");
    EXPECT_EQ(engine::SystemClock().utcOffsetMinutes(), 330) << "a changed zone counts from the next reading";
}

}  // namespace
