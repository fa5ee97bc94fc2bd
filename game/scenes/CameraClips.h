#pragma once
// The match camera's animations, on the camera's animator (parameters "startState", "boosterEffect",
// "zoomOutBooster"):
// - "Opening" (entry): the view opens from close on the head to the playing size 57 over 2.5 s; at its end the
//   animation events set the size (orthoSizeSet), hand the zoom to the code (animeBoolState) and clear
//   "startState" (AnimatorBool), which moves on to "Follow".
// - "Follow": nothing animated; the camera manager sets the size from the snake's thickness as it eats.
// - "BoosterZoom": a meal while sprinting widens the view to 72; when "boosterEffect" clears, "BoosterReturn"
//   brings it back to the code zoom's size for the snake's thickness (57 at the least) and hands the zoom to the
//   code again.
// - "ZoomOutBooster": the zoom-out booster widens the view to 85; its end event (zoomOutReverse) clears both
//   booster parameters 5 s later, and "BoosterReturn" follows.
// The boosters wait for the opening to finish.
namespace engine {
class GameObject;
}

class CameraClips {
public:
    static constexpr float kOpeningFrom = 30.0f;
    static constexpr float kOpeningSeconds = 2.5f;
    static constexpr float kPlayingSize = 57.0f;
    static constexpr float kSprintSize = 72.0f;
    static constexpr float kZoomOutSize = 85.0f;

    // Adds the states to the animator on a camera made by CameraSetup.
    static void add(engine::GameObject& camera);
};
