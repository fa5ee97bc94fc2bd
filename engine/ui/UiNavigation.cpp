/*
 * Picks a control by centre point alone, scanning the list once and returning an index into it; on
 * equal scores the earlier entry stays.
 */
#include "engine/ui/UiNavigation.h"

#include <cmath>
#include <limits>

namespace engine {

int UiNavigation::nearestInDirection(glm::vec2 from, glm::vec2 direction, const std::vector<glm::vec2>& centers,
                                     const std::vector<bool>& skip) {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < centers.size(); ++i) {
        if (i < skip.size() && skip[i]) continue;
        const glm::vec2 d = centers[i] - from;
        const float ahead = glm::dot(d, direction);
        // A pixel or less ahead counts as not ahead, which also rules out a candidate lying on the
        // starting point.
        if (ahead <= 1.0f) continue;
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        // Ahead must outweigh aside somewhat, so that "right" never jumps to a control well above or below.
        if (aside > 2.0f * ahead) continue;
        // A pixel aside costs as much as two ahead: 100 ahead and 20 aside scores 140 and loses to
        // one 130 straight ahead.
        const float score = ahead + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int UiNavigation::firstInReadingOrder(const std::vector<glm::vec2>& centers) {
    constexpr float kSameRow = 8.0f;
    int best = -1;
    for (std::size_t i = 0; i < centers.size(); ++i) {
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const glm::vec2 c = centers[i], b = centers[static_cast<std::size_t>(best)];
        const bool higher = c.y < b.y - kSameRow;
        const bool sameRowLeft = std::abs(c.y - b.y) <= kSameRow && c.x < b.x;
        if (higher || sameRowLeft) best = static_cast<int>(i);
    }
    return best;
}

}  // namespace engine
