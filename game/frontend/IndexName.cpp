/*
 * Reads a whole name as one decimal int: "7" gives 7, while "7x" stops early and gives nothing.
 */
#include "game/frontend/IndexName.h"

#include <charconv>
#include <system_error>

std::optional<int> IndexName::parse(std::string_view name) {
    int value = 0;
    const char* end = name.data() + name.size();
    const auto [stop, status] = std::from_chars(name.data(), end, value);
    if (status != std::errc() || stop != end) return std::nullopt;
    return value;
}
