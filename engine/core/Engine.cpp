#include "engine/core/Engine.h"

#include "engine/services/LocalAdvertisingService.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/Preferences.h"
#include "engine/services/SystemClock.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), clock_(std::make_unique<SystemClock>()) {
    time_.setFixedFrameTime(config_.fixedFrameTime);
    input_.addSource(inputDevices_);
}

void Engine::setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

Preferences& Engine::preferences() {
    if (!preferences_) {
        preferences_ = config_.dataFolder.empty()
                           ? Preferences::inMemory()
                           : std::make_unique<Preferences>(config_.dataFolder / "preferences.sqlite", *clock_);
    }
    return *preferences_;
}

AdvertisingService& Engine::advertising() {
    if (!advertising_) {
        // Its own random source, so that loads never shift the game's sequence.
        advertising_ = std::make_unique<LocalAdvertisingService>(time_, adOverlay_, deployment_,
                                                                 config_.seed ^ 0xAD5E'7A1Dull);
    }
    return *advertising_;
}

void Engine::setAdvertising(std::unique_ptr<AdvertisingService> service) { advertising_ = std::move(service); }

GameServices& Engine::gameServices() {
    if (!gameServices_) {
        const std::filesystem::path file = config_.dataFolder.empty() ? std::filesystem::path()
                                                                      : config_.dataFolder / "leaderboard.sqlite";
        gameServices_ = std::make_unique<LocalGameServices>(file, deployment_);
    }
    return *gameServices_;
}

void Engine::setGameServices(std::unique_ptr<GameServices> services) { gameServices_ = std::move(services); }

Engine::~Engine() {
    // Objects go first, with their removal hooks, while the subsystems they use still exist.
    world_.removeSceneObjects(true);
}

// The frame. This is the only place that states its order.
void Engine::step() {
    FrameProfileClock clock(profile_);
    {  // 1. Frame time: measured (or fixed), clamped, scaled; game and scene time advance.
        time_.beginFrame();
    }
    clock.mark(FrameProfile::Time);
    {  // 2. Input is sampled; the UI takes the pointer, the wheel and the navigation keys.
        input_.beginFrame();
        ui_.processInput(input_, time_.unscaledDeltaTime());
        toasts_.setNow(time_.realtimeSinceStartup());
        if (tap_) tap_->inputHandled();
    }
    clock.mark(FrameProfile::Input);
    {  // 3. Physics at a fixed 0.02 s of game time: fixedUpdate of every behaviour, then the trigger pass.
        const int steps = time_.takePhysicsSteps();
        for (int i = 0; i < steps; ++i) {
            world_.runStarts();  // nothing gets a physics step before its start
            time_.beginFixedStep();
            world_.runFixedUpdate();
            clock.mark(FrameProfile::FixedUpdate);
            physics_.step();
            clock.mark(FrameProfile::Triggers);
            time_.endFixedStep();
        }
    }
    {  // 4. start of behaviours that have not started, then update, in creation order; then the presses that
       //    tools asked for during the updates (so a press lands at the same point of the frame, whoever asked).
        world_.runStarts();
        world_.runUpdate();
        ui_.carryOutRequestedPresses();
        if (tap_) tap_->updatesDone();
    }
    clock.mark(FrameProfile::Update);
    {  // 5. Routines whose wait is over resume; then scheduled calls that are due run; then the platform
       //    services deliver their results and events.
        routines_.resumeDue();
        invokes_.runDue();
        if (advertising_) advertising_->update();
        if (gameServices_) gameServices_->update();
    }
    clock.mark(FrameProfile::Routines);
    {  // 6. lateUpdate.
        world_.runLateUpdate();
    }
    clock.mark(FrameProfile::LateUpdate);
    {  // 7. Render: the world through the camera, the UI, the overlays.
        if (renderer_) renderer_->render(*this);
    }
    clock.mark(FrameProfile::Render);
    {  // 8. Routines waiting for the end of the frame resume.
        routines_.resumeEndOfFrame();
    }
    clock.mark(FrameProfile::EndOfFrame);
    {  // 9. Removals; a requested scene change or an allowed activation; services commit the frame; the sounds
       //    follow their sources' state.
        if (tap_) tap_->beforeRemovals();
        world_.flushRemovals();
        scenes_.applyPendingChange();
        if (quitRequested_ && !hasQuit_) {
            world_.runApplicationQuit();
            hasQuit_ = true;
        }
        if (preferences_) {
            preferences_->commitFrame();
            // Progress that cannot be saved is something the player must know, once.
            if (std::optional<std::string> notice = preferences_->takeNotice()) toasts_.show(std::move(*notice), 2.0);
        }
        audio_.update(time_.unscaledDeltaTime());
        if (endOfFrameService) endOfFrameService();
    }
    clock.mark(FrameProfile::Removals);
    clock.endFrame();
    if (tap_) tap_->frameEnded();
}

void Engine::runFrames(int frames) {
    for (int i = 0; i < frames && !hasQuit_; ++i) step();
}

}  // namespace engine
