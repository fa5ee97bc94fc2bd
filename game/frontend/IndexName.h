#pragma once
// The menu's skin and ground buttons are named by their index in decimal ("0", "7", ...): the lists read the
// pressed button's name back as that index.
#include <optional>
#include <string_view>

class IndexName {
public:
    // The number the whole name spells in decimal digits (an optional leading '-'); nothing for any other name,
    // including an empty one, one with spaces or signs around it, or one too large for an int.
    static std::optional<int> parse(std::string_view name);
};
