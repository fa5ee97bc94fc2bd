/*
 * Holds the axes, buttons and pointer of one frame and combines what several sources write.
 * beginFrame() moves the current buttons into the past, clears the frame and lets the sources
 * write in turn; the getters then compare both states to find edges. Names that were never written
 * read as zero or not held.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Input::getAxis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}

bool Input::getButton(std::string_view name) const {
    auto it = buttons_.find(std::string(name));
    return it != buttons_.end() && it->second.held;
}

bool Input::getButtonDown(std::string_view name) const {
    auto it = buttons_.find(std::string(name));
    return it != buttons_.end() && it->second.held && !it->second.wasHeld;
}

bool Input::getButtonUp(std::string_view name) const {
    auto it = buttons_.find(std::string(name));
    return it != buttons_.end() && !it->second.held && it->second.wasHeld;
}

void Input::setAxis(std::string_view name, float value) {
    // With several sources the strongest push wins, so an idle stick never cancels the keyboard.
    float& axis = axes_[std::string(name)];
    // Clamping comes first, so the ends stay exactly -1 and 1. For example, 0.3 becomes 1229 /
    // 4096, about 0.30005.
    value = std::round(std::clamp(value, -1.0f, 1.0f) * kAxisSteps) / kAxisSteps;
    // On equal strength the earlier source stays: 1 followed by -1 leaves 1.
    if (std::abs(value) > std::abs(axis)) axis = value;
}

void Input::setButton(std::string_view name, bool held) {
    Button& b = buttons_[std::string(name)];
    b.held = b.held || held;  // several sources may hold the same button
}

void Input::setPointer(bool down, glm::vec2 positionInPixels) {
    pointerDown_ = pointerDown_ || down;
    // The last writer sets the position, which is not cleared between frames.
    pointerPosition_ = glm::round(positionInPixels * kPointerSteps) / kPointerSteps;
}

void Input::addSource(InputSource& source) { sources_.push_back(&source); }

void Input::removeSource(InputSource& source) { std::erase(sources_, &source); }

void Input::beginFrame() {
    for (auto& [name, b] : buttons_) {
        // Must be copied before clearing, or no press or release edge would ever show.
        b.wasHeld = b.held;
        b.held = false;
    }
    for (auto& [name, value] : axes_) value = 0.0f;
    pointerWasDown_ = pointerDown_;
    pointerDown_ = false;
    for (InputSource* source : sources_) source->sample(*this);
}

}  // namespace engine
