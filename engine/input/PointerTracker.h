#pragma once
// The mouse and the fingers on a touch screen, in renderer pixels (y grows downwards, as on screen).
//
// Mouse positions arrive in window coordinates and fingers in 0..1 of the window; setScreen() gives the
// window's size and the renderer's output size so both become pixels on high-DPI screens too. The primary
// pointer is the left mouse button or the first finger down; it feeds Input's pointer. A press and release
// between two frames still reads as down for one frame.
#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;

namespace engine {

using PointerId = std::int64_t;
inline constexpr PointerId kMousePointer = -1;  // fingers use their SDL finger ids

struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind;
    PointerId id;
    glm::vec2 position;  // pixels
};

class PointerTracker : public InputSource {
public:
    void setScreen(glm::vec2 windowSize, glm::vec2 pixelSize);
    glm::vec2 pixelSize() const { return pixelSize_; }

    // Follows a mouse or touch event and says what it did; other events give nothing. Touch events SDL
    // makes up from the mouse (and mouse events it makes up from touches) are skipped so nothing counts twice.
    std::optional<PointerEvent> translate(const SDL_Event& event);
    // Lets go of every pointer (focus lost); returns the ones that were down.
    std::vector<PointerId> releaseAll();

    void sample(Input& input) override;

    // Where the mouse cursor is, once it has moved over the window.
    std::optional<glm::vec2> mousePosition() const { return mousePosition_; }
    bool isDown(PointerId id) const;

private:
    struct Down {
        PointerId id;
        glm::vec2 position;
    };
    glm::vec2 toPixels(float windowX, float windowY) const { return glm::vec2(windowX, windowY) * scale_; }
    PointerEvent press(PointerId id, glm::vec2 position);
    PointerEvent release(PointerId id, glm::vec2 position);

    glm::vec2 pixelSize_{1920.0f, 1080.0f};
    glm::vec2 scale_{1.0f};
    std::optional<glm::vec2> mousePosition_;
    std::vector<Down> down_;
    std::optional<PointerId> primary_;
    glm::vec2 primaryPosition_{0.0f};
    bool primaryTapped_ = false;
};

}  // namespace engine
