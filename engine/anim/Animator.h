#pragma once
// Named bool and float parameters and a small state machine driven by them.
//
// States animate float properties and call animation events (AnimationState). Transitions move from one state
// (or from any state) to another when all their bool conditions hold, optionally only once the state has
// played to its end. A float parameter scales playback; its name is the animator's own choice ("speed" unless
// set), and while it has never been set playback runs at speed 1.
//
// The animator is a behaviour and advances in lateUpdate, after every update, routine and scheduled call of
// the frame, so a parameter set anywhere in this frame takes effect in this frame. It runs on game time (a
// time scale of 0 holds it). Disabling or deactivating it sends it back to its entry state for the next
// enable; the parameters are kept.
//
//   auto& animator = object.addComponent<engine::Animator>();
//   animator.setSpeedParameter("Speed");
//   animator.addState("Logo", 1.0f).animate(&logoScale, 0.0f, 1.0f, engine::Ease::OutBack);
//   animator.addState("Idle", 0.0f);
//   animator.addTransition("Logo", "Idle", {}, /*afterEnd=*/true);
#include "engine/anim/AnimationState.h"
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Animator : public Behaviour {
public:
    // As a transition's source: any state but the target itself.
    static constexpr std::string_view kAnyState = "*";

    struct Condition {
        std::string parameter;
        bool value = true;
    };
    struct Transition {
        std::string from, to;
        std::vector<Condition> conditions;
        bool afterEnd = false;  // only once the source has played to its end (or a loop has come round)
    };

    void setBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool getBool(std::string_view name) const {
        auto it = bools_.find(std::string(name));
        return it != bools_.end() && it->second;
    }
    void setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float getFloat(std::string_view name) const {
        auto it = floats_.find(std::string(name));
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool hasFloat(std::string_view name) const { return floats_.contains(std::string(name)); }

    void setSpeedParameter(std::string name) { speedParameter_ = std::move(name); }
    const std::string& speedParameter() const { return speedParameter_; }
    // The speed parameter's value, 1 while unset; never below 0 (playback does not run backwards).
    float playbackSpeed() const;

    // The first state added is the entry state. Names are unique: adding a name again returns that state.
    AnimationState& addState(std::string name, float duration);
    AnimationState* findState(std::string_view name);
    void setEntryState(std::string_view name);
    // Transitions are tried in the order added; the first that may fire does, at most one per frame.
    void addTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions,
                       bool afterEnd = false);

    // Jumps to a state at once, from its start (an error line for an unknown name).
    void play(std::string_view state);
    const AnimationState* currentState() const { return current_; }
    std::string_view currentStateName() const { return current_ ? std::string_view(current_->name()) : ""; }
    // Seconds into the current state (at speed 1) and the share of its duration, for a one-shot 0..1.
    double stateTime() const { return time_; }
    double normalizedTime() const;
    // The current one-shot state has played to its end.
    bool isFinished() const { return current_ && !current_->loop && time_ + kTolerance >= current_->duration; }

    // Moves the machine on by this many seconds of game time (lateUpdate does it with the frame's time).
    void advance(float seconds);

    void lateUpdate() override;
    void onDisable() override;

private:
    void enter(AnimationState& state);
    bool mayFire(const Transition& t) const;
    // Runs the events due up to time_; false if an event moved the machine elsewhere or switched it off.
    bool fireEvents();

    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
    std::string speedParameter_ = "speed";
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Transition> transitions_;
    AnimationState* entry_ = nullptr;
    AnimationState* current_ = nullptr;
    // Times within this of an event or of the end count as reached: 0.1 s authored as a float lies a hair
    // above what six frames of 1/60 s add up to.
    static constexpr double kTolerance = 1e-6;
    double time_ = 0.0;
    std::size_t nextEvent_ = 0;
    int cycles_ = 0;             // loops completed in the current state
    std::uint64_t entries_ = 0;  // counts state entries, so an event that calls play() is noticed
};

}  // namespace engine
