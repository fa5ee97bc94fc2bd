/*
 * Plays property tracks and keeps timed events for one animation state. Tracks are added through
 * the chaining calls, beginCycle rearms them, and applyTracks writes their values for a given
 * time, fixing each start value when the track first becomes due.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>

namespace engine {

AnimationState& AnimationState::animate(FloatProperty property, float from, float to, Ease curve, float start,
                                        float end) {
    Track track{std::move(property), from, to, curve, start, end};
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationState& AnimationState::animateFromCurrent(FloatProperty property, float to, Ease curve, float start,
                                                   float end) {
    // The start also holds the end value, so a property that yields no current value stays at the
    // target throughout.
    Track track{std::move(property), to, to, curve, start, end};
    track.fromCurrent = true;
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationState& AnimationState::animateFromCurrentTo(FloatProperty property, std::function<float()> to, Ease curve,
                                                     float start, float end) {
    Track track{std::move(property), 0.0f, 0.0f, curve, start, end};
    track.fromCurrent = true;
    track.target = std::move(to);
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationState& AnimationState::addEvent(float time, std::function<void()> call) {
    // Keeps events sorted by time; upper_bound puts equal times in the order they were added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                     [](float t, const Event& e) { return t < e.time; });
    events_.insert(at, Event{time, std::make_shared<const std::function<void()>>(std::move(call))});
    return *this;
}

void AnimationState::beginCycle() {
    // Without this, finished tracks would stay skipped and start values would remain from the
    // previous cycle.
    for (Track& t : tracks_) t.begun = t.done = false;
}

void AnimationState::applyTracks(float time) {
    for (Track& t : tracks_) {
        if (t.done || time < t.start) continue;
        if (!t.begun) {
            t.begun = true;
            t.startValue = t.from;
            if (t.fromCurrent) t.startValue = t.property.get().value_or(t.from);
            // Asked once per cycle, at the track's first write.
            if (t.target) t.to = t.target();
        }
        // A negative end means the state's duration, read here on each call.
        const float end = t.end < 0.0f ? duration : t.end;
        const float span = end - t.start;
        // From 0.2 to 0.6, time 0.3 gives 0.25; an empty span counts as finished at once.
        const float progress = span > 0.0f ? (time - t.start) / span : 1.0f;
        const float k = ease(t.curve, progress);
        t.property.set(t.startValue + (t.to - t.startValue) * k);
        if (progress >= 1.0f) t.done = true;  // the last write is the end value, however far a frame jumped
    }
}

}  // namespace engine
