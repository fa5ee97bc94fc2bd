#include "engine/services/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t SystemClock::unixMilliseconds() const {
    using namespace std::chrono;
    return floor<milliseconds>(system_clock::now()).time_since_epoch().count();
}

int SystemClock::utcOffsetMinutes() const {
    return utcOffsetMinutesAt(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

int SystemClock::utcOffsetMinutesAt(std::int64_t unixSeconds) {
    // localtime_r need not look at TZ again; tzset makes a changed time zone count from the next reading on.
    tzset();
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace engine
