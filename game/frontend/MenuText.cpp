#include "game/frontend/MenuText.h"

#include <fmt/format.h>

#include <string_view>

std::string MenuText::seconds(float value) {
    std::string text = fmt::format("{:.1f}", value);
    constexpr std::string_view wholeTail = ".0";
    if (text.size() > wholeTail.size() && text.ends_with(wholeTail)) text.resize(text.size() - wholeTail.size());
    if (text == "-0") text = "0";  // a tiny negative value rounds to no time, not to minus no time
    return text + "s";
}

std::string MenuText::duration(std::int64_t seconds) {
    const bool negative = seconds < 0;
    // In unsigned arithmetic, so that even the most negative value has a magnitude.
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(seconds)
                                             : static_cast<std::uint64_t>(seconds);
    const std::uint64_t days = magnitude / 86400;
    const std::uint64_t rest = magnitude % 86400;
    const std::string clock = fmt::format("{:02d}:{:02d}:{:02d}", rest / 3600, rest / 60 % 60, rest % 60);
    const std::string sign = negative ? "-" : "";
    return days > 0 ? fmt::format("{}{}.{}", sign, days, clock) : sign + clock;
}
