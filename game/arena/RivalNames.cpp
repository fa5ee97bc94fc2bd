#include "game/arena/RivalNames.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <utility>

void RivalNames::setNames(std::vector<std::string> names) {
    // A name listed twice would be given twice in one round.
    names_.clear();
    for (std::string& name : names) {
        if (!name.empty() && std::find(names_.begin(), names_.end(), name) == names_.end())
            names_.push_back(std::move(name));
    }
    unused_.clear();
    round_ = 0;
}

std::string RivalNames::next(engine::Random& random) {
    if (names_.empty()) return {};
    if (unused_.empty()) {
        ++round_;
        for (std::size_t i = 0; i < names_.size(); ++i) unused_.push_back(i);
    }
    // Drawn rather than taken in order, so two matches do not show the same names in the same places.
    const auto k = static_cast<std::size_t>(random.range(0, static_cast<int>(unused_.size())));
    const std::size_t index = unused_[k];
    unused_[k] = unused_.back();
    unused_.pop_back();
    if (round_ == 1) return names_[index];
    return names_[index] + " " + std::to_string(round_);
}
