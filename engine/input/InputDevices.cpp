/*
 * Routes each SDL event to the keyboard, the controllers and the pointer tracker, and merges their
 * results once per frame. Pointer presses go to mouse sprint or to the on-screen widgets,
 * depending on the mode, while moves and releases reach the widgets in any mode. Sprint is
 * gathered from all devices first and passes through one toggle, which yields the "Jump" button.
 */
#include "engine/input/InputDevices.h"

#include "engine/input/JoystickWidget.h"
#include "engine/input/SprintButtonWidget.h"

#include <SDL_events.h>

namespace engine {

using Mode = InputSettings::Mode;

void InputDevices::setSettings(const InputSettings& settings) {
    settings_ = settings;
    keyboard_.setKeyMap(settings_);
    // Whatever the old mode was pressing is let go, so no sprint or drag outlives a mode change.
    for (JoystickWidget* joystick : joysticks_) joystick->releaseAll();
    for (SprintButtonWidget* button : sprintButtons_) button->releaseAll();
    mouseSprint_ = mouseSprintTapped_ = false;
    // The toggle's state goes as well, so a sprint switched on under the old settings does not
    // carry over.
    sprint_.reset();
}

void InputDevices::handleEvent(const SDL_Event& event) {
    keyboard_.handleEvent(event);
    controllers_.handleEvent(event);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Once focus is lost the release events may never arrive, so each pointer let go by the
        // tracker is released here by hand.
        for (PointerId id : pointers_.releaseAll()) releasePointer(id);
        return;
    }
    if (auto pointer = pointers_.translate(event)) pointerEvent(*pointer);
}

void InputDevices::pointerEvent(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Press:
            if (overUi(event.position)) return;
            if (settings_.mode == Mode::Mouse) {
                // Touch pointers do not sprint in this mode. The second flag keeps a click that is
                // released before the next sample.
                if (event.id == kMousePointer) mouseSprint_ = mouseSprintTapped_ = true;
                return;
            }
            if (settings_.mode != Mode::TouchJoystick) return;
            // Sprint buttons are asked before joysticks, since a floating joystick could otherwise
            // take a press meant for a button.
            for (SprintButtonWidget* button : sprintButtons_) {
                if (button->press(event.id, event.position)) return;
            }
            // Fixed joysticks first: a press inside a fixed ring should not make a floating one jump there.
            for (bool floatingPass : {false, true}) {
                for (JoystickWidget* joystick : joysticks_) {
                    if (joystick->floating == floatingPass && joystick->press(event.id, event.position)) return;
                }
            }
            return;
        case PointerEvent::Kind::Move:
            // Each joystick ignores pointers it did not take, so the move can be offered to all.
            for (JoystickWidget* joystick : joysticks_) joystick->drag(event.id, event.position);
            return;
        case PointerEvent::Kind::Release: releasePointer(event.id); return;
    }
}

// Checks neither mode nor UI: a pointer that went down outside the UI must be let go even when it
// comes up over it.
void InputDevices::releasePointer(PointerId id) {
    if (id == kMousePointer) mouseSprint_ = false;
    for (JoystickWidget* joystick : joysticks_) joystick->release(id);
    for (SprintButtonWidget* button : sprintButtons_) button->release(id);
}

void InputDevices::sample(Input& input) {
    pointers_.sample(input);
    keyboard_.sample(input);
    controllers_.sample(input);
    bool sprint = keyboard_.sprintHeld() || controllers_.sprintHeld();

    switch (settings_.mode) {
        case Mode::Mouse:
            if (auto cursor = pointers_.mousePosition()) {
                // Keyboard and controllers have already written, so the mouse wins an axis only
                // with a stronger push; a key at full 1 is never overridden.
                const glm::vec2 steer = mouseSteering_.axes(*cursor, pointers_.pixelSize());
                input.setAxis("Horizontal", steer.x);
                input.setAxis("Vertical", steer.y);
            }
            sprint = sprint || mouseSprint_ || mouseSprintTapped_;
            break;
        case Mode::TouchJoystick:
            for (JoystickWidget* joystick : joysticks_) {
                if (!joystick->isActiveAndEnabled()) continue;
                const glm::vec2 axes = joystick->axes();
                input.setAxis("Horizontal", axes.x);
                input.setAxis("Vertical", axes.y);
            }
            for (SprintButtonWidget* button : sprintButtons_) {
                // Every button is sampled, so each one's tap is consumed in this frame.
                if (button->isActiveAndEnabled() && button->sampleHeld()) sprint = true;
            }
            break;
        case Mode::Keyboard:
        case Mode::Controller: break;
    }
    // Cleared in every mode, after the switch has read it, so a click counts for one sample only.
    mouseSprintTapped_ = false;
    // Called once per frame with the joined state, so a second device pressed during a sprint is
    // not seen as a new press.
    input.setButton("Jump", sprint_.update(sprint, settings_.sprintToggle));
}

}  // namespace engine
