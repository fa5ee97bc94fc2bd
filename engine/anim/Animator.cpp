/*
 * Advances a state machine over game time: each advance() enters the entry state if nothing is
 * playing, takes at most one transition, then moves the clock, writes the tracks and runs the
 * events that came due. Entering a state resets the clock, event index and loop count together and
 * raises entries_, which the later steps compare to notice that a handler moved the machine.
 * Values are written before events of the same moment, so a handler sees the properties already in
 * place.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
// A frame can carry a short loop round many times; beyond this many the rest of the frame is dropped.
constexpr int kMaxLoopsPerAdvance = 1000;
}  // namespace

float Animator::playbackSpeed() const {
    auto it = floats_.find(speedParameter_);
    return it == floats_.end() ? 1.0f : std::max(0.0f, it->second);
}

AnimationState& Animator::addState(std::string name, float duration) {
    // A repeated name keeps the state's first duration; the one passed here is ignored.
    if (AnimationState* existing = findState(name)) return *existing;
    states_.push_back(std::make_unique<AnimationState>(std::move(name), duration));
    if (!entry_) entry_ = states_.back().get();
    return *states_.back();
}

AnimationState* Animator::findState(std::string_view name) {
    for (auto& s : states_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

void Animator::setEntryState(std::string_view name) {
    if (AnimationState* s = findState(name)) {
        entry_ = s;
    } else {
        log::error("animator on {} has no state \"{}\" to start in", gameObject().name(), name);
    }
}

void Animator::addTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions,
                             bool afterEnd) {
    if ((from != kAnyState && !findState(from)) || !findState(to)) {
        log::error("animator on {}: a transition from \"{}\" to \"{}\" names a state it does not have",
                   gameObject().name(), from, to);
        return;
    }
    transitions_.push_back({std::string(from), std::string(to), std::move(conditions), afterEnd});
}

void Animator::play(std::string_view state) {
    if (AnimationState* s = findState(state)) {
        enter(*s);
    } else {
        log::error("animator on {} has no state \"{}\" to play", gameObject().name(), state);
    }
}

double Animator::normalizedTime() const {
    // A state without length has no share to divide by: a one-shot counts as 1 at once, a looping
    // one or no state as 0.
    if (!current_ || current_->duration <= 0.0f) return isFinished() ? 1.0 : 0.0;
    return time_ / current_->duration;
}

void Animator::enter(AnimationState& state) {
    current_ = &state;
    time_ = 0.0;
    nextEvent_ = 0;
    cycles_ = 0;
    ++entries_;
    state.beginCycle();
    state.applyTracks(0.0f);
}

bool Animator::mayFire(const Transition& t) const {
    const bool fromHere = t.from == kAnyState ? t.to != current_->name() : t.from == current_->name();
    if (!fromHere) return false;
    // A loop does not count as finished, so one completed cycle opens its afterEnd transitions,
    // and they stay open until a state is entered anew.
    if (t.afterEnd && !isFinished() && cycles_ == 0) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [this](const Condition& c) { return getBool(c.parameter) == c.value; });
}

bool Animator::fireEvents() {
    AnimationState* state = current_;
    const std::uint64_t entry = entries_;
    while (nextEvent_ < state->events_.size() && state->events_[nextEvent_].time <= time_ + kTolerance) {
        // Held: the handler may add events to this very state.
        const std::shared_ptr<const std::function<void()>> call = state->events_[nextEvent_++].call;
        if (*call) (*call)();
        // The counter, unlike a comparison of current_, also notices a handler that replays this
        // same state; going on would use an index enter() has reset.
        if (entries_ != entry || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::advance(float seconds) {
    if (!current_) {
        if (!entry_) return;
        enter(*entry_);
    }
    for (const Transition& t : transitions_) {
        if (mayFire(t)) {
            // Found for certain: addTransition() checked the name, and states are not removed.
            enter(*findState(t.to));
            break;
        }
    }

    AnimationState& state = *current_;
    const std::uint64_t entry = entries_;
    double remaining = std::max(0.0f, seconds) * double(playbackSpeed()) * std::max(0.0f, state.speed);
    const double duration = state.duration;
    const bool wraps = state.loop && duration > kTolerance;
    // With a duration of 1, time_ at 0.9 and 0.25 remaining, one pass spends 0.1 to finish the
    // cycle and leaves 0.15 for the next.
    for (int loops = 0; wraps && time_ + remaining + kTolerance >= duration; ++loops) {
        if (loops == kMaxLoopsPerAdvance) {
            remaining = 0.0;
            break;
        }
        // Finish the cycle (its end value and its last events), then start the next one.
        remaining = std::max(0.0, remaining - (duration - time_));
        time_ = duration;
        state.applyTracks(state.duration);
        if (!fireEvents()) return;
        time_ = 0.0;
        nextEvent_ = 0;
        ++cycles_;
        state.beginCycle();
    }
    time_ += remaining;
    // Snapped to the end so that the last values are exact and time_ stops growing.
    if (!state.loop && time_ + kTolerance >= duration) time_ = duration;
    state.applyTracks(static_cast<float>(time_));
    if (entries_ == entry) fireEvents();
}

void Animator::lateUpdate() { advance(engine().time().deltaTime()); }

void Animator::onDisable() { current_ = nullptr; }

}  // namespace engine
