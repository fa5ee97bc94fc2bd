/*
 * Decides whether a rendered picture is close enough to its stored PNG, or writes that PNG anew
 * when the environment asks for it. A comparison loads the reference, rules out a missing file or
 * another size, then counts the pixels that are off. Failures leave the rendered picture beside
 * the reference, and a pass removes such a leftover.
 */
#include "ReferenceImage.h"

#include "engine/render/PixmapFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

namespace testing_support {

namespace {

// A pixel counts as different when a channel is off by more than this; a picture fails when more than
// kShareAllowed of its pixels differ (anti-aliasing and font hinting may move an edge by a pixel).
constexpr int kChannelTolerance = 24;
// At 320x180 there are 57600 pixels, so 230 may differ and 231 fail.
constexpr double kShareAllowed = 0.004;

std::filesystem::path referenceFile(const std::string& name) {
    return std::filesystem::path(COIL_TEST_SOURCE_DIR) / "engine" / "reference" / (name + ".png");
}

}  // namespace

// Returns an empty pixmap when the file can't be loaded or converted; the comparison takes that as
// a missing reference.
engine::Pixmap loadPng(const std::string& file) {
    engine::Pixmap out;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return out;
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, which is what the reading
    // loop below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return out;
    out = engine::Pixmap(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond 4 * w.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            out.set(x, y, engine::Pixmap::rgba(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

ImageComparison compareWithReference(const std::string& name, const engine::Pixmap& actual) {
    const std::filesystem::path file = referenceFile(name);
    const char* update = std::getenv("COIL_UPDATE_REFERENCES");
    // Only the exact value "1" updates, and it returns before any comparison.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(file.parent_path());
        if (!engine::savePng(actual, file)) return {false, "could not write " + file.string()};
        return {true, "updated " + file.string()};
    }
    const engine::Pixmap expected = loadPng(file.string());
    const auto keepActual = [&] { engine::savePng(actual, file.string() + ".actual"); };
    if (expected.pixels.empty()) {
        keepActual();
        return {false,
                fmt::format("no reference picture {}; run with COIL_UPDATE_REFERENCES=1 to make it", file.string())};
    }
    // Must come before the pixel loop, which uses one index for both pictures.
    if (expected.width != actual.width || expected.height != actual.height) {
        keepActual();
        return {false, fmt::format("{}: size {}x{}, reference {}x{}", name, actual.width, actual.height, expected.width,
                                   expected.height)};
    }
    std::size_t differing = 0;
    int worst = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        // The largest of the four channel differences: 10, 30, 0 and 5 give 30, which counts the
        // pixel once.
        int off = 0;
        for (int c = 0; c < 4; ++c) {
            off = std::max(off, std::abs(int(engine::Pixmap::channel(actual.pixels[i], c)) -
                                         int(engine::Pixmap::channel(expected.pixels[i], c))));
        }
        worst = std::max(worst, off);
        if (off > kChannelTolerance) ++differing;
    }
    const double share = static_cast<double>(differing) / static_cast<double>(actual.pixels.size());
    if (share > kShareAllowed) {
        keepActual();
        return {false, fmt::format("{}: {:.2f}% of the pixels differ (worst by {}); the picture is kept as {}.actual",
                                   name, share * 100.0, worst, file.string())};
    }
    std::filesystem::remove(file.string() + ".actual");
    return {true, ""};
}

}  // namespace testing_support
