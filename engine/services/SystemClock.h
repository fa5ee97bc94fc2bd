#pragma once
// The real clock: the system's UTC time and the local time zone's offset (TZ, else /etc/localtime).
#include "engine/services/Clock.h"

#include <cstdint>

namespace engine {

class SystemClock final : public Clock {
public:
    std::int64_t unixMilliseconds() const override;
    int utcOffsetMinutes() const override;

    // The local time zone's offset at the given instant; daylight saving time makes it depend on the date.
    static int utcOffsetMinutesAt(std::int64_t unixSeconds);
};

}  // namespace engine
