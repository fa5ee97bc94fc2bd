#include "game/arena/SnakeBody.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/TriggerVolume.h"
#include "game/arena/HeadingMath.h"
#include "game/arena/Piece.h"
#include "game/arena/Snake.h"

#include <algorithm>

namespace {

const glm::quat kUnturned(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void SnakeBody::grow(int size) {
    const auto n = static_cast<std::size_t>(size);
    if (piece_.size() >= n) return;
    piece_.resize(n, nullptr);
    live_.resize(n, 0);
    started_.resize(n, 0);
    poses_.resize(n);
    volumes_.assign(n - 1, nullptr);
}

void SnakeBody::shrink(std::size_t size) {
    piece_.resize(size);
    live_.resize(size);
    started_.resize(size);
    poses_.resize(size);  // the transforms cut off take their latest pose
    volumes_.truncate(size);
}

void SnakeBody::attach(int index, Piece& piece) {
    if (index < 1) return;
    grow(index + 1);
    const auto i = static_cast<std::size_t>(index);
    piece_[i] = &piece;
    live_[i] = piece.isLive() ? 1 : 0;
    started_[i] = piece.hasStarted() ? 1 : 0;
    poses_.join(i, piece.transform());
    volumes_.assign(i, piece.gameObject().getComponent<engine::TriggerVolume>());
}

void SnakeBody::release(int index) {
    if (index < 1 || index >= size()) return;
    const auto i = static_cast<std::size_t>(index);
    if (piece_[i]) leaving_.push_back({piece_[i], index - 1});
    // Only the tail leaves the body list, so the arrays end where the list does.
    shrink(i);
}

SnakeBody::Slot SnakeBody::find(const Piece& piece) const {
    const int index = piece.PieceIndex;
    if (index >= 1 && index < size() && piece_[static_cast<std::size_t>(index)] == &piece) return {index, false};
    for (std::size_t k = 0; k < leaving_.size(); ++k) {
        if (leaving_[k].piece == &piece) return {static_cast<int>(k), true};
    }
    return {};
}

void SnakeBody::detach(Piece& piece) {
    const Slot slot = find(piece);
    if (slot.index < 0) return;
    const auto i = static_cast<std::size_t>(slot.index);
    if (slot.leaving) {
        leaving_.erase(leaving_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
    piece_[i] = nullptr;
    live_[i] = 0;
    poses_.leave(i);
    volumes_.assign(i, nullptr);
}

void SnakeBody::setLive(const Piece& piece, bool live) {
    const Slot slot = find(piece);
    if (slot.index >= 0 && !slot.leaving) live_[static_cast<std::size_t>(slot.index)] = live ? 1 : 0;
}

void SnakeBody::setStarted(const Piece& piece) {
    const Slot slot = find(piece);
    if (slot.index >= 0 && !slot.leaving) started_[static_cast<std::size_t>(slot.index)] = 1;
}

bool SnakeBody::onlyOffsets(const engine::Transform& root) {
    return !root.parent() && root.localRotation() == kUnturned && root.localScale() == glm::vec3(1.0f);
}

namespace {

// One segment's follow and turn, in the order and with the expressions of a transform's own world and local
// conversions, so that the body moves exactly as segments moving their own transforms did.
struct Step {
    const engine::Transform& root;
    // onlyOffsets(root): the same sums as its transform's conversions, without the calls.
    bool plainRoot;
    glm::vec3 rootPosition;
    glm::quat rootRotation;
    bool rootUnturned;
    float gap;
    float follow;  // share of the distance to the target point closed this frame, in [0, 1]
    float turn;    // turn factor toward the target direction

    glm::vec3 toWorld(const glm::vec3& local) const {
        return plainRoot ? local + rootPosition : root.transformPoint(local);
    }
    glm::vec3 toLocal(const glm::vec3& world) const {
        return plainRoot ? world - rootPosition : root.inverseTransformPoint(world);
    }
    // A local rotation as a world one: under an unturned root they are the same.
    glm::quat worldRotation(const glm::quat& local) const { return rootUnturned ? local : rootRotation * local; }
    glm::vec3 forward(const glm::quat& local) const { return worldRotation(local) * glm::vec3(0, 0, 1); }

    // Moves the segment with local values (position, rotation) behind the entry ahead; returns its new world
    // position.
    glm::vec3 operator()(glm::vec3& position, glm::quat& rotation, const glm::vec3& aheadWorld,
                         const glm::vec3& aheadForward) const {
        const glm::vec3 world = toWorld(position);
        const glm::vec3 target{aheadWorld.x - aheadForward.x * gap, world.y, aheadWorld.z - aheadForward.z * gap};
        position = toLocal(world + (target - world) * follow);
        const glm::vec3 moved = toWorld(position);
        const glm::vec3 direction{target.x - moved.x, 0.0f, target.z - moved.z};
        if (glm::dot(direction, direction) < HeadingMath::kMinSqrLength) return moved;
        const glm::quat turned = HeadingMath::nlerpToward(worldRotation(rotation), direction, turn);
        rotation = rootUnturned ? turned : glm::inverse(rootRotation) * turned;
        return moved;
    }
};

}  // namespace

void SnakeBody::follow(Snake& snake) {
    const std::size_t n = piece_.size();
    if (n < 2 && leaving_.empty()) return;
    if (snake.snakePieces.empty() || !snake.snakePieces.front()) return;
    const engine::Transform& root = snake.transform();
    const float dt = snake.engine().time().deltaTime();
    const float f = dt * 10.0f;
    const float followFactor = f < 0.0f ? 0.3f : 0.3f + 0.65f * std::min(f, 1.0f);
    const glm::quat rootRotation = root.rotation();
    const Step step{root,
                    onlyOffsets(root),
                    root.localPosition(),
                    rootRotation,
                    rootRotation == kUnturned,
                    Piece::kDistanceOffset * root.localScale().x,
                    std::clamp(followFactor, 0.0f, 1.0f),
                    snake.rotatingSpeed * dt * 30.0f * snake.speedMultiplier};
    const bool glow = snake.isPlayer;
    // Under a plain root a segment turned only in the plane (every one the game moves) takes the plane's
    // arithmetic: the same sums and products as the step's, without the quaternions' zero parts.
    const bool plane = step.plainRoot;
    const glm::vec3 rootAt = step.rootPosition;
    const float gap = step.gap, follow = step.follow;
    const float turnShare = std::clamp(step.turn, 0.0f, 1.0f);

    const engine::Transform& head = snake.snakePieces.front()->transform();
    glm::vec3 aheadWorld = head.position();
    glm::vec3 aheadForward = head.forward();
    bool aheadThere = true;
    for (std::size_t i = 1; i < n; ++i) {
        if (!piece_[i]) {
            aheadThere = false;  // the segment behind a removed one has no entry ahead to follow
            continue;
        }
        // A value put on the transform since the last move (by a test or a tool) wins over the kept one.
        if (poses_.overridden(i)) poses_.takeOver(i);
        const glm::quat& rotation = poses_.rotation(i);
        if (live_[i] && started_[i] && aheadThere && plane && HeadingMath::PlaneTurn::fits(rotation)) {
            // The step below, term by term: to the world by the root's offset, a share of the way to the point one
            // gap behind the entry ahead, back by the offset, then the turn toward that point from where it got.
            const glm::vec3 world = poses_.position(i) + rootAt;
            const float tx = aheadWorld.x - aheadForward.x * gap, tz = aheadWorld.z - aheadForward.z * gap;
            const glm::vec3 position = glm::vec3(world.x + (tx - world.x) * follow,
                                                 world.y + (world.y - world.y) * follow,
                                                 world.z + (tz - world.z) * follow) -
                                       rootAt;
            const glm::vec3 moved = position + rootAt;
            const float dx = tx - moved.x, dz = tz - moved.z;
            HeadingMath::PlaneTurn heading = HeadingMath::PlaneTurn::of(rotation);
            if (dx * dx + dz * dz < HeadingMath::kMinSqrLength) {
                poses_.move(i, position, rotation, moved);
            } else {
                heading = HeadingMath::nlerpToward(heading, dx, dz, turnShare);
                poses_.move(i, position, heading.rotation(), moved);
            }
            aheadWorld = moved;
            aheadForward = {heading.forwardX(), 0.0f, heading.forwardZ()};
            if (glow) piece_[i]->glowControl();
        } else if (live_[i] && started_[i]) {
            if (aheadThere) {
                glm::vec3 position = poses_.position(i);
                glm::quat turned = rotation;
                aheadWorld = step(position, turned, aheadWorld, aheadForward);
                // The world position is the one the transform would derive: handed over with the move, so that
                // the trigger pass takes it without reading the transform.
                poses_.move(i, position, turned, aheadWorld);
                aheadForward = step.forward(turned);
            } else {
                aheadWorld = step.toWorld(poses_.position(i));
                aheadForward = step.forward(rotation);
            }
            if (glow) piece_[i]->glowControl();
        } else {
            // Standing still: where its transform was left is where it is.
            aheadWorld = step.toWorld(poses_.position(i));
            aheadForward = step.forward(rotation);
        }
        volumes_.place(i, aheadWorld.x, aheadWorld.z);  // the segment's volume sits at its origin
        aheadThere = true;
    }

    // Segments just taken off the tail still follow until their removal at the end of the frame.
    for (const Leaving& leaving : leaving_) {
        Piece& piece = *leaving.piece;
        if (!piece.isLive() || !piece.hasStarted()) continue;
        const auto a = static_cast<std::size_t>(leaving.ahead);
        if (a != 0 && (a >= n || !piece_[a])) continue;
        const glm::vec3 world = a == 0 ? head.position() : step.toWorld(poses_.position(a));
        const glm::vec3 forward = a == 0 ? head.forward() : step.forward(poses_.rotation(a));
        engine::Transform& t = piece.transform();
        glm::vec3 position = t.localPosition();
        glm::quat rotation = t.localRotation();
        step(position, rotation, world, forward);
        t.setLocalPosition(position);
        t.setLocalRotation(rotation);
        if (glow) piece.glowControl();
    }
}
