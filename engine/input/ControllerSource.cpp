/*
 * Turns SDL game-controller events into named axes and buttons. Events only update the stored
 * state of their pad, or mark the device list dirty; opening and closing of pads waits for
 * sample(), which rebuilds the list first and then writes every pad into the same input. A press
 * between two samples is remembered as a tap, so a quick one still counts. The pad that last gave
 * real input is tracked, and losing it raises an event and sets a flag that stays until taken.
 */
#include "engine/input/ControllerSource.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// The pad arrays are indexed directly with SDL's enumerators, so their sizes must cover them.
static_assert(SDL_CONTROLLER_AXIS_MAX == 6 && SDL_CONTROLLER_BUTTON_MAX == 21, "pad arrays follow SDL's counts");

namespace {
// The button block: which pad button feeds which named button.
struct ButtonMapping {
    SDL_GameControllerButton button;
    const char* name;
};
constexpr ButtonMapping kButtonMap[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "UiUp"},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "UiDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "UiLeft"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "UiRight"},
    {SDL_CONTROLLER_BUTTON_A, "UiSubmit"},       {SDL_CONTROLLER_BUTTON_B, "UiCancel"},
    {SDL_CONTROLLER_BUTTON_START, "Pause"},
};
}  // namespace

ControllerSource::~ControllerSource() {
    for (auto& [id, pad] : pads_) {
        // SDL may already have been shut down, and a handle must not be closed after that. Handles
        // go before the subsystem is released below.
        if (pad.handle && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(pad.handle);
    }
    if (devicesEnabled_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The dead zone works on the length of the vector, so direction is kept. With x = 19660, y = 0 and
// a dead zone of 0.2, the length is about 0.6 and scales to (0.6 - 0.2) / 0.8 = 0.5. A full
// diagonal has length 1.41, is capped at 1 and gives about 0.71 on each axis.
glm::vec2 ControllerSource::stickToAxes(std::int16_t x, std::int16_t y, float deadZone) {
    // -32768 is one step further than 32767; both ends read as full travel.
    const glm::vec2 raw(std::max(-1.0f, x / 32767.0f), std::max(-1.0f, -(y / 32767.0f)));
    const float length = glm::length(raw);
    if (length <= deadZone || length == 0.0f) return glm::vec2(0.0f);
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return raw / length * scaled;
}

// The threshold itself counts as pressed: at 0.5, a value of 16384 passes and 16383 does not.
bool ControllerSource::triggerPressed(std::int16_t value, float threshold) { return value / 32767.0f >= threshold; }

bool ControllerSource::enableDevices() {
    if (devicesEnabled_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::error("game controllers are not available: {}", SDL_GetError());
        return false;
    }
    devicesEnabled_ = true;
    // An earlier sample may have cleared the mark while devices were off, so pads already plugged
    // in would otherwise go unnoticed.
    dirty_ = true;
    return true;
}

void ControllerSource::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: dirty_ = true; return;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal SDL gives the instance id, the key of pads_; on arrival it gives only a
            // device index, so that case stores nothing and the rebuild lists the devices.
            removed_.push_back(event.cdevice.which);
            dirty_ = true;
            return;
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis >= kAxes) return;
            // An unknown id creates a pad without a handle here, which a later rebuild may open.
            Pad& pad = pads_[event.caxis.which];
            pad.axes[event.caxis.axis] = event.caxis.value;
            noteActivity(event.caxis.which, pad);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (event.cbutton.button >= kButtons) return;
            Pad& pad = pads_[event.cbutton.which];
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            pad.held[event.cbutton.button] = down;
            if (down) {
                // Stays set after the button comes up, until sample() has read it.
                pad.tapped[event.cbutton.button] = true;
                inUse_ = event.cbutton.which;
            }
            return;
        }
        default: return;
    }
}

// Only a push beyond the dead zone or threshold claims the pad, so a drifting stick on an idle pad
// cannot take over as the one in use.
void ControllerSource::noteActivity(InstanceId id, const Pad& pad) {
    const bool stick = stickToAxes(pad.axes[SDL_CONTROLLER_AXIS_LEFTX], pad.axes[SDL_CONTROLLER_AXIS_LEFTY]) !=
                       glm::vec2(0.0f);
    if (stick || triggerPressed(pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT])) inUse_ = id;
}

void ControllerSource::rebuildDevices() {
    dirty_ = false;
    for (InstanceId id : removed_) {
        auto it = pads_.find(id);
        // An id that was never known, or is queued twice, is skipped.
        if (it == pads_.end()) continue;
        if (it->second.handle) SDL_GameControllerClose(it->second.handle);
        log::info("game controller unplugged: {}", it->second.name.empty() ? "unnamed" : it->second.name);
        pads_.erase(it);
        if (inUse_ == id) {
            // The pad is erased and the id cleared before the event is raised, so handlers see the
            // state without it.
            inUse_.reset();
            inUseUnplugged_ = true;
            controllerInUseUnplugged();
        }
    }
    removed_.clear();
    // Removals above are handled even without devices, so pads known only from events can go away
    // too.
    if (!devicesEnabled_) return;
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        if (!SDL_IsGameController(index)) continue;
        const InstanceId id = SDL_JoystickGetDeviceInstanceID(index);
        if (id < 0) continue;
        Pad& pad = pads_[id];
        // Already open, so its state and handle are kept; this makes repeated rebuilds harmless.
        if (pad.handle) continue;
        pad.handle = SDL_GameControllerOpen(index);
        if (!pad.handle) {
            log::error("cannot open game controller {}: {}", index, SDL_GetError());
            pads_.erase(id);
            continue;
        }
        const char* name = SDL_GameControllerName(pad.handle);
        pad.name = name ? name : "";
        log::info("game controller connected: {}", pad.name.empty() ? "unnamed" : pad.name);
    }
}

void ControllerSource::sample(Input& input) {
    if (dirty_) rebuildDevices();
    sprintHeld_ = false;
    for (auto& [id, pad] : pads_) {
        const glm::vec2 stick = stickToAxes(pad.axes[SDL_CONTROLLER_AXIS_LEFTX], pad.axes[SDL_CONTROLLER_AXIS_LEFTY]);
        // Pads do not overwrite each other: Input keeps the strongest push and joins the buttons.
        input.setAxis("Horizontal", stick.x);
        input.setAxis("Vertical", stick.y);
        for (const ButtonMapping& m : kButtonMap) input.setButton(m.name, pressed(pad, m.button));
        sprintHeld_ = sprintHeld_ || pressed(pad, SDL_CONTROLLER_BUTTON_A) ||
                      triggerPressed(pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
        pad.tapped.fill(false);
    }
}

}  // namespace engine
