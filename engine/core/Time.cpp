#include "engine/core/Time.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Time::Time() : wallStart_(std::chrono::steady_clock::now()) {}

double Time::readWallClock() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

void Time::beginFrame() {
    ++frame_;
    double frameTime;
    if (fixedFrameTime_) {
        frameTime = *fixedFrameTime_;
        wallNow_ += frameTime;
    } else {
        wallNow_ = readWallClock();
        frameTime = frame_ == 1 ? 0.0 : wallNow_ - wallLastFrame_;
    }
    wallLastFrame_ = wallNow_;
    unscaledDeltaTime_ = std::clamp(frameTime, 0.0, kMaxFrameTime);
    deltaTime_ = holds_ > 0 ? 0.0 : unscaledDeltaTime_ * timeScale_;
    gameTime_ += deltaTime_;
    physicsAccumulator_ += deltaTime_;
}

void Time::releaseGameTime() {
    if (holds_ == 0) {
        log::error("game time released without a hold");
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
