// FontFinder where there is no fontconfig (the browser): the game's page bundles the fonts it draws with, in
// /fonts, and the pattern's style picks the file.
#include "engine/ui/FontFinder.h"

#include "engine/core/Log.h"

#include <system_error>

namespace engine {

std::optional<std::filesystem::path> FontFinder::find(std::string_view pattern, const std::filesystem::path&) {
    const bool bold = pattern.find(":bold") != std::string_view::npos;
    const std::filesystem::path file = bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        log::error("the bundled font {} is missing; text will not be drawn", file.string());
        return std::nullopt;
    }
    return file;
}

}  // namespace engine
