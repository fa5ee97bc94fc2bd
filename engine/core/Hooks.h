#pragma once
// Which life-cycle hooks a behaviour class overrides, found at compile time so the engine only calls those.
#include <cstdint>
#include <type_traits>

namespace engine {

class Behaviour;
class TriggerVolume;

enum Hook : std::uint32_t {
    HookUpdate = 1u << 0,
    HookLateUpdate = 1u << 1,
    HookFixedUpdate = 1u << 2,
    HookTriggerEnter = 1u << 3,
    HookTriggerStay = 1u << 4,
    HookStart = 1u << 5,
};

namespace detail {
// &T::update has the type void (Behaviour::*)() exactly when no class between T and Behaviour declares update.
template <class T>
constexpr std::uint32_t overriddenHooks() {
    std::uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) hooks |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) hooks |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>) hooks |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (Behaviour::*)(TriggerVolume&)>)
        hooks |= HookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), void (Behaviour::*)(TriggerVolume&)>)
        hooks |= HookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::start), void (Behaviour::*)()>) hooks |= HookStart;
    return hooks;
}
}  // namespace detail

}  // namespace engine
