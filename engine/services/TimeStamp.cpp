/*
 * Converts between an instant, its local calendar fields with an offset, and a fixed 25-character
 * text. at() adds the offset to get local fields and unixMilliseconds() takes it off again.
 * parse() checks length, separators, fields, day of month and total offset in that order, and the
 * later steps index or compute with what the earlier ones have established.
 */
#include "engine/services/TimeStamp.h"

#include "engine/services/Clock.h"

#include <fmt/format.h>

#include <cstdlib>

namespace engine {
namespace {

constexpr std::size_t stampLength = 25;  // "yyyy-MM-ddTHH:mm:ss+hh:mm"

// Reads the two or four digits at pos, or gives -1 if any of them is not an ASCII digit.
int digitsAt(std::string_view text, std::size_t pos, std::size_t count) {
    // There is no bounds check here: pos + count must lie within text, which parse() ensures by
    // testing the length first. Digits never give a negative value, so -1 is unambiguous.
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

TimeStampParseResult failure(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

// With offset 60, instant 0 becomes 3,600,000 ms, so the fields read 01:00 on 1970-01-01. The
// offset's range isn't checked here; isValid() does that.
TimeStamp TimeStamp::at(std::int64_t unixMilliseconds, int offsetMinutes) {
    return TimeStamp{CivilTime::fromUnixMilliseconds(unixMilliseconds + std::int64_t{offsetMinutes} * 60'000),
                     offsetMinutes};
}

TimeStamp TimeStamp::now(const Clock& clock) { return at(clock.unixMilliseconds(), clock.utcOffsetMinutes()); }

std::int64_t TimeStamp::unixMilliseconds() const {
    return fields.toUnixMilliseconds() - std::int64_t{offsetMinutes} * 60'000;
}

bool TimeStamp::isValid() const {
    return fields.year >= 1 && fields.year <= 9999 && fields.isValid() && std::abs(offsetMinutes) <= maxOffsetMinutes;
}

std::string TimeStamp::format() const {
    // The sign is written separately because dividing a negative offset would put a minus in both
    // parts: -90 becomes 90, then "-01:30".
    const int offset = std::abs(offsetMinutes);
    return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}{}{:02d}:{:02d}", fields.year, fields.month,
                       fields.day, fields.hour, fields.minute, fields.second, offsetMinutes < 0 ? '-' : '+',
                       offset / 60, offset % 60);
}

TimeStampParseResult TimeStamp::parse(std::string_view text) {
    if (text.empty()) return failure("empty time stamp");
    if (text.size() != stampLength) {
        return failure(fmt::format("time stamp has {} characters, expected {}", text.size(), stampLength));
    }
    struct Separator {
        std::size_t pos;
        char expected;
    };
    for (const Separator s : {Separator{4, '-'}, Separator{7, '-'}, Separator{10, 'T'}, Separator{13, ':'},
                              Separator{16, ':'}, Separator{22, ':'}}) {
        if (text[s.pos] != s.expected) {
            return failure(fmt::format("time stamp has no '{}' at position {}", s.expected, s.pos));
        }
    }
    if (text[19] != '+' && text[19] != '-') return failure("time stamp has no offset sign at position 19");

    struct Field {
        const char* name;
        std::size_t pos;
        std::size_t count;
        int min;
        int max;
    };
    // The order must match the indexes into values below. Offset hours and minutes are limited
    // separately, so 14:59 still passes here.
    static constexpr Field layout[] = {{"year", 0, 4, 1, 9999},        {"month", 5, 2, 1, 12},
                                       {"day", 8, 2, 1, 31},           {"hour", 11, 2, 0, 23},
                                       {"minute", 14, 2, 0, 59},       {"second", 17, 2, 0, 59},
                                       {"offset hours", 20, 2, 0, 14}, {"offset minutes", 23, 2, 0, 59}};
    int values[std::size(layout)];
    for (std::size_t i = 0; i < std::size(layout); ++i) {
        const Field& f = layout[i];
        values[i] = digitsAt(text, f.pos, f.count);
        if (values[i] < 0) return failure(fmt::format("time stamp {} is not a number", f.name));
        if (values[i] < f.min || values[i] > f.max) {
            return failure(fmt::format("time stamp {} {} is out of range", f.name, values[i]));
        }
    }
    TimeStamp stamp;
    stamp.fields = CivilTime{values[0], values[1], values[2], values[3], values[4], values[5], 0};
    // The table allows day 31 in any month; this catches the likes of 2023-02-29. The month is
    // already known to be 1 to 12.
    if (stamp.fields.day > CivilTime::daysInMonth(stamp.fields.year, stamp.fields.month)) {
        return failure(fmt::format("time stamp day {} does not exist in {:04d}-{:02d}", stamp.fields.day,
                                   stamp.fields.year, stamp.fields.month));
    }
    // "+14:30" gives 870 minutes, above the limit of 840, and is refused. "-00:00" is accepted as
    // offset 0, which format() writes as "+00:00".
    const int offset = values[6] * 60 + values[7];
    if (offset > maxOffsetMinutes) return failure("time stamp offset is beyond 14 hours");
    stamp.offsetMinutes = text[19] == '-' ? -offset : offset;
    return {stamp, {}};
}

// Compares instants, not local fields: from 12:00+02:00 to 11:00+00:00 on one day is 3600 seconds,
// though the local hour is lower.
double TimeStamp::elapsedSeconds(const TimeStamp& from, const TimeStamp& to) {
    return static_cast<double>(to.unixMilliseconds() - from.unixMilliseconds()) / 1000.0;
}

}  // namespace engine
