#pragma once
// One state of an Animator: a clip of `duration` seconds (at speed 1) that moves float properties along eased
// curves and calls animation events at set times, once or looping.
//
//   AnimationState& opening = animator.addState("Opening", 4.0f);
//   opening.animate(&camera.orthographicSize, 120.0f, 57.0f, Ease::InOutCubic)
//          .addEvent(4.0f, cameraManager, &CameraManager::animeBoolState);
#include "engine/anim/Ease.h"
#include "engine/anim/FloatProperty.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationState {
public:
    struct Track {
        FloatProperty property;
        float from = 0.0f, to = 0.0f;
        Ease curve = Ease::Linear;
        float start = 0.0f;
        float end = -1.0f;                // below 0: the state's end
        bool fromCurrent = false;         // start from the property's value when the track begins (needs a getter)
        std::function<float()> target{};  // when set, the end value is asked for when the track begins
        // Playback, per cycle:
        bool begun = false, done = false;
        float startValue = 0.0f;
    };
    struct Event {
        float time = 0.0f;
        // Shared so that the animator can hold on to a handler while it runs (the handler may add events to
        // this state and so move the list) without copying the callable, which would allocate every time.
        std::shared_ptr<const std::function<void()>> call;
    };

    AnimationState(std::string name, float duration)
        : duration(duration < 0.0f ? 0.0f : duration), name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    float duration;
    bool loop = false;
    float speed = 1.0f;  // times the animator's speed parameter

    // Moves the property from `from` to `to` between `start` and `end` seconds of the state (the whole state by
    // default). Outside its span a track leaves the property alone, so tracks in a row can share one.
    AnimationState& animate(FloatProperty property, float from, float to, Ease curve = Ease::Linear, float start = 0.0f,
                            float end = -1.0f);
    // The same, starting from whatever value the property has when the track begins.
    AnimationState& animateFromCurrent(FloatProperty property, float to, Ease curve = Ease::Linear, float start = 0.0f,
                                       float end = -1.0f);
    // The same, toward an end value asked for when the track begins (a size that depends on the moment).
    AnimationState& animateFromCurrentTo(FloatProperty property, std::function<float()> to, Ease curve = Ease::Linear,
                                         float start = 0.0f, float end = -1.0f);
    AnimationState& addEvent(float time, std::function<void()> call);
    // Calls a method of a component at that time; once the component is removed, the event does nothing.
    template <class T>
    AnimationState& addEvent(float time, T& component, void (T::*method)()) {
        const Ref<T> ref = Ref<T>::to(component);
        return addEvent(time, [ref, method] {
            if (ref) (*ref.*method)();
        });
    }
    AnimationState& setLoop(bool looping) {
        loop = looping;
        return *this;
    }

    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<Event>& events() const { return events_; }

private:
    friend class Animator;
    // Playback, driven by the animator.
    void beginCycle();
    void applyTracks(float time);

    std::string name_;
    std::vector<Track> tracks_;
    std::vector<Event> events_;  // kept in time order
};

}  // namespace engine
