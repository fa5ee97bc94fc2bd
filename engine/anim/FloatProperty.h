#pragma once
// A float an animation state writes: a plain float, a setter (with a getter, if the state should start from
// the current value), or a field of a component, which is left alone once the component is removed.
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

class FloatProperty {
public:
    // The float must outlive the animator: a field of a component on the animator's own object, say.
    FloatProperty(float* target)  // NOLINT: implicit on purpose, state.animate(&camera.orthographicSize, ...)
        : set_([target](float v) { *target = v; }), get_([target] { return *target; }) {}
    FloatProperty(std::function<void(float)> set, std::function<float()> get = {})
        : set_(std::move(set)), get_(std::move(get)) {}
    // A lambda setter on its own: state.animate([&](float v) { logo.setScale(v); }, 0, 1).
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, float> && !std::is_pointer_v<F>>>
    FloatProperty(F set)  // NOLINT: implicit on purpose
        : set_(std::move(set)) {}

    template <class T>
    static FloatProperty member(T& component, float T::*field) {
        const Ref<T> ref = Ref<T>::to(component);
        return FloatProperty(
            [ref, field](float v) {
                if (ref) *ref.*field = v;
            },
            [ref, field] { return ref ? *ref.*field : 0.0f; });
    }

    void set(float value) const {
        if (set_) set_(value);
    }
    std::optional<float> get() const { return get_ ? std::optional<float>(get_()) : std::nullopt; }

private:
    std::function<void(float)> set_;
    std::function<float()> get_;
};

}  // namespace engine
