#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; OutBack overshoots a little on the way).
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    OutBack,  // passes the target and settles back: a logo that pops in
    Step,     // holds the start value, jumps at the end: a countdown digit
};

// t is clamped to 0..1 first.
float ease(Ease curve, float t);

}  // namespace engine
