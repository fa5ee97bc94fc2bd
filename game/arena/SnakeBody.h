#pragma once
// A snake's body segments as flat arrays (local positions and rotations side by side, one slot per entry of the
// body list, the head's slot unused), moved all at once by the snake after every update. Each segment still
// chases only the entry ahead of it; the arrays just keep the chain together in memory instead of on a behaviour
// per segment. A move writes the arrays only: a segment's transform takes its pose from them when something reads
// it (engine/core/PoseArrays.h), and a value written to it from outside (a test, a tool) is taken over before the
// next move. The segments' trigger volumes are a span of the trigger pass: each move hands over their places in
// the plane where it works them out.
#include "engine/core/PoseArrays.h"
#include "engine/core/Transform.h"
#include "engine/physics/VolumeSpan.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

class Piece;
class Snake;

class SnakeBody {
public:
    // The segment at this place of the body list (1 for the neck) joins the arrays with its transform's values.
    void attach(int index, Piece& piece);
    // The segment is gone from the body list but still in the scene until the end of the frame: it keeps
    // following the entry ahead until then, as a segment of its own would.
    void release(int index);
    // The segment's scene object is removed.
    void detach(Piece& piece);
    void setLive(const Piece& piece, bool live);
    void setStarted(const Piece& piece);

    // One frame of following and turning for every live segment, neck to tail, then for released ones.
    void follow(Snake& snake);

    int size() const { return static_cast<int>(piece_.size()); }
    // For a survey of many segments (a tool looking for the ones near a point): the world position that entry
    // `index`'s transform gives (read or looked at), straight from the arrays, when they hold it for sure: the
    // segment joined there and nothing written to it from outside since. Under a root that only offsets its
    // children (no parent, no turn, unit scale; rootOffset is its position), as the body's own move assumes.
    // False otherwise: ask the transform.
    bool keptPosition(std::size_t index, const glm::vec3& rootOffset, glm::vec3& world) const {
        if (index == 0 || index >= piece_.size() || !piece_[index] || poses_.overridden(index)) return false;
        world = poses_.position(index) + rootOffset;  // the sum a look or a read makes under such a root
        return true;
    }
    // A root at the top with no turn and unit scale (every snake's) only offsets its children: a segment's world
    // position is its local one plus the root's.
    static bool onlyOffsets(const engine::Transform& root);
    // The survey itself, over the first `entries` entries of the body list in order: visit(index, world) for
    // every entry whose kept position lies within `reach` of (x, z) along both axes (world: that position),
    // and visit(index, nullptr) for every entry without one (ask its object). Entries kept farther away along
    // an axis are passed over: no distance in the plane from (x, z) to them is within reach. Under a snake's
    // root that does more than offset, every entry is asked of its object.
    template <class Visit>
    void survey(std::size_t entries, const engine::Transform& root, float x, float z, float reach,
                Visit&& visit) const {
        const bool plainRoot = onlyOffsets(root);
        const glm::vec3 rootOffset = plainRoot ? root.localPosition() : glm::vec3(0.0f);
        glm::vec3 at;
        for (std::size_t k = 0; k < entries; ++k) {
            if (!plainRoot || !keptPosition(k, rootOffset, at)) {
                visit(k, static_cast<const glm::vec3*>(nullptr));
            } else if (!(std::abs(x - at.x) > reach) && !(std::abs(z - at.z) > reach)) {
                visit(k, &at);
            }
        }
    }
    // The segment joined at this place of the body list, or nullptr.
    Piece* piece(int index) const {
        return index >= 1 && index < size() ? piece_[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    struct Slot {
        int index = -1;
        bool leaving = false;
    };
    // Where the piece sits now (in the arrays, or among the released ones), or none.
    Slot find(const Piece& piece) const;
    void grow(int size);
    void shrink(std::size_t size);

    // Per entry (index 0, the head, unused): the segment, its state, its local position and rotation.
    std::vector<Piece*> piece_;
    std::vector<std::uint8_t> live_;     // active and enabled
    std::vector<std::uint8_t> started_;  // past its first frame: it moves from the frame after it was made
    engine::PoseArrays poses_;
    engine::VolumeSpan volumes_;  // entry by entry with the arrays

    struct Leaving {
        Piece* piece;
        int ahead;
    };
    std::vector<Leaving> leaving_;
};
