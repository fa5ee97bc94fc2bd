#pragma once
// What an impression earned, as the paid event reports it: an amount in millionths of the currency unit.
#include <cstdint>
#include <string>

namespace engine {

struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

}  // namespace engine
