#pragma once
// Game controllers through SDL's game-controller mapping, plugged in and out while the game runs.
//
// Left stick: "Horizontal" and "Vertical" (up is +1) with a radial dead zone; A or the right trigger: sprint
// (read through sprintHeld(), since sprint may be a toggle across devices); d-pad: "UiUp", "UiDown",
// "UiLeft", "UiRight"; A: "UiSubmit"; B: "UiCancel"; Start: "Pause".
//
// The state of each pad comes from its events, so tests feed synthetic events for a made-up instance id and
// no device is needed. Hot-plug events only mark the device list dirty; it is rebuilt at the next sample.
// Unplugging the pad that gave the last input raises controllerInUseUnplugged (the game pauses).
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventSink.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _SDL_GameController;

namespace engine {

class ControllerSource : public InputSource, public SdlEventSink {
public:
    // Stick deflection below this share of full travel reads as centred; above it the range is rescaled so
    // the axes still reach 1.
    static constexpr float kStickDeadZone = 0.2f;
    // The right trigger sprints once pressed past this share of its travel.
    static constexpr float kTriggerThreshold = 0.5f;

    ControllerSource() = default;
    ~ControllerSource() override;
    ControllerSource(const ControllerSource&) = delete;
    ControllerSource& operator=(const ControllerSource&) = delete;

    // The mapping, as plain functions. Raw stick values run from -32768 to 32767, y pointing down.
    static glm::vec2 stickToAxes(std::int16_t x, std::int16_t y, float deadZone = kStickDeadZone);
    static bool triggerPressed(std::int16_t value, float threshold = kTriggerThreshold);

    // Starts SDL's game-controller subsystem so that real pads are opened (the window build does this; tests
    // and headless runs do not). Returns false, with an error line, if SDL refuses.
    bool enableDevices();

    void handleEvent(const SDL_Event& event) override;
    // Rebuilds the device list if hot-plug marked it dirty, then writes axes and buttons.
    void sample(Input& input) override;
    bool sprintHeld() const { return sprintHeld_; }

    std::size_t padCount() const { return pads_.size(); }
    // Raised from sample() when the pad in use goes away; also latched until taken.
    Event<> controllerInUseUnplugged;
    bool takeInUseUnplugged() { return std::exchange(inUseUnplugged_, false); }

private:
    static constexpr int kAxes = 6;      // SDL_CONTROLLER_AXIS_MAX
    static constexpr int kButtons = 21;  // SDL_CONTROLLER_BUTTON_MAX
    struct Pad {
        std::array<std::int16_t, kAxes> axes{};
        std::array<bool, kButtons> held{};
        std::array<bool, kButtons> tapped{};    // went down since the last sample
        _SDL_GameController* handle = nullptr;  // none for pads known only from (synthetic) events
        std::string name;
    };
    using InstanceId = std::int32_t;

    void rebuildDevices();
    void noteActivity(InstanceId id, const Pad& pad);
    bool pressed(const Pad& pad, int button) const { return pad.held[button] || pad.tapped[button]; }

    std::map<InstanceId, Pad> pads_;
    std::vector<InstanceId> removed_;
    std::optional<InstanceId> inUse_;
    bool dirty_ = true;
    bool devicesEnabled_ = false;
    bool inUseUnplugged_ = false;
    bool sprintHeld_ = false;
};

}  // namespace engine
