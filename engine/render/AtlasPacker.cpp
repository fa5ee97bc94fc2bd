/*
 * Packs rectangles left to right on shelves, starting a new shelf when a row is full and a new
 * page when no existing page takes the item. The packer sorts the items and offers each to one
 * shelf allocator per page; the page size search repeats that whole packing at doubling sizes. An
 * allocator only moves forward, so space left on a closed shelf is not used again.
 */
#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace engine {

bool ShelfAllocator::allocate(int w, int h, glm::ivec2& at) {
    if (w > size_ || h > size_) return false;
    // On a page of 100 with the cursor at 80, a width of 30 closes a shelf of height 20 and goes
    // to x 0, y 20. The move stands even if the height test then refuses the item.
    if (cursorX_ + w > size_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + h > size_) return false;
    at = {cursorX_, shelfY_};
    cursorX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

std::vector<AtlasPacker::Placement> AtlasPacker::pack(const std::vector<glm::ivec2>& sizes, int pageSize,
                                                      int& pagesUsed) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps the shelves full; ties by width, then by index, so the layout never depends on sort luck.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].y != sizes[b].y) return sizes[a].y > sizes[b].y;
        return sizes[a].x > sizes[b].x;
    });
    std::vector<Placement> out(sizes.size(), Placement{-1, 0, 0});
    std::vector<ShelfAllocator> pages;
    for (std::size_t i : order) {
        const glm::ivec2 s = sizes[i];
        // Passing this test means an empty page always takes the item, so the result of the later
        // allocate on a new page needs no check.
        if (s.x > pageSize || s.y > pageSize) continue;
        glm::ivec2 at{0, 0};
        bool placed = false;
        // Earlier pages may still have room on their last shelf for short items.
        for (std::size_t p = 0; p < pages.size() && !placed; ++p) {
            if (pages[p].allocate(s.x, s.y, at)) {
                out[i] = {static_cast<int>(p), at.x, at.y};
                placed = true;
            }
        }
        if (!placed) {
            pages.emplace_back(pageSize);
            pages.back().allocate(s.x, s.y, at);
            out[i] = {static_cast<int>(pages.size() - 1), at.x, at.y};
        }
    }
    pagesUsed = static_cast<int>(pages.size());
    return out;
}

int AtlasPacker::choosePageSize(const std::vector<glm::ivec2>& sizes, int minSize, int maxSize) {
    // maxSize is returned without a trial: from 256 to 1024, only 256 and 512 are packed. minSize
    // must be above zero for the doubling to advance.
    for (int size = minSize; size < maxSize; size *= 2) {
        int pages = 0;
        const auto placements = pack(sizes, size, pages);
        const bool allPlaced = std::none_of(placements.begin(), placements.end(),
                                            [](const Placement& p) { return p.page < 0; });
        if (allPlaced && pages <= 1) return size;
    }
    return maxSize;
}

}  // namespace engine
