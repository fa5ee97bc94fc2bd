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
    transform_.resize(n, nullptr);
    live_.resize(n, 0);
    started_.resize(n, 0);
    x_.resize(n, 0.0f);
    y_.resize(n, 0.0f);
    z_.resize(n, 0.0f);
    rotation_.resize(n, kUnturned);
    volumes_.assign(n - 1, nullptr);
}

void SnakeBody::attach(int index, Piece& piece) {
    if (index < 1) return;
    grow(index + 1);
    const auto i = static_cast<std::size_t>(index);
    piece_[i] = &piece;
    transform_[i] = &piece.transform();
    live_[i] = piece.isLive() ? 1 : 0;
    started_[i] = piece.hasStarted() ? 1 : 0;
    volumes_.assign(i, piece.gameObject().getComponent<engine::TriggerVolume>());
    adopt(i);
}

void SnakeBody::release(int index) {
    if (index < 1 || index >= size()) return;
    const auto i = static_cast<std::size_t>(index);
    if (piece_[i]) leaving_.push_back({piece_[i], index - 1});
    // Only the tail leaves the body list, so the arrays end where the list does.
    piece_.resize(i);
    transform_.resize(i);
    live_.resize(i);
    started_.resize(i);
    x_.resize(i);
    y_.resize(i);
    z_.resize(i);
    rotation_.resize(i);
    volumes_.truncate(i);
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
    transform_[i] = nullptr;
    live_[i] = 0;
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

void SnakeBody::adopt(std::size_t i) {
    const engine::Transform& t = *transform_[i];
    const glm::vec3& p = t.localPosition();
    x_[i] = p.x;
    y_[i] = p.y;
    z_[i] = p.z;
    rotation_[i] = t.localRotation();
}

namespace {

// One segment's follow and turn, in the order and with the expressions of a transform's own world and local
// conversions, so that the body moves exactly as segments moving their own transforms did.
struct Step {
    const engine::Transform& root;
    // A root at the top with no turn and unit scale (every snake's) only offsets its children: the same sums
    // as its transform's conversions, without the calls.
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
                    !root.parent() && root.localRotation() == kUnturned && root.localScale() == glm::vec3(1.0f),
                    root.localPosition(),
                    rootRotation,
                    rootRotation == kUnturned,
                    Piece::kDistanceOffset * root.localScale().x,
                    std::clamp(followFactor, 0.0f, 1.0f),
                    snake.rotatingSpeed * dt * 30.0f * snake.speedMultiplier};
    const bool glow = snake.isPlayer;

    const engine::Transform& head = snake.snakePieces.front()->transform();
    glm::vec3 aheadWorld = head.position();
    glm::vec3 aheadForward = head.forward();
    bool aheadThere = true;
    for (std::size_t i = 1; i < n; ++i) {
        if (!piece_[i]) {
            aheadThere = false;  // the segment behind a removed one has no entry ahead to follow
            continue;
        }
        if (live_[i] && started_[i]) {
            engine::Transform& t = *transform_[i];
            glm::vec3 position{x_[i], y_[i], z_[i]};
            // A value put on the transform since the last move (by a test or a tool) wins over the kept one.
            if (t.localPosition() != position || t.localRotation() != rotation_[i]) {
                adopt(i);
                position = {x_[i], y_[i], z_[i]};
            }
            if (aheadThere) {
                aheadWorld = step(position, rotation_[i], aheadWorld, aheadForward);
                x_[i] = position.x;
                y_[i] = position.y;
                z_[i] = position.z;
                // The world values are those the transform would derive: kept, so that the trigger pass and
                // the drawing read them without working them out again.
                const glm::quat worldRotation = step.worldRotation(rotation_[i]);
                t.setLocalPose(position, rotation_[i], aheadWorld, worldRotation);
                aheadForward = worldRotation * glm::vec3(0, 0, 1);
            } else {
                aheadWorld = step.toWorld(position);
                aheadForward = step.forward(rotation_[i]);
            }
            if (glow) piece_[i]->glowControl();
        } else {
            adopt(i);  // standing still: whatever its transform says is where it is
            aheadWorld = step.toWorld({x_[i], y_[i], z_[i]});
            aheadForward = step.forward(rotation_[i]);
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
        const glm::vec3 world = a == 0 ? head.position() : step.toWorld({x_[a], y_[a], z_[a]});
        const glm::vec3 forward = a == 0 ? head.forward() : step.forward(rotation_[a]);
        engine::Transform& t = piece.transform();
        glm::vec3 position = t.localPosition();
        glm::quat rotation = t.localRotation();
        step(position, rotation, world, forward);
        t.setLocalPosition(position);
        t.setLocalRotation(rotation);
        if (glow) piece.glowControl();
    }
}
