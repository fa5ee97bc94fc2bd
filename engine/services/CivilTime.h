#pragma once
// A date and time of day in the proleptic Gregorian calendar, to the millisecond, with no time zone of its own:
// whoever holds one says whether it is UTC (the clock) or local time at some offset (a time stamp).
#include <cstdint>

namespace engine {

struct CivilTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the length of the month
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;  // 0 to 59; leap seconds are not represented
    int millisecond = 0;

    // The fields of an instant given in milliseconds since 1970-01-01T00:00:00 (negative values are before it).
    static CivilTime fromUnixMilliseconds(std::int64_t unixMilliseconds);
    // The inverse, reading the fields as UTC. Fields out of their ranges are not checked (see isValid).
    std::int64_t toUnixMilliseconds() const;

    // Every field within its range, the day within its month (29 February only in leap years).
    bool isValid() const;

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

}  // namespace engine
