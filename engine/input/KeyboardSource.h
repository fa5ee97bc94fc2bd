#pragma once
// The keyboard by scancode, so a French or German layout steers with the same physical keys.
//
// Steering keys come from InputSettings::keys ("up", "down", "left", "right", "sprint"); opposite keys held
// together cancel out. The UI and pause keys are fixed: arrows, Tab (Shift+Tab backwards) and Enter navigate
// ("UiUp", "UiDown", "UiLeft", "UiRight", "UiSubmit"), Escape is "UiCancel", Escape or P is "Pause".
//
// State comes only from key events, never from SDL_GetKeyboardState, so tests feed synthetic events without a
// window. A key pressed and released between two frames still counts as held for one frame.
#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/input/SdlEventSink.h"

#include <SDL_scancode.h>

#include <bitset>
#include <vector>

namespace engine {

class KeyboardSource : public InputSource, public SdlEventSink {
public:
    KeyboardSource() { setKeyMap(InputSettings{}); }

    // Takes the steering keys of the settings; unknown action names are ignored.
    void setKeyMap(const InputSettings& settings);

    void handleEvent(const SDL_Event& event) override;
    // Writes "Horizontal", "Vertical", the UI buttons and "Pause"; the sprint key is read through sprintHeld()
    // because sprint may be a toggle across devices. Ends the frame's taps.
    void sample(Input& input) override;
    // Whether a sprint key was down (or tapped) in the last sample.
    bool sprintHeld() const { return sprintHeld_; }

    bool isHeld(SDL_Scancode key) const;
    // Lets go of every key: a key released while the window was not focused never sends its release.
    void releaseAll();

private:
    bool anyHeld(const std::vector<SDL_Scancode>& keys) const;
    static bool valid(SDL_Scancode key) { return static_cast<int>(key) >= 0 && key < SDL_NUM_SCANCODES; }

    std::bitset<SDL_NUM_SCANCODES> held_;
    std::bitset<SDL_NUM_SCANCODES> tapped_;   // went down since the last sample
    std::bitset<SDL_NUM_SCANCODES> chorded_;  // went down with Alt, Ctrl or GUI: Alt+Enter is no UI submit
    bool tabBackward_ = false;
    bool sprintHeld_ = false;
    std::vector<SDL_Scancode> up_, down_, left_, right_, sprint_;
};

}  // namespace engine
