#pragma once
// What every renderer of a run shares: the sprite atlas and the glyph cache, kept in memory once, so the window's
// renderer and the screenshot renderer rasterise nothing twice.
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/GlyphCache.h"

#include <memory>

namespace engine {

struct RenderResources {
    SpriteAtlas atlas;
    // Null when text is not wanted; otherwise finds the system fonts when made.
    std::unique_ptr<GlyphCache> glyphs = std::make_unique<GlyphCache>();
};

}  // namespace engine
