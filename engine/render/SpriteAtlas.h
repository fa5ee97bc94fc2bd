#pragma once
// Every sprite of the registry packed onto a few large pictures ("pages"), so the world can be drawn with one
// draw call per page. Each sprite is stored at several sizes (halving down to a few pixels) so that a sprite drawn
// small is read from a picture close to its size: without mipmaps in SDL, that is what keeps small sprites smooth.
// The pages live in memory; each renderer turns them into its own textures.
#include "engine/render/Pixmap.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <vector>

namespace engine {

class Sprites;

struct AtlasRegion {
    int page = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates on the page
    int width = 0;                         // pixels of this level
    int height = 0;
};

class SpriteAtlas {
public:
    // Transparent pixels around every picture, filled from its edge, so filtering never reads a neighbour.
    static constexpr int kPadding = 2;

    // Rebuilds the pages when the registry changed since the last call. True when it did.
    bool update(const Sprites& sprites, int maxPageSize = 4096);

    const std::vector<Pixmap>& pages() const { return pages_; }
    // Changes with every rebuild, so renderers know to upload the pages again.
    std::uint64_t generation() const { return generation_; }

    // The stored level that suits drawing the sprite `screenPixels` large along its longer side: the smallest
    // level at least that large (0 or less: the full picture).
    const AtlasRegion& region(const Sprite& sprite, float screenPixels = 0.0f) const;
    int levelCount(const Sprite& sprite) const;
    // A patch of plain white, for filled rectangles drawn in the same batch as sprites.
    const AtlasRegion& white() const { return white_; }

private:
    std::vector<Pixmap> pages_;
    std::vector<std::vector<AtlasRegion>> levels_;  // by sprite id, level 0 first
    AtlasRegion white_;
    std::uint64_t builtFrom_ = ~std::uint64_t(0);
    std::uint64_t generation_ = 0;
};

}  // namespace engine
