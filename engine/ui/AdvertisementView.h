#pragma once
// Shows the advertising stand-in's full-screen overlay (engine.adOverlay()) in the UI's full-screen overlay slot:
// a dimmed screen with a card that is "the advertisement", a countdown, and a close button that becomes usable
// when the overlay says it is closable. Tapping the card is a click on the advertisement; the close button, or
// Escape once it is usable, closes it. While it shows nothing else takes the pointer or the keys.
// The window layer installs it once; it survives scene changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {

class Button;
class GameObject;
class Image;
class Text;

class AdvertisementView : public Behaviour {
public:
    // Makes the view (its canvas hidden until an advertisement shows) and returns it.
    static AdvertisementView& install(Engine& engine);

    void lateUpdate() override;
    void onDestroy() override;

    GameObject* canvas() const { return canvas_ ? canvas_.get() : nullptr; }
    Button* closeButton() const { return close_; }
    Button* card() const { return card_; }
    const std::string& countdownText() const;

private:
    void build();

    Ref<GameObject> canvas_;
    Button* card_ = nullptr;  // components of canvas_'s tree, alive as long as it is
    Button* close_ = nullptr;
    Image* cardImage_ = nullptr;
    Text* headline_ = nullptr;
    Text* countdown_ = nullptr;
    int shownCreative_ = -1;
};

}  // namespace engine
