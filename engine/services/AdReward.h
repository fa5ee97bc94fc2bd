#pragma once
// The reward a rewarded advertisement hands to its show handler once watched to its end.
#include <string>

namespace engine {

struct AdReward {
    std::string type;
    double amount = 0.0;
};

}  // namespace engine
