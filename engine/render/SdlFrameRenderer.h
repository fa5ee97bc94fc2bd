#pragma once
// Draws a frame through an SDL renderer: the background of the camera, the world as the first active camera sees
// it, then the UI, the toast and the overlay. It does not present; the window layer does. The renderer's clip
// state is left as it was found.
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct RenderResources;

class SdlFrameRenderer : public FrameRenderer {
public:
    struct Stats {
        int worldDrawCalls = 0;
        int uiDrawCalls = 0;
        std::size_t spritesDrawn = 0;
    };

    SdlFrameRenderer(SDL_Renderer* renderer, RenderResources& resources);
    ~SdlFrameRenderer() override;
    SdlFrameRenderer(const SdlFrameRenderer&) = delete;
    SdlFrameRenderer& operator=(const SdlFrameRenderer&) = delete;

    // The lists' room made with the renderer: a busy frame (a match zoomed out, a full menu) draws in it
    // without growing it.
    static constexpr int kWorldQuads = 4096;
    static constexpr int kUiQuads = 2048;

    void render(Engine& engine) override;
    const Stats& lastFrame() const { return stats_; }

private:
    void upload();
    SDL_Texture* texture(DrawTexture t) const;
    int submit(const DrawList& list);
    static void destroyAll(std::vector<SDL_Texture*>& textures);

    SDL_Renderer* renderer_;
    RenderResources& resources_;
    std::vector<SDL_Texture*> spritePages_;
    std::vector<SDL_Texture*> glyphPages_;
    std::vector<std::uint64_t> glyphVersions_;
    std::uint64_t atlasGeneration_ = 0;
    DrawList world_;
    DrawList ui_;
    Stats stats_;
};

}  // namespace engine
