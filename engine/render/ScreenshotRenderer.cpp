/*
 * Draws one engine frame into a temporary SDL surface and keeps an opaque copy of it for reading
 * or saving. render makes the surface, a software renderer on it and a frame renderer, then copies
 * the pixels into picture_; save encodes that copy and needs an earlier successful render. The
 * atlas and glyph cache come from the shared resources, while the textures are made anew for each
 * screenshot.
 */
#include "engine/render/ScreenshotRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/SdlFrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

ScreenshotRenderer::ScreenshotRenderer(RenderResources& resources) : resources_(resources) {}

ScreenshotRenderer::~ScreenshotRenderer() = default;

void ScreenshotRenderer::render(Engine& engine) {
    const Screen& screen = engine.screen();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    if (!surface) {
        log::error("screenshot: cannot make a {}x{} picture: {}", screen.width, screen.height, SDL_GetError());
        return;
    }
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                           &SDL_DestroyRenderer);
    if (!renderer) {
        log::error("screenshot: SDL's software renderer failed: {}", SDL_GetError());
        return;
    }
    {
        // The textures belong to the SDL renderer, so the frame renderer must be gone before that
        // renderer is destroyed. This scope ends its life even earlier, before the copy.
        SdlFrameRenderer frame(renderer.get(), resources_);
        frame.render(engine);
        // SDL may hold draw calls in a queue; presenting carries them out, so the surface is
        // complete when it is read below.
        SDL_RenderPresent(renderer.get());
    }
    // Replaced only once drawing is over: a render that returned early above leaves the previous
    // picture in place.
    picture_ = Pixmap(screen.width, screen.height);
    SDL_LockSurface(surface.get());
    // Rows are stepped by the surface's pitch, since SDL may pad a row beyond width * 4 bytes.
    for (int y = 0; y < screen.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < screen.width; ++x) {
            const std::uint8_t* p = row + x * 4;
            // A screenshot is opaque, whatever alpha the blending left behind.
            picture_.set(x, y, Pixmap::rgba(p[0], p[1], p[2], 255));
        }
    }
    SDL_UnlockSurface(surface.get());
}

bool ScreenshotRenderer::save(const std::filesystem::path& file) const {
    if (!hasPicture()) {
        log::error("screenshot {}: no frame was rendered", file.string());
        return false;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture_.pixels.data()), picture_.width,
                                           picture_.height, 32, picture_.width * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        log::error("screenshot {}: cannot write it: {}", file.string(), SDL_GetError());
        return false;
    }
    log::info("screenshot written to {}", file.string());
    return true;
}

}  // namespace engine
