#pragma once
// A clock that stands still until it is told otherwise: for tests and reproducible demos.
#include "engine/services/Clock.h"

#include <cstdint>

namespace engine {

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t unixMilliseconds = 0, int utcOffsetMinutes = 0)
        : unixMilliseconds_(unixMilliseconds), utcOffsetMinutes_(utcOffsetMinutes) {}

    std::int64_t unixMilliseconds() const override { return unixMilliseconds_; }
    int utcOffsetMinutes() const override { return utcOffsetMinutes_; }

    void setUnixMilliseconds(std::int64_t unixMilliseconds) { unixMilliseconds_ = unixMilliseconds; }
    // Sets the time from UTC calendar fields.
    void setUtc(const CivilTime& utc) { unixMilliseconds_ = utc.toUnixMilliseconds(); }
    void advanceMilliseconds(std::int64_t milliseconds) { unixMilliseconds_ += milliseconds; }
    void setUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }

private:
    std::int64_t unixMilliseconds_;
    int utcOffsetMinutes_;
};

}  // namespace engine
