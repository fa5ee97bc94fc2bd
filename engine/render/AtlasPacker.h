#pragma once
// Places rectangles on square pages of one size, shelf by shelf, tallest first. Pure arithmetic, so the sprite
// atlas and the glyph cache share it and tests can check it without pixels.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

class AtlasPacker {
public:
    struct Placement {
        int page = 0;
        int x = 0;
        int y = 0;
    };

    // Placements for every size, in the order given, on as few pages of pageSize × pageSize as this method
    // manages. A rectangle larger than a page gets page -1.
    static std::vector<Placement> pack(const std::vector<glm::ivec2>& sizes, int pageSize, int& pagesUsed);

    // The smallest power-of-two page from minSize up to maxSize that holds everything on one page, else maxSize.
    static int choosePageSize(const std::vector<glm::ivec2>& sizes, int minSize, int maxSize);
};

// Adds rectangles one at a time to one page (the glyph cache fills its pages as text needs new glyphs).
class ShelfAllocator {
public:
    explicit ShelfAllocator(int pageSize) : size_(pageSize) {}
    // The top-left corner for a w × h rectangle, or false when the page is full.
    bool allocate(int w, int h, glm::ivec2& at);
    int pageSize() const { return size_; }

private:
    int size_;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
};

}  // namespace engine
