#include "engine/core/Time.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace engine {

Time::Time() : wallStart_(std::chrono::steady_clock::now()) {}

std::int64_t Time::readWallMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - wallStart_).count();
}

void Time::beginFrame() {
    ++state_.frame;
    double frameTime;
    if (fixedFrameTime_) {
        frameTime = *fixedFrameTime_;
        state_.wallNow += frameTime;
        lastStepMicros_ = 0;
    } else {
        // The step is kept as a whole number of microseconds and the clock as their sum: the same steps give
        // the same times to the last bit, however they are fed.
        // Measured to a tenth of a millisecond (what is left over counts in the next frame): finer than any
        // frame needs, and a recording of the steps stays small.
        const std::int64_t measured = std::max<std::int64_t>(0, readWallMicros() - state_.wallMicros);
        const std::int64_t step = fedStepMicros_ ? *fedStepMicros_ : measured - measured % kMeasuredStepMicros;
        fedStepMicros_.reset();
        state_.wallMicros += step;
        lastStepMicros_ = step;
        state_.wallNow = static_cast<double>(state_.wallMicros) * 1e-6;
        frameTime = state_.frame == 1 ? 0.0 : state_.wallNow - state_.wallLastFrame;
    }
    state_.wallLastFrame = state_.wallNow;
    unscaledDeltaTime_ = std::clamp(frameTime, 0.0, kMaxFrameTime);
    deltaTime_ = state_.holds > 0 ? 0.0 : unscaledDeltaTime_ * state_.timeScale;
    state_.gameTime += deltaTime_;
    state_.physicsAccumulator += deltaTime_;
}

void Time::restore(const State& s) {
    state_ = s;
    // Measured frames go on from the restored reading.
    wallStart_ = std::chrono::steady_clock::now() - std::chrono::microseconds(state_.wallMicros);
}

void Time::forgetWallTimeSinceLastFrame() {
    wallStart_ = std::chrono::steady_clock::now() - std::chrono::microseconds(state_.wallMicros + lastStepMicros_);
}

void Time::releaseGameTime() {
    if (!COIL_VERIFY(state_.holds > 0,
                     "game time released without a hold; pair each releaseGameTime with a holdGameTime")) {
        return;
    }
    --state_.holds;
}

int Time::takePhysicsSteps() {
    // A tiny tolerance so that 50 fixed frames of 0.02 s give exactly 50 steps despite rounding.
    constexpr double kTolerance = 1e-9;
    int steps = static_cast<int>((state_.physicsAccumulator + kTolerance) / kFixedDeltaTime);
    state_.physicsAccumulator -= steps * kFixedDeltaTime;
    if (state_.physicsAccumulator < 0.0) state_.physicsAccumulator = 0.0;
    if (steps > kMaxPhysicsStepsPerFrame) steps = kMaxPhysicsStepsPerFrame;  // a long hitch is not caught up
    return steps;
}

}  // namespace engine
