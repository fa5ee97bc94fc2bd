#pragma once
// The player's devices, chosen and combined after the settings file: keyboard, game controllers, the mouse
// and the on-screen joystick and sprint button. The engine owns one and samples it every frame (frame step 2);
// the window layer hands it every SDL event:
//
//   while (SDL_PollEvent(&e)) { ui.handleEvent(e); engine.inputDevices().handleEvent(e); }
//
// Keyboard and controllers steer in every mode: they write nothing while untouched. The mode decides what
// the pointer does: Mouse steers from the screen's middle towards the cursor and sprints with the left
// button; TouchJoystick hands presses to the joystick and sprint-button widgets; Keyboard and Controller
// leave the pointer to the UI. A press that starts over the UI (setUiHitTest) never steers or sprints.
// Sprint from any device becomes the button "Jump", held or as a toggle (InputSettings::sprintToggle).
#include "engine/core/Event.h"
#include "engine/input/ControllerSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/input/KeyboardSource.h"
#include "engine/input/MouseSteering.h"
#include "engine/input/PointerTracker.h"
#include "engine/input/SdlEventSink.h"
#include "engine/input/SprintToggle.h"

#include <functional>
#include <vector>

namespace engine {

class JoystickWidget;
class SprintButtonWidget;

class InputDevices : public InputSource, public SdlEventSink {
public:
    void setSettings(const InputSettings& settings);
    const InputSettings& settings() const { return settings_; }
    // The window's size and the renderer's output size (they differ on high-DPI screens); pixels are the
    // renderer's. Called at start and whenever the window changes size.
    void setScreen(glm::vec2 windowSize, glm::vec2 pixelSize) { pointers_.setScreen(windowSize, pixelSize); }
    // Tells whether a pixel lies on an interactive UI control; presses there belong to the UI alone.
    void setUiHitTest(std::function<bool(glm::vec2)> overUi) { overUi_ = std::move(overUi); }
    // Opens real game controllers (window builds). Headless runs and tests go without.
    bool enableControllers() { return controllers_.enableDevices(); }

    void handleEvent(const SDL_Event& event) override;
    void sample(Input& input) override;

    // Raised in frame step 2 when the controller that gave the last input is unplugged: the game pauses.
    Event<>& controllerInUseUnplugged() { return controllers_.controllerInUseUnplugged; }
    // The same, as a flag that stays set until taken.
    bool takeControllerInUseUnplugged() { return controllers_.takeInUseUnplugged(); }

    KeyboardSource& keyboard() { return keyboard_; }
    ControllerSource& controllers() { return controllers_; }
    PointerTracker& pointers() { return pointers_; }
    MouseSteering& mouseSteering() { return mouseSteering_; }

    // --- called by the widgets as they join and leave their objects ---
    void add(JoystickWidget& joystick) { joysticks_.push_back(&joystick); }
    void remove(JoystickWidget& joystick) { std::erase(joysticks_, &joystick); }
    void add(SprintButtonWidget& button) { sprintButtons_.push_back(&button); }
    void remove(SprintButtonWidget& button) { std::erase(sprintButtons_, &button); }

private:
    void pointerEvent(const PointerEvent& event);
    void releasePointer(PointerId id);
    bool overUi(glm::vec2 position) const { return overUi_ && overUi_(position); }

    InputSettings settings_;
    KeyboardSource keyboard_;
    ControllerSource controllers_;
    PointerTracker pointers_;
    MouseSteering mouseSteering_;
    SprintToggle sprint_;
    std::function<bool(glm::vec2)> overUi_;
    std::vector<JoystickWidget*> joysticks_;
    std::vector<SprintButtonWidget*> sprintButtons_;
    bool mouseSprint_ = false;        // the left button went down outside the UI and is still held
    bool mouseSprintTapped_ = false;  // ... or went down since the last sample
};

}  // namespace engine
