#pragma once
// Turns the raw sprint press into the "Jump" button: held while pressed, or, as a toggle, one press starts
// sprinting and the next stops it.
namespace engine {

class SprintToggle {
public:
    bool update(bool pressed, bool toggle) {
        const bool pressedNow = pressed && !wasPressed_;
        wasPressed_ = pressed;
        if (!toggle) {
            on_ = false;  // switching back to "held" never leaves a sprint running
            return pressed;
        }
        if (pressedNow) on_ = !on_;
        return on_;
    }
    void reset() { on_ = false; }

private:
    bool wasPressed_ = false;
    bool on_ = false;
};

}  // namespace engine
