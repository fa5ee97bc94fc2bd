/*
 * Collects quads as vertices and indices, with commands that cover consecutive index ranges. Both
 * ways of adding find the command for the texture and current clip, grow the buffers, then raise
 * the quad count and the command's index count together. Clearing drops the commands and the clip
 * but keeps the buffers for the next quads to overwrite.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
template <class T>
void grow(std::vector<T>& list, std::size_t size) {
    if (size > list.capacity()) list.reserve(std::max(size, list.capacity() + list.capacity() / 2));
}
}  // namespace

ClipRect ClipRect::intersect(const ClipRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that don't meet give a size of 0 rather than a negative one: x 0, width 10
    // against x 20, width 5 gives x 20, width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

DrawCommand& DrawList::commandFor(DrawTexture texture) {
    // Only the last command can be joined, as each covers one unbroken index range. Textures A, B,
    // A therefore give three commands, which keeps the drawing order.
    if (commands_.empty() || !(commands_.back().texture == texture) || commands_.back().clip != clip_) {
        commands_.push_back({texture, clip_, static_cast<int>(quads_ * 6), 0});
    }
    return commands_.back();
}

void DrawList::holdQuads(std::size_t quads) {
    const std::size_t held = vertices_.size() / 4;
    if (quads <= held) return;
    // Grown by half at least, so that a frame with a few more quads than any before does not allocate again.
    grow(vertices_, 4 * quads);
    grow(indices_, 6 * quads);
    vertices_.resize(4 * quads);
    indices_.resize(6 * quads);
    for (std::size_t q = held; q < quads; ++q) {
        int* index = indices_.data() + 6 * q;
        // Two triangles share the diagonal from the first corner to the third: quad 2 gets 8, 9,
        // 10 and 8, 10, 11.
        const int base = static_cast<int>(4 * q);
        index[0] = base;
        index[1] = base + 1;
        index[2] = base + 2;
        index[3] = base;
        index[4] = base + 2;
        index[5] = base + 3;
    }
}

void DrawList::addQuad(DrawTexture texture, const Corner (&corners)[4], Color color) {
    if (color.a <= 0.0f) return;
    if (clip_ && (clip_->w <= 0 || clip_->h <= 0)) return;
    DrawCommand& command = commandFor(texture);
    const SDL_Color c = toSdl(color);
    holdQuads(quads_ + 1);
    SDL_Vertex* v = vertices_.data() + 4 * quads_;
    for (const Corner& k : corners) *v++ = SDL_Vertex{{k.position.x, k.position.y}, c, {k.uv.x, k.uv.y}};
    ++quads_;
    command.indexCount += 6;
}

SDL_Vertex* DrawList::appendQuads(DrawTexture texture, int quads) {
    if (quads <= 0 || (clip_ && (clip_->w <= 0 || clip_->h <= 0))) return nullptr;
    DrawCommand& command = commandFor(texture);
    const std::size_t first = quads_;
    holdQuads(first + static_cast<std::size_t>(quads));
    quads_ = first + static_cast<std::size_t>(quads);
    command.indexCount += 6 * quads;
    // Taken after the buffers have grown, and valid only until they grow again, so the caller must
    // fill the corners before adding more quads.
    return vertices_.data() + 4 * first;
}

void DrawList::addRect(DrawTexture texture, glm::vec2 min, glm::vec2 max, glm::vec2 uv0, glm::vec2 uv1, Color color) {
    const Corner corners[4] = {{{min.x, min.y}, {uv0.x, uv0.y}},
                               {{max.x, min.y}, {uv1.x, uv0.y}},
                               {{max.x, max.y}, {uv1.x, uv1.y}},
                               {{min.x, max.y}, {uv0.x, uv1.y}}};
    addQuad(texture, corners, color);
}

void DrawList::reserve(int quads) {
    grow(vertices_, 4 * static_cast<std::size_t>(std::max(quads, 0)));
    grow(indices_, 6 * static_cast<std::size_t>(std::max(quads, 0)));
}

void DrawList::clear() {
    quads_ = 0;
    commands_.clear();
    clip_.reset();
}

}  // namespace engine
