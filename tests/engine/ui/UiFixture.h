#pragma once
// A fresh headless engine with a screen of a chosen size, a scripted pointer and keys, and helpers that build
// widgets on a canvas in a line each.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace engine {
inline void PrintTo(const UiRect& r, std::ostream* os) {
    *os << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
}
}  // namespace engine

namespace testing_support {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine.screen() = {1920, 1080, 1.0f};
        input.setPointer(false, {0.0f, 0.0f});
    }

    TestEngine engine;
    // What the player does: where the pointer is, whether it is held, which buttons are down.
    engine::ScriptedInput& input = engine.scriptedInput();

    engine::GameObject& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        engine::GameObject& c = engine.createObject(name);
        c.addComponent<engine::Canvas>().sortOrder = sortOrder;
        c.addComponent<engine::RectTransform>();
        return c;
    }
    // A widget anchored at its parent's centre, with its centre at `position` (layout units, y up) and this size.
    engine::GameObject& widget(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                               glm::vec2 size) {
        engine::GameObject& w = engine.createObject(name, &parent.transform());
        w.addComponent<engine::RectTransform>().anchorAt({0.5f, 0.5f}, size, position);
        return w;
    }
    engine::Button& button(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                           glm::vec2 size = {200, 80}) {
        engine::GameObject& w = widget(parent, name, position, size);
        w.addComponent<engine::Image>();
        return w.addComponent<engine::Button>();
    }

    // One frame with the pointer at this pixel, held or not.
    void frame(glm::vec2 pointer, bool held) {
        input.setPointer(held, pointer);
        engine.step();
    }
    // A press and a release at one pixel (two frames), plus a frame with nothing held before, so the press is an edge.
    void click(glm::vec2 pixel) {
        frame(pixel, false);
        frame(pixel, true);
        frame(pixel, false);
    }
    // A button held for one frame and released on the next.
    void tap(const std::string& button) {
        input.setButton(button, true);
        engine.step();
        input.setButton(button, false);
        engine.step();
    }
    // Screen centre of a widget as laid out now.
    glm::vec2 centerOf(engine::GameObject& object) {
        return object.getComponent<engine::RectTransform>()->screenRect().center();
    }
};

}  // namespace testing_support
