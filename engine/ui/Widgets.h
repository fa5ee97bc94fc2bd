#pragma once
// Ready-made widget trees for scene builders, so a button is one line:
//
//   GameObject& menu = Widgets::canvas(engine, "MainMenu");
//   Button& play = Widgets::button(menu, "Play", "PLAY", {buttonSprite, buttonPressedSprite, green});
//   Widgets::place(play.gameObject(), {0.5f, 0.5f}, {0, -100}, {360, 120});
//   play.onClick.addListener([&] { ... });
//
// Every function makes the objects under `parent`, with a RectTransform centred on the parent (place() moves and
// sizes it), and returns the main component. Sprites are optional: without one an image is a plain rectangle.
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class Engine;
class GameObject;

class Widgets {
public:
    struct Look {
        const Sprite* sprite = nullptr;         // nine-sliced when it has a border
        const Sprite* pressedSprite = nullptr;  // buttons: shown while pressed
        Color color = Color::white();
        Color textColor = Color::white();
        float fontSize = 44.0f;
    };

    // A canvas at the top of the scene (1920×1080 layout units).
    static GameObject& canvas(Engine& engine, const std::string& name, int sortOrder = 0);
    // Anchors both corners at one point of the parent (0,0 bottom left .. 1,1 top right), with the pivot there
    // too, and puts the widget at `position` from it with this size.
    static RectTransform& place(GameObject& widget, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Anchors at the parent's corners, less the inset on every side.
    static RectTransform& fill(GameObject& widget, float inset = 0.0f);

    static GameObject& empty(GameObject& parent, const std::string& name);
    static Image& image(GameObject& parent, const std::string& name, const Sprite* sprite,
                        Color color = Color::white());
    static Text& text(GameObject& parent, const std::string& name, const std::string& text, float fontSize = 40.0f,
                      Color color = Color::white());
    // An image with a button and a label filling it.
    static Button& button(GameObject& parent, const std::string& name, const std::string& label, const Look& look);
    // A box with a checkmark inside, and a label to its right.
    static Toggle& toggle(GameObject& parent, const std::string& name, const std::string& label, const Look& box,
                          const Sprite* checkmark, Color checkColor, bool isOn);
    // A track, a fill from the left, and a round handle.
    static Slider& slider(GameObject& parent, const std::string& name, const Look& track, Color fillColor,
                          const Sprite* handle, float value);
    // A viewport (clipping) with a content rectangle as wide as it and contentHeight layout units tall, anchored at
    // its top; it scrolls vertically. Put the rows under scroll.content's object.
    static ScrollView& scrollView(GameObject& parent, const std::string& name, const Look& back, float contentHeight);

    // A copy of a tree of display widgets (its RectTransforms, Images and Texts, with names, tags, layers, active
    // flags and local transforms) made under `parent`: a row template copied into a list. Components of other
    // kinds are not copied (one error line names them), since they may hold links into the original.
    static GameObject& copy(const GameObject& original, GameObject& parent);
};

}  // namespace engine
