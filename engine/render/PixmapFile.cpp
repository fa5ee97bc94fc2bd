/*
 * Wraps the picture's own memory in an SDL surface and lets SDL_image encode it as a PNG. Each
 * failure is logged and returned as false.
 */
#include "engine/render/PixmapFile.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace engine {

bool savePng(const Pixmap& pixmap, const std::filesystem::path& file) {
    // SDL reads width * height * 4 bytes straight from the vector, so its length must match the
    // stated size before a surface is made. The surface borrows those pixels without copying or
    // freeing them, so the picture must outlive it.
    if (pixmap.width <= 0 || pixmap.height <= 0 ||
        pixmap.pixels.size() != std::size_t(pixmap.width) * std::size_t(pixmap.height)) {
        log::error("savePng {}: empty or malformed picture ({}x{})", file.string(), pixmap.width, pixmap.height);
        return false;
    }
    // SDL only reads the pixels; the cast drops const for its C interface.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixmap.pixels.data()), pixmap.width,
                                           pixmap.height, 32, pixmap.width * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) {
        log::error("savePng {}: {}", file.string(), SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        log::error("savePng {}: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
