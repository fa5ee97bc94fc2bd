#pragma once
// Finds the file of a system font through fontconfig: the fallback when the game's own fonts (GameFiles) are missing.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class FontFinder {
public:
    // The font file that best matches a fontconfig pattern such as "sans-serif:bold", or nullopt with one error
    // line when there is none. configFile, when given, replaces the system's fontconfig setup (tests).
    static std::optional<std::filesystem::path> find(std::string_view pattern,
                                                     const std::filesystem::path& configFile = {});
};

}  // namespace engine
