#pragma once
// How the menu writes numbers that are not plain integers: play times on the player profile, and the time since
// the gift day began in the log.
#include <cstdint>
#include <string>

class MenuText {
public:
    MenuText() = delete;

    // Seconds with at most one decimal and a trailing "s": a whole value drops its ".0" so that no time at all
    // reads "0s", not "0.0s" (12.34 -> "12.3s", 60 -> "60s", 0.04 -> "0s").
    static std::string seconds(float value);
    // A duration as [-][d.]hh:mm:ss ("00:00:00", "1.00:00:01", "-00:05:00").
    static std::string duration(std::int64_t seconds);
};
