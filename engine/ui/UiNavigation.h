#pragma once
// Where the keyboard focus goes: geometry only, on the controls' centres in screen pixels (y down).
#include <glm/glm.hpp>

#include <vector>

namespace engine {

class UiNavigation {
public:
    // The candidate nearest to `from` in the direction (a unit vector), preferring ones straight ahead over ones
    // off to the side; candidates flagged in skip, and ones not ahead at all, are never chosen. -1: none.
    static int nearestInDirection(glm::vec2 from, glm::vec2 direction, const std::vector<glm::vec2>& centers,
                                  const std::vector<bool>& skip);
    // The first candidate in reading order: the top row first (rows a few pixels apart count as one), then left
    // to right. -1 when there are none.
    static int firstInReadingOrder(const std::vector<glm::vec2>& centers);
};

}  // namespace engine
