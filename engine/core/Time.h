#pragma once
// Frame time, game time, scene time and the wall clock.
//
// Frame time is the measured wall time of the last frame, clamped to maxFrameTime, times the time scale; with a
// fixed frame time (tests, benchmarks, --fixed-dt) every frame lasts exactly that long and the wall clock is
// virtual too, advancing by the same unscaled amount per frame, so runs repeat exactly.
// Inside the physics step deltaTime() is the fixed physics step, as behaviours expect in fixedUpdate.
// Measured frames are taken in whole tenths of a millisecond, so that a recorded run can be given the very same frame
// times again (feedMeasuredStep) and play out bit for bit alike.
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr double kMaxFrameTime = 1.0 / 3.0;
    static constexpr int kMaxPhysicsStepsPerFrame = 5;
    // Waits count as over this close to their due time: 30 frames of 1/60 s must make half a second even though
    // the sum of thirty 1/60 in binary falls a hair short.
    static constexpr double kDueTolerance = 1e-9;
    static constexpr std::int64_t kMeasuredStepMicros = 100;

    Time();

    // Frame-time values, as seen by the hooks.
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? kFixedDeltaTime : deltaTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    double time() const { return state_.gameTime; }                                    // game time since start
    double timeSinceLevelLoad() const { return state_.gameTime - state_.sceneStart; }  // scene time
    double realtimeSinceStartup() const { return state_.wallNow; }                     // wall clock since start
    std::uint64_t frameCount() const { return state_.frame; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale() const { return static_cast<float>(state_.timeScale); }
    void setTimeScale(float scale) { state_.timeScale = scale < 0.0f ? 0.0f : scale; }

    // Game time stands still while something takes over the whole screen (a full-screen advertisement): frame
    // time, game time and physics stop from the next frame on, the wall clock goes on. Holds nest and leave the
    // time scale alone, so a pause that sets the scale to 0 and an advertisement never undo each other.
    void holdGameTime() { ++state_.holds; }
    void releaseGameTime();  // a release without a hold is an error line, nothing more
    bool gameTimeHeld() const { return state_.holds > 0; }

    // Frames per second the window loop aims for when it is not synced to the display (0: as fast as it can).
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    void setFixedFrameTime(std::optional<double> seconds) { fixedFrameTime_ = seconds; }
    const std::optional<double>& fixedFrameTime() const { return fixedFrameTime_; }

    // The microseconds the wall clock moved in the last measured frame (0 under a fixed frame time).
    std::int64_t lastMeasuredStep() const { return lastStepMicros_; }
    // The next frame takes this step instead of reading the wall clock (playing back a recorded run).
    void feedMeasuredStep(std::int64_t micros) { fedStepMicros_ = micros; }
    // The wall time gone by since the last frame is let go: the next measured frame lasts about as long as the
    // last one did. The game stood aside meanwhile (a recorded match was watched), and that time is no part of
    // its run: no timer, wait or advertisement counts it.
    void forgetWallTimeSinceLastFrame();

    // Everything that decides the frame times and waits from here on: taken when a match starts, given back when
    // its recording is played.
    struct State {
        std::int64_t wallMicros = 0;  // the measured wall clock's reading at the last frame
        double wallNow = 0.0;
        double wallLastFrame = 0.0;
        double gameTime = 0.0;
        double sceneStart = 0.0;
        double timeScale = 1.0;
        double physicsAccumulator = 0.0;
        std::uint64_t frame = 0;
        int holds = 0;
    };
    const State& state() const { return state_; }
    void restore(const State& state);

    // --- driven by the engine's frame ---
    void beginFrame();
    // How many physics steps are due this frame (the accumulator keeps the rest; excess beyond the cap is dropped).
    int takePhysicsSteps();
    void beginFixedStep() { inFixedStep_ = true; }
    void endFixedStep() { inFixedStep_ = false; }
    void restartSceneTime() { state_.sceneStart = state_.gameTime; }

private:
    std::int64_t readWallMicros() const;

    std::chrono::steady_clock::time_point wallStart_;
    std::optional<double> fixedFrameTime_;
    std::optional<std::int64_t> fedStepMicros_;
    State state_;
    std::int64_t lastStepMicros_ = 0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    int targetFrameRate_ = 60;
    bool inFixedStep_ = false;
};

}  // namespace engine
