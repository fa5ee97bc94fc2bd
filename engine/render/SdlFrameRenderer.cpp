/*
 * Turns the engine's state into two draw lists, world and UI, and sends them to SDL. Each frame
 * brings the atlas up to date, builds both lists, uploads the pages that changed and then submits
 * the world before the UI, so the UI lies on top. The lists name pages by index, and this class
 * maps those to textures it owns, which must be destroyed before the SDL renderer they were made
 * with.
 */
#include "engine/render/SdlFrameRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderResources.h"
#include "engine/render/WorldPass.h"
#include "engine/ui/UiPass.h"

#include <SDL.h>

namespace engine {

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer, RenderResources& resources)
    : renderer_(renderer), resources_(resources) {
    world_.reserve(kWorldQuads);
    ui_.reserve(kUiQuads);
}

SdlFrameRenderer::~SdlFrameRenderer() {
    destroyAll(spritePages_);
    destroyAll(glyphPages_);
}

void SdlFrameRenderer::destroyAll(std::vector<SDL_Texture*>& textures) {
    for (SDL_Texture* t : textures) {
        // A page whose texture could not be made is stored as null, to keep the later pages at
        // their right index.
        if (t) SDL_DestroyTexture(t);
    }
    textures.clear();
}

namespace {

SDL_Texture* makeTexture(SDL_Renderer* renderer, const Pixmap& pixels, SDL_ScaleMode scale) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                       pixels.height);
    if (!t) {
        log::error("cannot make a {}x{} texture: {}", pixels.width, pixels.height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scale);
    SDL_UpdateTexture(t, nullptr, pixels.pixels.data(), pixels.width * 4);
    return t;
}

}  // namespace

// Must run after the lists are built and before they are submitted, so that the textures match the
// pages the lists refer to.
void SdlFrameRenderer::upload() {
    // The stored generation starts at 0 and the atlas's first rebuild makes it 1, so a new
    // renderer uploads every page on its first frame. Later it does so only after a rebuild.
    if (atlasGeneration_ != resources_.atlas.generation()) {
        atlasGeneration_ = resources_.atlas.generation();
        destroyAll(spritePages_);
        for (const Pixmap& page : resources_.atlas.pages()) {
            spritePages_.push_back(makeTexture(renderer_, page, SDL_ScaleModeLinear));
        }
    }
    if (GlyphCache* glyphs = resources_.glyphs.get()) {
        const auto& pages = glyphs->pages();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i >= glyphPages_.size()) {
                // Glyphs are drawn at their own size on whole pixels: nearest keeps them crisp.
                glyphPages_.push_back(makeTexture(renderer_, pages[i], SDL_ScaleModeNearest));
                // Kept in step with glyphPages_, one version for each texture, so that an existing
                // page is sent again only when its version differs.
                glyphVersions_.push_back(glyphs->pageVersion(i));
            } else if (glyphVersions_[i] != glyphs->pageVersion(i) && glyphPages_[i]) {
                SDL_UpdateTexture(glyphPages_[i], nullptr, pages[i].pixels.data(), pages[i].width * 4);
                glyphVersions_[i] = glyphs->pageVersion(i);
            }
        }
    }
}

SDL_Texture* SdlFrameRenderer::texture(DrawTexture t) const {
    const auto& set = t.set == DrawTexture::Set::Sprites ? spritePages_ : glyphPages_;
    // With a null texture SDL_RenderGeometry fills the triangles with their vertex colours alone,
    // so an unknown page still draws something.
    if (t.set == DrawTexture::Set::None || t.page < 0 || static_cast<std::size_t>(t.page) >= set.size()) return nullptr;
    return set[static_cast<std::size_t>(t.page)];
}

int SdlFrameRenderer::submit(const DrawList& list) {
    int calls = 0;
    const auto& v = list.vertices();
    for (const DrawCommand& c : list.commands()) {
        if (c.clip) {
            const SDL_Rect r{c.clip->x, c.clip->y, c.clip->w, c.clip->h};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        // Each command passes the whole vertex array and only its own slice of the indices, so
        // indices count from the start of the list, not of the command. A failed call is logged
        // and still counted, and the remaining commands go on.
        if (SDL_RenderGeometry(renderer_, texture(c.texture), v.data(), static_cast<int>(v.size()),
                               list.indices().data() + c.firstIndex, c.indexCount) != 0) {
            log::error("drawing failed: {}", SDL_GetError());
        }
        ++calls;
    }
    return calls;
}

void SdlFrameRenderer::render(Engine& engine) {
    stats_ = {};
    // Comes before both passes because they take texture coordinates from the atlas, and a rebuild
    // moves the pictures.
    resources_.atlas.update(engine.sprites());

    Camera* camera = engine.world().findObjectOfType<Camera>();
    // A disabled camera counts as none: the background is black and the world list stays empty,
    // but the UI is still drawn.
    if (camera && !camera->enabled()) camera = nullptr;
    const Color bg = camera ? camera->background : Color::black();
    world_.clear();
    if (camera) {
        stats_.spritesDrawn = WorldPass::build(engine.spriteRenderers(), camera->view(), resources_.atlas, world_,
                                               engine.time().time())
                                  .drawn;
    }
    ui_.clear();
    if (resources_.glyphs) resources_.glyphs->trim();
    UiPass::build(engine, resources_.atlas, resources_.glyphs.get(), ui_);
    upload();

    SDL_Rect savedClip;
    SDL_RenderGetClipRect(renderer_, &savedClip);
    // The saved rectangle alone cannot tell an empty clip from no clip, so the flag is kept beside
    // it for the restore at the end.
    const bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    const SDL_Color c = DrawList::toSdl(bg);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    stats_.worldDrawCalls = submit(world_);
    stats_.uiDrawCalls = submit(ui_);
    SDL_RenderSetClipRect(renderer_, hadClip ? &savedClip : nullptr);
}

}  // namespace engine
