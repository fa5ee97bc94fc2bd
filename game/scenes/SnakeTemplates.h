#pragma once
// The snake templates and their designer-set values: the body segment, the player's snake and the computer-driven
// snake. The player's snake is placed in the match scene from its template; the population copies the
// computer-driven one.
//
// Sizes: a skin picture's disc spans 100 of its 128 pixels, so a segment drawn 7 units wide is a disc of
// diameter 5.5, about twice the 2.5-unit gap between segments. Following lags a little behind the nominal gap
// (about 3.7 units between segments at 50 units per second, up to 5.2 in tight turns at sprint speed), so the
// body still reads as one band.
#include "engine/core/ObjectTemplate.h"

class CoinsManager;

namespace engine {
class GameObject;
}

class SnakeTemplates {
public:
    // The player's pace is the speed the boosters restore (50), so a booster's end never changes the feel;
    // sprinting (1.8) matches the speed booster's 90.
    static constexpr float kPlayerSpeed = 50.0f;
    static constexpr float kPlayerSprintFactor = 1.8f;
    static constexpr float kStartThickness = 1.0f;

    static constexpr float kPictureSize = 7.0f;    // heads and segments, world units at scale 1
    static constexpr float kSegmentRadius = 2.0f;  // a little inside the picture, so grazing contacts don't kill
    static constexpr float kHeadRadius = 2.0f;
    static constexpr float kEaterRadius = 3.5f;  // reaches a little ahead of the head
    static constexpr float kEaterReach = 1.5f;
    static constexpr float kGlowSize = 10.0f;
    static constexpr float kFlameSize = 6.0f;
    // The sprint's light along the body: 64 lights 19 units wide spread evenly from head to tail.
    static constexpr int kSprintLights = 64;
    static constexpr float kSprintLightSize = 19.0f;
    static constexpr float kIconSize = 3.0f;

    // Computer-driven snakes move a little slower than the player (50), so he can overtake and cut across them,
    // and never sprint.
    static constexpr float kComputerSpeed = 45.0f;
    // The brain's sensing volume reaches 22 units ahead of the head and 6 behind: what lies ahead is what a
    // snake must turn from or toward; its own neck (a segment every 3.7 units) stays mostly out of it. At 45
    // units per second that leaves about half a second to turn away from a body ahead, enough at the head's
    // turning rate for most meetings but not for a body cut across at close range.
    static constexpr float kSensorRadius = 14.0f;
    static constexpr float kSensorReach = 8.0f;
    // The magnet pulls food from 35 units around the player's head: most of the view's height (100 units).
    static constexpr float kMagnetRadius = 35.0f;

    // Drawing: food and the ground are on layer 0, under every snake; the computer-driven snakes on layer 1 and
    // the player's over them where they cross; the pops and flashes over everything. Within a snake the head is
    // the highest point and each segment a little lower than the one ahead, so the head covers the neck.
    static constexpr int kRivalLayer = 1;
    static constexpr int kPlayerLayer = 2;
    static constexpr int kEffectLayer = 3;
    static constexpr int kBodyOrder = 0;
    static constexpr int kHeadOrder = 2;

    // A meal's pop: a ring from 3 to 11 units in a quarter second. A death's flash: a light from 8 to 46 units,
    // fading in 0.45 s, seen from across the view.
    static constexpr float kPopStartSize = 3.0f;
    static constexpr float kPopEndSize = 11.0f;
    static constexpr float kPopAlpha = 0.85f;
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kFlashStartSize = 8.0f;
    static constexpr float kFlashEndSize = 46.0f;
    static constexpr float kFlashAlpha = 0.95f;
    static constexpr float kFlashSeconds = 0.45f;
    static constexpr float kRivalDeathVolume = 0.45f;

    // One body segment: tag "Snake", a trigger volume, the skin picture and a glow picture (hidden); player
    // chooses the player's drawing order.
    static engine::ObjectTemplate segment(bool player = false);

    // The player's snake: root with Snake, head with SnakeHead and its "Snake"-tagged trigger, the eating volume
    // tagged "snakeHead", the sprint flame, the defender and magnet icons and the two sounds. coins is the shared
    // progress record.
    static engine::ObjectTemplate playerSnake(CoinsManager* coins);

    // A computer-driven snake: the shared parts, and the steering brain with its sensing volume on an object of
    // its own that follows the head. The template lies at the origin (height 0): the brain's writers copy the
    // brain's own height into the heading.
    static engine::ObjectTemplate computerSnake(CoinsManager* coins);

    // The parts every snake shares, built on root; player chooses the player's head and sprint values.
    static void buildSnake(engine::GameObject& root, bool player, CoinsManager* coins);
};
