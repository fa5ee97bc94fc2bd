/*
 * Checks TimeStamp as text, as an instant and as a measure of time passed. Tables of cases feed
 * the parameterized tests: good texts go through format and parse in both directions, bad ones
 * must fail with an error that mentions the fault, and pairs of stamps must lie a given number of
 * seconds apart. A sweep over the years 1 to 9999 then tries many instants with several offsets,
 * and a ManualClock drives TimeStamp::now. A stamp holds local fields plus the offset from UTC in
 * minutes, so equal instants can have different fields.
 */
#include "engine/services/TimeStamp.h"

#include "engine/services/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using engine::CivilTime;
using engine::TimeStamp;

// A stamp and the one text it must give and be read from. The stamp's last field before the offset
// is milliseconds, kept at 0 here because the text cannot carry them and the parsed stamp could
// not be equal otherwise.
struct TextCase {
    TimeStamp stamp;
    const char* text;
};

class TimeStampText : public testing::TestWithParam<TextCase> {};

TEST_P(TimeStampText, FormatsAndParsesTheSameText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.stamp.format(), c.text);
    const engine::TimeStampParseResult parsed = TimeStamp::parse(c.text);
    // ASSERT and not EXPECT: the value is dereferenced below, so the test has to stop here when
    // parsing failed.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(*parsed.value, c.stamp);
}

// The offset is in signed minutes, and its sign belongs to hours and minutes together: -330 is
// -05:30, 765 is +12:45, and -45 is -00:45, where the hours alone could not show the sign. The
// other rows cover both ends of the year range, zero padding (year 987 is 0987), leap days and the
// widest offsets, 840 minutes or 14 hours either way.
INSTANTIATE_TEST_SUITE_P(Pattern, TimeStampText,
                         testing::Values(TextCase{{{2026, 12, 22, 23, 15, 53, 0}, 60}, "2026-12-22T23:15:53+01:00"},
                                         TextCase{{{2026, 12, 22, 22, 15, 53, 0}, 0}, "2026-12-22T22:15:53+00:00"},
                                         TextCase{{{2026, 1, 2, 3, 4, 5, 0}, -330}, "2026-01-02T03:04:05-05:30"},
                                         TextCase{{{2024, 2, 29, 0, 0, 0, 0}, 840}, "2024-02-29T00:00:00+14:00"},
                                         TextCase{{{2000, 2, 29, 12, 0, 0, 0}, -840}, "2000-02-29T12:00:00-14:00"},
                                         TextCase{{{1, 1, 1, 0, 0, 0, 0}, 0}, "0001-01-01T00:00:00+00:00"},
                                         TextCase{{{9999, 12, 31, 23, 59, 59, 0}, 765}, "9999-12-31T23:59:59+12:45"},
                                         TextCase{{{987, 6, 7, 8, 9, 10, 0}, -45}, "0987-06-07T08:09:10-00:45"}));

// Milliseconds are cut off, not rounded: 53.999 s is still written as 53. An offset of -00:00 is
// accepted but not remembered, so it is written back as +00:00.
TEST(TimeStamp, FormatLeavesOutMillisecondsAndMinusZeroReadsAsZero) {
    EXPECT_EQ((TimeStamp{{2026, 12, 22, 23, 15, 53, 999}, 60}).format(), "2026-12-22T23:15:53+01:00");
    const engine::TimeStampParseResult parsed = TimeStamp::parse("2026-12-22T23:15:53-00:00");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value->offsetMinutes, 0);
    EXPECT_EQ(parsed.value->format(), "2026-12-22T23:15:53+00:00");
}

// The text is a string_view so that its length travels with it: one row has a zero byte at
// position 19, and as a plain C string it would end there and be refused for its length instead of
// its offset sign.
struct BadTextCase {
    std::string_view text;
    const char* errorMentions;
};

class TimeStampBadText : public testing::TestWithParam<BadTextCase> {};

TEST_P(TimeStampBadText, IsAnErrorThatNamesTheFault) {
    const BadTextCase& c = GetParam();
    const engine::TimeStampParseResult parsed = TimeStamp::parse(c.text);
    EXPECT_FALSE(parsed.ok());
    // Only a fragment of the message is looked for, so the wording around it may change, but the
    // fragment must still tell which check refused the text.
    EXPECT_NE(parsed.error.find(c.errorMentions), std::string::npos) << "error: " << parsed.error;
}

using namespace std::string_view_literals;

// A well-formed text has exactly 25 characters, with separators at positions 4, 7, 10, 13, 16 and
// 22 and the sign at 19. Rows expecting "position" or "offset sign" therefore keep the length at
// 25, so that the length check does not answer first: "+0100 " ends in a space for that reason and
// fails at position 22. The literal with the zero byte is split in two because \0 followed
// directly by 01 would be read as one octal escape.
INSTANTIATE_TEST_SUITE_P(Malformed, TimeStampBadText,
                         testing::Values(BadTextCase{""sv, "empty"},
                                         BadTextCase{"2026-12-22T23:15:53+01:0"sv, "characters"},
                                         BadTextCase{"2026-12-22T23:15:53+01:000"sv, "characters"},
                                         BadTextCase{"2026-12-22T23:15:53+01:00 "sv, "characters"},
                                         BadTextCase{" 2026-12-22T23:15:53+01:00"sv, "characters"},
                                         BadTextCase{"2026-12-22T23:15:53"sv, "characters"},
                                         BadTextCase{"2026-12-22T23:15:53Z"sv, "characters"},
                                         BadTextCase{"2026-12-22T23:15:53.00:00"sv, "offset sign"},
                                         BadTextCase{"2026/12/22T23:15:53+01:00"sv, "position 4"},
                                         BadTextCase{"2026-12-22 23:15:53+01:00"sv, "position 10"},
                                         BadTextCase{"2026-12-22t23:15:53+01:00"sv, "position 10"},
                                         BadTextCase{"2026-12-22T23.15:53+01:00"sv, "position 13"},
                                         BadTextCase{"2026-12-22T23:15:53+0100 "sv, "position 22"},
                                         BadTextCase{"2026-12-22T23:15:53 01:00"sv, "offset sign"},
                                         BadTextCase{"2026-12-22T23:15:53\0"
                                                     "01:00"sv,
                                                     "offset sign"},
                                         BadTextCase{"2026-1a-22T23:15:53+01:00"sv, "month is not a number"},
                                         BadTextCase{"+026-12-22T23:15:53+01:00"sv, "year is not a number"},
                                         BadTextCase{"2026-12- 2T23:15:53+01:00"sv, "day is not a number"},
                                         BadTextCase{"2026-12-22T23:15:53+0a:00"sv, "offset hours is not a number"},
                                         BadTextCase{"0000-01-01T00:00:00+00:00"sv, "year 0 is out of range"},
                                         BadTextCase{"2026-13-01T00:00:00+00:00"sv, "month 13"},
                                         BadTextCase{"2026-00-10T00:00:00+00:00"sv, "month 0"},
                                         BadTextCase{"2026-01-32T00:00:00+00:00"sv, "day 32"},
                                         BadTextCase{"2026-04-31T00:00:00+00:00"sv, "does not exist"},
                                         BadTextCase{"2023-02-29T00:00:00+00:00"sv, "does not exist"},
                                         BadTextCase{"1900-02-29T00:00:00+00:00"sv, "does not exist"},
                                         BadTextCase{"2026-12-22T24:00:00+01:00"sv, "hour 24"},
                                         BadTextCase{"2026-12-22T23:60:00+01:00"sv, "minute 60"},
                                         BadTextCase{"2026-12-22T23:59:60+01:00"sv, "second 60"},
                                         BadTextCase{"2026-12-22T23:15:53+14:01"sv, "beyond 14 hours"},
                                         BadTextCase{"2026-12-22T23:15:53-15:00"sv, "offset hours 15"},
                                         BadTextCase{"2026-12-22T23:15:53+01:60"sv, "offset minutes 60"},
                                         BadTextCase{"2026-12-22T23:15:53+01:00"
                                                     "\xef\xbc\x90"sv,
                                                     "characters"}));

// Offsets on both sides of zero, with whole and partial hours, up to the limit of 14 hours.
TEST(TimeStamp, StampsOfManyInstantsAndOffsetsRoundTripThroughText) {
    const int offsets[] = {0, 60, -60, 330, -570, 765, 840, -840};
    // Runs from the first second of year 1 to the last of year 9999, in UTC. The step is about 313
    // years and no whole number of days or seconds, so the 32 instants fall on varied dates and
    // times of day.
    for (std::int64_t ms = -62135596800000; ms < 253402300799000; ms += 9'876'543'210'123) {
        for (int offset : offsets) {
            // Rounds down to a whole second, as the text has no milliseconds. The remainder in C++
            // takes the sign of the dividend, so 1000 is added to bring it into 0 to 999: for ms =
            // -52259053589877 it is -877, then 123, which gives -52259053590000. A plain ms - ms %
            // 1000 would round instants before 1970 up.
            const std::int64_t wholeSecond = ms - ((ms % 1000) + 1000) % 1000;
            const TimeStamp stamp = TimeStamp::at(wholeSecond, offset);
            if (!stamp.isValid()) continue;  // the shift by the offset left years 1 to 9999
            const engine::TimeStampParseResult parsed = TimeStamp::parse(stamp.format());
            ASSERT_TRUE(parsed.ok()) << stamp.format() << ": " << parsed.error;
            ASSERT_EQ(*parsed.value, stamp);
            // Equal fields are not enough: the instant has to come back too, which needs the
            // offset taken off again.
            ASSERT_EQ(parsed.value->unixMilliseconds(), wholeSecond);
        }
    }
}

// The seconds run from the first stamp to the second, so they are negative when the second is the
// earlier instant, whatever its local date says.
struct ElapsedCase {
    const char* from;
    const char* to;
    double seconds;
};

class TimeStampElapsed : public testing::TestWithParam<ElapsedCase> {};

TEST_P(TimeStampElapsed, CountsRealSecondsWithEachStampsOffset) {
    const ElapsedCase& c = GetParam();
    const engine::TimeStampParseResult from = TimeStamp::parse(c.from);
    const engine::TimeStampParseResult to = TimeStamp::parse(c.to);
    ASSERT_TRUE(from.ok() && to.ok()) << from.error << to.error;
    EXPECT_EQ(TimeStamp::elapsedSeconds(*from.value, *to.value), c.seconds);
    // Swapping the stamps only turns the sign. For a case of 0 this compares with -0.0, which
    // equals 0.0.
    EXPECT_EQ(TimeStamp::elapsedSeconds(*to.value, *from.value), -c.seconds);
}

// Each local time less its offset gives the instant. 23:00+00:00 to 00:30+02:00 the next day is
// 23:00 to 22:30 UTC, so -1800 although the local date moved on. Midnight at +14:00 and midnight
// of the same date at -14:00 are 28 hours apart, 100800 s. The February row crosses a leap day and
// so counts two days.
INSTANTIATE_TEST_SUITE_P(Instants, TimeStampElapsed,
                         testing::Values(ElapsedCase{"2026-12-22T23:15:53+01:00", "2026-12-22T22:15:53+00:00",
                                                     0},  // one instant, two offsets
                                         ElapsedCase{"2026-12-22T23:15:53+01:00", "2026-12-22T23:15:53+00:00", 3600},
                                         ElapsedCase{"2026-12-31T23:59:30+00:00", "2027-01-01T00:00:30+00:00", 60},
                                         ElapsedCase{"2026-12-22T23:30:00+01:00", "2026-12-23T00:30:00+01:00", 3600},
                                         ElapsedCase{"2026-12-22T23:00:00+00:00", "2026-12-23T00:30:00+02:00", -1800},
                                         ElapsedCase{"2026-12-22T20:00:00-05:30", "2026-12-23T01:30:00+00:00", 0},
                                         ElapsedCase{"2024-02-28T12:00:00+00:00", "2024-03-01T12:00:00+00:00", 172800},
                                         ElapsedCase{"2026-03-28T10:00:00+01:00", "2026-03-29T11:00:00+02:00",
                                                     86400},  // a summer-time change
                                         ElapsedCase{"2026-12-22T00:00:00+14:00", "2026-12-22T00:00:00-14:00",
                                                     100800}));

TEST(TimeStamp, NowWritesTheLocalFieldsThatGoWithTheDeviceOffset) {
    engine::ManualClock clock(1797977753250, 60);  // 2026-12-22T22:15:53.250Z, device at UTC+01:00
    const TimeStamp written = TimeStamp::now(clock);
    EXPECT_EQ(written.format(), "2026-12-22T23:15:53+01:00");
    // The stamp itself keeps the 250 ms that its text leaves out.
    EXPECT_EQ(written.unixMilliseconds(), clock.unixMilliseconds());

    // One day and 1.5 s later it is 22:15:54.750 UTC, and five hours less gives 17:15:54 local
    // time. The earlier stamp carries its own offset, so changing the clock's does not disturb it.
    clock.advanceMilliseconds(86'400'000 + 1500);
    clock.setUtcOffsetMinutes(-300);  // the device moved; real time still counts
    const TimeStamp later = TimeStamp::now(clock);
    EXPECT_EQ(later.format(), "2026-12-23T17:15:54-05:00");
    const engine::TimeStampParseResult reread = TimeStamp::parse(written.format());
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ(TimeStamp::elapsedSeconds(written, later), 86401.5);
    // Rereading dropped 0.25 s from the start, so the span grows by as much. Both spans are exact
    // in binary, which lets them be compared without a tolerance.
    EXPECT_EQ(TimeStamp::elapsedSeconds(*reread.value, later), 86401.75) << "the text has no milliseconds";
}

}  // namespace
