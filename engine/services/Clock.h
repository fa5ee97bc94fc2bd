#pragma once
// The UTC clock and the device's UTC offset, behind an interface so that tests and demos can set the time
// (ManualClock) while the game reads the real one (SystemClock).
#include "engine/services/CivilTime.h"

#include <cstdint>

namespace engine {

// One reading of the clock: the UTC calendar fields with milliseconds, and the same instant in Unix seconds.
struct UtcTime {
    CivilTime calendar;
    std::int64_t unixSeconds = 0;
};

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since 1970-01-01T00:00:00Z.
    virtual std::int64_t unixMilliseconds() const = 0;
    // The device's offset from UTC at this moment, in minutes: local time = UTC + offset (UTC+01:00 gives 60).
    virtual int utcOffsetMinutes() const = 0;

    UtcTime now() const;
};

}  // namespace engine
