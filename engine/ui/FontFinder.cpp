/*
 * Asks fontconfig for the font nearest to a pattern and returns its path once the file is known to
 * exist. find() loads a configuration, completes the pattern, matches it and reads the file name;
 * a failure at any step goes through fail(), which logs one line and returns nullopt. Smart
 * pointers free the fontconfig objects on every way out.
 */
#include "engine/ui/FontFinder.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace engine {

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

// An empty path loads the system's setup; otherwise a new configuration takes in the given file
// and its fonts are scanned. Null means it could not be loaded.
std::unique_ptr<FcConfig, ConfigDeleter> loadConfig(const std::filesystem::path& configFile) {
    if (configFile.empty()) return std::unique_ptr<FcConfig, ConfigDeleter>(FcInitLoadConfigAndFonts());
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcConfigCreate());
    if (!config) return nullptr;
    const std::string file = configFile.string();
    if (!FcConfigParseAndLoad(config.get(), reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue)) return nullptr;
    FcConfigBuildFonts(config.get());
    return config;
}

}  // namespace

std::optional<std::filesystem::path> FontFinder::find(std::string_view pattern,
                                                      const std::filesystem::path& configFile) {
    // A string_view need not end in a zero, which FcNameParse() relies on.
    const std::string wanted(pattern);
    auto fail = [&](std::string_view why) -> std::optional<std::filesystem::path> {
        log::error(
            "no system font for \"{}\" through fontconfig ({}); text will not be drawn - install a font "
            "package such as fonts-dejavu-core",
            wanted, why);
        return std::nullopt;
    };
    auto config = loadConfig(configFile);
    if (!config) return fail("its configuration could not be loaded");
    std::unique_ptr<FcPattern, PatternDeleter> query(FcNameParse(reinterpret_cast<const FcChar8*>(wanted.c_str())));
    if (!query) return fail("the pattern is not valid");
    // Both substitutions must come before the match, which expects a pattern with the configured
    // rules and defaults filled in.
    FcConfigSubstitute(config.get(), query.get(), FcMatchPattern);
    FcDefaultSubstitute(query.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternDeleter> match(FcFontMatch(config.get(), query.get(), &result));
    if (!match) return fail("no font is installed");
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
        return fail("no font is installed");
    }
    // Copies the name, since file points into match and is freed with it.
    std::filesystem::path path(reinterpret_cast<const char*>(file));
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return fail("the matching file " + path.string() + " is missing");
    return path;
}

}  // namespace engine
