#pragma once
// The names of a match's computer-driven snakes: each new snake draws one that no snake of this match has had,
// so a name in the ranking table always means one snake. When every name of the list has been given, the list
// is used again with a number after each name ("Noodle 2"), which keeps them unique.
#include <string>
#include <vector>

namespace engine {
class Random;
}

class RivalNames {
public:
    // The names to draw from (scene data); setting them starts the match's names afresh.
    void setNames(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }

    // A name not given before in this match; empty when there are no names at all.
    std::string next(engine::Random& random);

private:
    std::vector<std::string> names_;
    std::vector<std::size_t> unused_;  // indices into names_ not yet given in the current round
    int round_ = 0;
};
