/*
 * Converts between milliseconds since 1970 and calendar fields with integer arithmetic alone. Both
 * directions split the value into whole days and a time of day: daysFromCivil and civilFromDays
 * are inverses that handle the date, and plain division handles the rest. No state is kept, and
 * toUnixMilliseconds takes its fields as they stand, so unchecked input should pass isValid first.
 */
#include "engine/services/CivilTime.h"

namespace engine {
namespace {

constexpr std::int64_t msPerDay = 86'400'000;

// Day count from 1970-01-01 of a calendar date, and back. The year is shifted to start in March so that the leap
// day falls at the end of it; 400-year eras keep the arithmetic on non-negative numbers.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;                                    // [0, 399]
    // (153 * n + 2) / 5 counts the days before the n-th month after March: 0 for March, 31 for
    // April, 61 for May.
    const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 2000-03-01 has era 5 and dayOfEra 0, which gives 5 * 146097 - 719468 = 11017.
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;  // [0, 146096]
    // Takes the leap days out before dividing by 365. For the last day of an era, (146096 - 100 +
    // 4 - 1) / 365 = 399; without the final term it would be 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;  // month from March, [0, 11]
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

CivilTime CivilTime::fromUnixMilliseconds(std::int64_t unixMilliseconds) {
    // Truncating division would put -1 ms on day 0 with a negative time of day; floorDiv gives day
    // -1 and leaves 86399999 ms, 23:59:59.999.
    const std::int64_t days = floorDiv(unixMilliseconds, msPerDay);
    std::int64_t ms = unixMilliseconds - days * msPerDay;  // [0, msPerDay)
    CivilTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(ms / 3'600'000);
    ms %= 3'600'000;
    t.minute = static_cast<int>(ms / 60'000);
    ms %= 60'000;
    t.second = static_cast<int>(ms / 1000);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

std::int64_t CivilTime::toUnixMilliseconds() const {
    return daysFromCivil(year, month, day) * msPerDay + std::int64_t{hour} * 3'600'000 + std::int64_t{minute} * 60'000 +
           std::int64_t{second} * 1000 + millisecond;
}

bool CivilTime::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CivilTime::daysInMonth(int year, int month) {
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index; with a length of 0, no day of such a month is valid.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

bool CivilTime::isValid() const {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 &&
           minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

}  // namespace engine
