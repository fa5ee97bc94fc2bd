/*
 * Writes input set from code into Input at each sample: first the values that stay until changed,
 * then those of the script's step in effect. play() sorts the steps and leaves the start time
 * empty, so the script's clock starts at the first sample() after it.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

void ScriptedInput::setAxis(std::string name, float value) {
    for (auto& [n, v] : axes_) {
        if (n == name) {
            v = value;
            return;
        }
    }
    axes_.emplace_back(std::move(name), value);
}

void ScriptedInput::setButton(std::string name, bool held) {
    std::erase(buttons_, name);
    if (held) buttons_.push_back(std::move(name));
}

void ScriptedInput::setPointer(bool down, glm::vec2 positionInPixels) {
    pointerDown_ = down;
    pointerPosition_ = positionInPixels;
}

void ScriptedInput::clear() {
    axes_.clear();
    buttons_.clear();
    pointerPosition_.reset();
    pointerDown_ = false;
}

void ScriptedInput::play(std::vector<Step> steps) {
    // Steps with equal times keep their given order, and the last of them is the one that takes
    // effect.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    steps_ = std::move(steps);
    startedAt_.reset();
    current_ = -1;
}

void ScriptedInput::stop() {
    steps_.clear();
    startedAt_.reset();
    current_ = -1;
}

void ScriptedInput::sample(Input& input) {
    for (const auto& [name, value] : axes_) input.setAxis(name, value);
    for (const auto& name : buttons_) input.setButton(name, true);
    if (pointerPosition_) input.setPointer(pointerDown_, *pointerPosition_);
    if (steps_.empty()) return;

    if (!startedAt_) startedAt_ = time_.time();
    const double elapsed = time_.time() - *startedAt_ + Time::kDueTolerance;
    current_ = -1;
    // Ends on the last step that is due: with steps at 0, 1 and 2.5, an elapsed time of 1.2 gives
    // index 1. Before the first step's time it stays -1.
    for (std::size_t i = 0; i < steps_.size() && steps_[i].at <= elapsed; ++i) current_ = static_cast<int>(i);
    if (current_ < 0) return;
    const Step& step = steps_[static_cast<std::size_t>(current_)];
    for (const auto& [name, value] : step.axes) input.setAxis(name, value);
    for (const auto& name : step.buttons) input.setButton(name, true);
    if (step.pointer) input.setPointer(true, *step.pointer);
}

}  // namespace engine
