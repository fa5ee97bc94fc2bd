#pragma once
// One body segment: it chases the entry ahead of it in the body list every frame, turns toward it, shows the
// player's glow while the speed booster runs, takes the snake's thickness when told, and leaves a food item behind
// when it is deactivated or removed.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/glm.hpp>

class Snake;

class Piece : public engine::Behaviour {
public:
    int PieceIndex = 0;  // place in the body list; the head is 0
    engine::Ref<Snake> snakeParameters;

private:
    engine::Ref<engine::GameObject> reference;  // the entry ahead

public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

private:
    float pieceDistanceOffset = 2.5f;    // gap to the entry ahead, before the root's scale
    float pieceYDistanceOffset = 0.01f;  // each new segment sits this much lower than the entry ahead

public:
    engine::Ref<engine::SpriteRenderer> glow;  // not read
    engine::Ref<engine::GameObject> food;      // not read
    bool check = false;                        // not read
    engine::Ref<engine::GameObject> glowPart;

private:
    float MOVlerpTime = 0.5f;  // follow factor of the current frame

public:
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    // Binds the segment to its snake at this place of the body list and puts it one gap behind the entry ahead.
    void InitializePiece(int index, Snake& parameters);
    void scalePiece();
    void foodInstantiate();

private:
    // Toward the point one gap behind the entry ahead (targetPoint()), taken once per frame.
    void Move(const glm::vec3& target);
    void Rotate(const glm::vec3& target);
    void glowControl();
    float gap() const;
    glm::vec3 targetPoint() const;
};
