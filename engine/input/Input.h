#pragma once
// What the player asks for this frame: the axes "Horizontal" and "Vertical" (−1 to 1), buttons such as "Jump",
// and the pointer. Double-buffered: beginFrame() keeps last frame's buttons so "pressed this frame" is the edge.
// Sources (keyboard, joystick widget, controllers, a script) write into it after beginFrame.
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Input;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Writes this frame's axes, buttons and pointer into the input.
    virtual void sample(Input& input) = 0;
};

// Axes are kept on a grid of 1/4096 (finer than a hand can steer) and the pointer on one of 1/16 pixel, so that a
// recorded run can give the game the very same values again, in few bytes.
class Input {
public:
    static constexpr float kAxisSteps = 4096.0f;
    static constexpr float kPointerSteps = 16.0f;

    float getAxis(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    bool pointerDownThisFrame() const { return pointerDown_ && !pointerWasDown_; }
    bool pointerHeld() const { return pointerDown_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool held);
    void setPointer(bool down, glm::vec2 positionInPixels);

    // This frame's axes and buttons as the game sees them (a recorder's look; in no particular order).
    template <class F>
    void visitAxes(F&& f) const {
        for (const auto& [name, value] : axes_) f(name, value);
    }
    template <class F>
    void visitButtons(F&& f) const {
        for (const auto& [name, b] : buttons_) f(name, b.held);
    }

    // Sources added here are sampled every frame in the order they were added; the caller keeps them alive.
    void addSource(InputSource& source);
    void removeSource(InputSource& source);

    // Called by the engine's frame: remember last frame, clear this frame's axes, then sample the sources.
    void beginFrame();

private:
    struct Button {
        bool held = false;
        bool wasHeld = false;
    };
    std::unordered_map<std::string, float> axes_;
    std::unordered_map<std::string, Button> buttons_;
    std::vector<InputSource*> sources_;
    glm::vec2 pointerPosition_{0.0f};
    bool pointerDown_ = false;
    bool pointerWasDown_ = false;
};

}  // namespace engine
