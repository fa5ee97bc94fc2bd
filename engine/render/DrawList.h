#pragma once
// Triangles to draw, grouped into commands that share a texture and a clip rectangle. The world and UI passes
// fill it without touching SDL's renderer; a renderer submits one SDL_RenderGeometry call per command. Quads added
// with the same texture and clip as the last command join it, which is what batches a frame into a few calls.
#include "engine/render/Color.h"

#include <SDL_render.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct DrawTexture {
    enum class Set : std::uint8_t { None, Sprites, Glyphs };
    Set set = Set::None;
    int page = 0;
    bool operator==(const DrawTexture&) const = default;
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels
    bool operator==(const ClipRect&) const = default;
    ClipRect intersect(const ClipRect& o) const;
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

struct DrawCommand {
    DrawTexture texture;
    std::optional<ClipRect> clip;
    int firstIndex = 0;
    int indexCount = 0;
};

class DrawList {
public:
    // One corner of a quad: position in pixels, texture coordinate, colour.
    struct Corner {
        glm::vec2 position;
        glm::vec2 uv;
    };

    // Later quads are clipped to this rectangle (nullopt: not clipped).
    void setClip(std::optional<ClipRect> clip) { clip_ = clip; }
    const std::optional<ClipRect>& clip() const { return clip_; }

    // A quad given by its corners in order around it (top left, top right, bottom right, bottom left).
    void addQuad(DrawTexture texture, const Corner (&corners)[4], Color color);
    // An axis-aligned rectangle in pixels with texture coordinates from uv0 (top left) to uv1 (bottom right).
    void addRect(DrawTexture texture, glm::vec2 min, glm::vec2 max, glm::vec2 uv0, glm::vec2 uv1, Color color);
    // Room for `quads` more quads of one texture, for a caller that writes many at once: it fills the 4 corners of
    // each (in addQuad's order) at the returned vertices, which hold anything until then; their indices are made
    // here. nullptr when the clip hides everything (nothing is added then).
    SDL_Vertex* appendQuads(DrawTexture texture, int quads);

    // Room for this many quads in one go, so a renderer that keeps its lists allocates nothing in its frames.
    void reserve(int quads);

    std::span<const SDL_Vertex> vertices() const { return {vertices_.data(), quads_ * 4}; }
    std::span<const int> indices() const { return {indices_.data(), quads_ * 6}; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    void clear();

    static SDL_Color toSdl(Color color) {
        // Rounds half away from zero, as lround does for these non-negative values, without the library call and
        // without a branch (every sprite of a frame comes through here): x + 0.5 is exact in double for any float
        // x, so its truncation is the whole part plus one where the fraction is at least a half.
        auto byte = [](float v) {
            const float x = std::min(std::max(v, 0.0f), 1.0f) * 255.0f;
            return static_cast<Uint8>(static_cast<int>(static_cast<double>(x) + 0.5));
        };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }

private:
    DrawCommand& commandFor(DrawTexture texture);
    // Makes the lists hold at least this many quads. They never shrink: clear() only forgets how many are in use,
    // so a frame writes its vertices over the last frame's without filling them with zeros first, and the indices
    // (every quad's are the same six corners of its own four vertices) are written once, when the list first
    // reaches that length.
    void holdQuads(std::size_t quads);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t quads_ = 0;  // in use
    std::vector<DrawCommand> commands_;
    std::optional<ClipRect> clip_;
};

}  // namespace engine
