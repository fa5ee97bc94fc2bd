#pragma once
// What an advertisement load asks for: a set of keywords that steer which advertisement the service picks.
#include <set>
#include <string>

namespace engine {

struct AdRequest {
    std::set<std::string> keywords;

    AdRequest& addKeyword(std::string keyword) {
        keywords.insert(std::move(keyword));
        return *this;
    }
};

}  // namespace engine
