#include "engine/core/Time.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace engine {

Time::Time() : wallStart_(std::chrono::steady_clock::now()) {}

std::int64_t Time::readWallMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - wallStart_).count();
}

void Time::beginFrame() {
    ++frame_;
    double frameTime;
    if (fixedFrameTime_) {
        frameTime = *fixedFrameTime_;
        wallNow_ += frameTime;
        lastStepMicros_ = 0;
    } else {
        // The step is kept as a whole number of microseconds and the clock as their sum: the same steps give
        // the same times to the last bit, however they are fed.
        // Measured to a tenth of a millisecond (what is left over counts in the next frame): finer than any
        // frame needs, and a recording of the steps stays small.
        const std::int64_t measured = std::max<std::int64_t>(0, readWallMicros() - wallMicros_);
        const std::int64_t step = fedStepMicros_ ? *fedStepMicros_ : measured - measured % kMeasuredStepMicros;
        fedStepMicros_.reset();
        wallMicros_ += step;
        lastStepMicros_ = step;
        wallNow_ = static_cast<double>(wallMicros_) * 1e-6;
        frameTime = frame_ == 1 ? 0.0 : wallNow_ - wallLastFrame_;
    }
    wallLastFrame_ = wallNow_;
    unscaledDeltaTime_ = std::clamp(frameTime, 0.0, kMaxFrameTime);
    deltaTime_ = holds_ > 0 ? 0.0 : unscaledDeltaTime_ * timeScale_;
    gameTime_ += deltaTime_;
    physicsAccumulator_ += deltaTime_;
}

Time::State Time::state() const {
    return {wallMicros_,         wallNow_, wallLastFrame_, gameTime_, sceneStart_, timeScale_,
            physicsAccumulator_, frame_,   holds_};
}

void Time::restore(const State& s) {
    wallMicros_ = s.wallMicros;
    wallNow_ = s.wallNow;
    wallLastFrame_ = s.wallLastFrame;
    gameTime_ = s.gameTime;
    sceneStart_ = s.sceneStart;
    timeScale_ = s.timeScale;
    physicsAccumulator_ = s.physicsAccumulator;
    frame_ = s.frame;
    holds_ = s.holds;
    // Measured frames go on from the restored reading.
    wallStart_ = std::chrono::steady_clock::now() - std::chrono::microseconds(wallMicros_);
}

void Time::forgetWallTimeSinceLastFrame() {
    wallStart_ = std::chrono::steady_clock::now() - std::chrono::microseconds(wallMicros_ + lastStepMicros_);
}

void Time::releaseGameTime() {
    if (!COIL_VERIFY(holds_ > 0, "game time released without a hold; pair each releaseGameTime with a holdGameTime")) {
        return;
    }
    --holds_;
}

int Time::takePhysicsSteps() {
    // A tiny tolerance so that 50 fixed frames of 0.02 s give exactly 50 steps despite rounding.
    constexpr double kTolerance = 1e-9;
    int steps = static_cast<int>((physicsAccumulator_ + kTolerance) / kFixedDeltaTime);
    physicsAccumulator_ -= steps * kFixedDeltaTime;
    if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;
    if (steps > kMaxPhysicsStepsPerFrame) steps = kMaxPhysicsStepsPerFrame;  // a long hitch is not caught up
    return steps;
}

}  // namespace engine
