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
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

DrawCommand& DrawList::commandFor(DrawTexture texture) {
    if (commands_.empty() || !(commands_.back().texture == texture) || commands_.back().clip != clip_) {
        commands_.push_back({texture, clip_, static_cast<int>(indices_.size()), 0});
    }
    return commands_.back();
}

void DrawList::addQuad(DrawTexture texture, const Corner (&corners)[4], Color color) {
    if (color.a <= 0.0f) return;
    if (clip_ && (clip_->w <= 0 || clip_->h <= 0)) return;
    DrawCommand& command = commandFor(texture);
    const SDL_Color c = toSdl(color);
    const int base = static_cast<int>(vertices_.size());
    for (const Corner& k : corners) {
        vertices_.push_back(SDL_Vertex{{k.position.x, k.position.y}, c, {k.uv.x, k.uv.y}});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    command.indexCount += 6;
}

SDL_Vertex* DrawList::appendQuads(DrawTexture texture, int quads) {
    if (quads <= 0 || (clip_ && (clip_->w <= 0 || clip_->h <= 0))) return nullptr;
    DrawCommand& command = commandFor(texture);
    const std::size_t firstVertex = vertices_.size();
    const std::size_t firstIndex = indices_.size();
    // resize() on a cleared list would take exactly what this frame needs, so every frame with a few more
    // sprites than any before would allocate again: grow by half at least.
    grow(vertices_, firstVertex + 4 * static_cast<std::size_t>(quads));
    grow(indices_, firstIndex + 6 * static_cast<std::size_t>(quads));
    vertices_.resize(firstVertex + 4 * static_cast<std::size_t>(quads));
    indices_.resize(firstIndex + 6 * static_cast<std::size_t>(quads));
    int* index = indices_.data() + firstIndex;
    for (int q = 0, base = static_cast<int>(firstVertex); q < quads; ++q, base += 4, index += 6) {
        index[0] = base;
        index[1] = base + 1;
        index[2] = base + 2;
        index[3] = base;
        index[4] = base + 2;
        index[5] = base + 3;
    }
    command.indexCount += 6 * quads;
    return vertices_.data() + firstVertex;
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
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clip_.reset();
}

}  // namespace engine
