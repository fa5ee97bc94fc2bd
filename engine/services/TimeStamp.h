#pragma once
// A time stamp as text in the custom date-time pattern "yyyy-MM-ddTHH:mm:sszzz", character for character as that
// pattern notation defines it: four-digit year, two-digit month, day, 24-hour hour, minutes and seconds, and the
// offset from UTC as a sign, two-digit hours, a colon and two-digit minutes ("2026-12-22T23:15:53+01:00"; a zero
// offset is "+00:00").
//
// The fields are local time at the stamp's offset, so the stamp names the instant fields - offset. A stamp made
// from UTC fields with a non-zero offset therefore names another instant than the one the fields were read at;
// build stamps of the current time with now(), which writes the local fields that go with the offset.
#include "engine/services/CivilTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Clock;
struct TimeStampParseResult;

struct TimeStamp {
    CivilTime fields;       // local time at the offset; milliseconds are kept but not written
    int offsetMinutes = 0;  // local time = UTC + offset; at most 14 hours either way

    static constexpr int maxOffsetMinutes = 14 * 60;

    // The stamp of an instant as seen at the given offset.
    static TimeStamp at(std::int64_t unixMilliseconds, int offsetMinutes);
    // The stamp of the clock's current time at the device's offset.
    static TimeStamp now(const Clock& clock);

    // The instant the stamp names, in milliseconds since 1970-01-01T00:00:00Z.
    std::int64_t unixMilliseconds() const;

    // Year 1 to 9999, valid calendar fields, the offset within 14 hours: exactly the stamps that parse back.
    bool isValid() const;

    // The text of the pattern; only valid stamps give text that parse() accepts.
    std::string format() const;

    // Reads text of exactly the pattern; any other text (wrong length or separator, a field out of range, a day
    // the month does not have, trailing characters, empty text) gives an error naming the fault. Never throws.
    static TimeStampParseResult parse(std::string_view text);

    // Real seconds from `from` to `to` (negative when `to` is earlier), each stamp's offset taken into account.
    static double elapsedSeconds(const TimeStamp& from, const TimeStamp& to);

    friend bool operator==(const TimeStamp&, const TimeStamp&) = default;
};

// What parse() gives: a stamp, or an error text and no stamp.
struct TimeStampParseResult {
    std::optional<TimeStamp> value;
    std::string error;  // empty when value is set
    bool ok() const { return value.has_value(); }
};

}  // namespace engine
