#pragma once
// One body segment: it chases the entry ahead of it in the body list every frame, turns toward it, shows the
// player's glow while the speed booster runs, takes the snake's thickness when told, and leaves a food item behind
// when it is deactivated or removed. The chasing and turning are done for all of a snake's segments at once, by
// the snake's body arrays (SnakeBody), which this component joins when it takes its place in the body list.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/glm.hpp>

class Snake;

class Piece : public engine::Behaviour {
public:
    int PieceIndex = 0;  // place in the body list; the head is 0
    bool check = false;  // not read (beside the index: the two share a word)
    engine::Ref<Snake> snakeParameters;

private:
    engine::Ref<engine::GameObject> reference;  // the entry ahead

public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

private:
    float pieceDistanceOffset = kDistanceOffset;  // gap to the entry ahead, before the root's scale
    float pieceYDistanceOffset = 0.01f;           // each new segment sits this much lower than the entry ahead

public:
    engine::Ref<engine::SpriteRenderer> glow;  // not read
    engine::Ref<engine::GameObject> food;      // not read
    engine::Ref<engine::GameObject> glowPart;

public:
    static constexpr float kDistanceOffset = 2.5f;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Binds the segment to its snake at this place of the body list and puts it one gap behind the entry ahead.
    void InitializePiece(int index, Snake& parameters);
    void scalePiece();
    void foodInstantiate();

private:
    friend class SnakeBody;  // moves the segment, and shows its glow, once per frame
    void glowControl();
    float gap() const;
};
