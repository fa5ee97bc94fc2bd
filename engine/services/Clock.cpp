#include "engine/services/Clock.h"

namespace engine {

UtcTime Clock::now() const {
    const std::int64_t ms = unixMilliseconds();
    // Rounded down, so that a moment before 1970 still lies in the second its fields name.
    const std::int64_t seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    return UtcTime{CivilTime::fromUnixMilliseconds(ms), seconds};
}

}  // namespace engine
