#include "engine/core/InternedName.h"

#include <functional>
#include <unordered_set>

namespace engine {

namespace {
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Made once and never destroyed: objects of static engines may still read their names while the program ends.
// Node-based, so a text's address never moves when the table grows.
std::unordered_set<std::string, TextHash, std::equal_to<>>& table() {
    static auto* texts = new std::unordered_set<std::string, TextHash, std::equal_to<>>();
    return *texts;
}
}  // namespace

const std::string* InternedName::intern(std::string_view text) {
    auto& texts = table();
    auto found = texts.find(text);
    if (found == texts.end()) found = texts.emplace(text).first;
    return &*found;
}

const std::string* InternedName::empty() {
    static const std::string* none = intern("");
    return none;
}

std::size_t InternedName::count() { return table().size(); }

}  // namespace engine
