/*
 * Builds a hidden full-screen card once, then on each late update makes it match the state of
 * engine().adOverlay(). The overlay owns that state: the button handlers only report a click or a
 * close to it, and the effect shows when lateUpdate() next reads it. The view also claims the UI's
 * overlay slot when the card appears and gives it back when the card goes or the view is
 * destroyed. The widget pointers are raw and point into the tree under canvas_, so build() must
 * have run, and that tree must still exist, before they are used.
 */
#include "engine/ui/AdvertisementView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/AdvertisementOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

#include <cmath>

namespace engine {

namespace {

// A few cheerful card colours; the overlay's creative number picks one, so consecutive ads look different.
constexpr Color kCards[] = {{0.98f, 0.55f, 0.25f, 1},
                            {0.3f, 0.62f, 1.0f, 1},
                            {0.55f, 0.82f, 0.3f, 1},
                            {0.85f, 0.4f, 0.85f, 1},
                            {0.2f, 0.75f, 0.7f, 1}};
// Plainly a placeholder: this build shows no real advertisement, and nobody should take one for it.
constexpr const char* kHeadlines[] = {"Advertisement placeholder", "An advertisement would show here",
                                      "No real advertisement in this build", "Placeholder for an advertisement",
                                      "This space stands in for an advertisement"};

}  // namespace

AdvertisementView& AdvertisementView::install(Engine& engine) {
    // build() comes after addComponent() because it hangs the canvas under the view's own
    // transform.
    GameObject& host = engine.createObject("Advertisement View");
    engine.world().dontDestroyOnLoad(host);
    AdvertisementView& view = host.addComponent<AdvertisementView>();
    view.build();
    return view;
}

void AdvertisementView::build() {
    GameObject& root = Widgets::canvas(engine(), "Advertisement Canvas", 1000);
    // The whole card, with its close button at the corner, stays on a portrait phone's screen too.
    root.getComponent<Canvas>()->expand = true;
    root.transform().setParent(&transform(), false);
    canvas_ = root.ref();

    Image& backdrop = Widgets::image(root, "Backdrop", nullptr, {0.02f, 0.02f, 0.06f, 0.9f});
    Widgets::fill(backdrop.gameObject());

    const Sprite* panel = engine().sprites().load("panel");
    const Sprite* button = engine().sprites().load("button");
    Widgets::Look cardLook{panel, nullptr, kCards[0], Color::white(), 40};
    card_ = &Widgets::button(root, "Card", "", cardLook);
    Widgets::place(card_->gameObject(), {0.5f, 0.5f}, {0, 0}, {1280, 720});
    card_->navigable = false;
    // Kept for lateUpdate(), which recolours the card; the first colour and headline given here
    // are only the starting look.
    cardImage_ = card_->gameObject().getComponent<Image>();

    Text& tag = Widgets::text(card_->gameObject(), "Tag", "ADVERTISEMENT PLACEHOLDER", 30, {1, 1, 1, 0.8f});
    Widgets::place(tag.gameObject(), {0, 1}, {48, -36}, {600, 50});
    tag.horizontalAlign = Text::HorizontalAlign::Left;
    headline_ = &Widgets::text(card_->gameObject(), "Headline", kHeadlines[0], 84, Color::white());
    Widgets::place(headline_->gameObject(), {0.5f, 0.5f}, {0, 40}, {1100, 300});
    headline_->outlineWidth = 4;
    headline_->outlineColor = {0, 0, 0, 0.35f};
    Text& tap = Widgets::text(card_->gameObject(), "Tap",
                              "a stand-in of this game's build: nothing is sold, nothing is tracked", 36,
                              {1, 1, 1, 0.85f});
    Widgets::place(tap.gameObject(), {0.5f, 0.5f}, {0, -150}, {1000, 60});
    countdown_ = &Widgets::text(card_->gameObject(), "Countdown", "", 40, Color::white());
    Widgets::place(countdown_->gameObject(), {0.5f, 0}, {0, 40}, {1000, 60});
    countdown_->shadowColor = {0, 0, 0, 0.4f};

    Widgets::Look closeLook{button, nullptr, {0.15f, 0.16f, 0.22f, 1}, Color::white(), 56};
    close_ = &Widgets::button(root, "Close", "\u2715", closeLook);
    // Measured from the centre: half the card is 640 by 360, so the button's centre sits at (616,
    // 336), 24 units inside the corner. Being 120 wide, it reaches 36 units past both edges.
    Widgets::place(close_->gameObject(), {0.5f, 0.5f}, {640 - 24, 360 - 24}, {120, 120});
    close_->gameObject().getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    close_->cancel = true;

    // The buttons reach the overlay through the engine at the moment they are pressed.
    card_->onClick.addListener([this] { engine().adOverlay().click(); });
    close_->onClick.addListener([this] { engine().adOverlay().close(); });
    root.setActive(false);
}

void AdvertisementView::lateUpdate() {
    // Once the canvas is gone the widget pointers below would dangle, so nothing is touched.
    if (!canvas_) return;
    AdvertisementOverlay& overlay = engine().adOverlay();
    UiSystem& ui = engine().ui();
    if (!overlay.showing()) {
        if (canvas_->activeSelf()) {
            canvas_->setActive(false);
            // Released only while this canvas still holds the slot, so another canvas's claim is
            // left alone.
            if (ui.overlay() == canvas_.get()) ui.clearOverlay();
        }
        shownCreative_ = -1;
        return;
    }
    // Only the change from hidden to shown claims the slot, not every frame of the showing.
    if (!canvas_->activeSelf()) {
        canvas_->setActive(true);
        ui.setOverlay(canvas_.get());
    }
    if (shownCreative_ != overlay.creative()) {
        shownCreative_ = overlay.creative();
        const int n = static_cast<int>(std::size(kCards));
        // Keeps the index within 0 to 4 for negative numbers too: 7 gives 2, and -3 gives -3, then
        // 2. The same index reads kHeadlines, so both arrays must stay the same length.
        const int i = ((overlay.creative() % n) + n) % n;
        cardImage_->color = kCards[i];
        headline_->text = kHeadlines[i];
    }
    // The close button shows only once it works, so the first click on it always closes.
    close_->setInteractable(overlay.closable());
    // Acts only when the state changes, so the selection is set once and not forced back every
    // frame.
    if (close_->gameObject().activeSelf() != overlay.closable()) {
        close_->gameObject().setActive(overlay.closable());
        // Keys reach the close button as soon as it can be used.
        if (overlay.closable()) ui.setSelected(&close_->gameObject());
    }
    // Rounded up, so 2.1 seconds reads 3 and the number reaches 0 only when no time is left.
    const int untilClosable = static_cast<int>(std::ceil(overlay.secondsUntilClosable()));
    // A rewarded advertisement counts down to its end, where the reward is, and not to the moment
    // it can be closed.
    if (overlay.kind() == AdKind::Rewarded) {
        const int untilEnd = static_cast<int>(std::ceil(overlay.secondsUntilEnd()));
        countdown_->text = overlay.watchedToEnd() ? "Reward earned" : "Reward in " + std::to_string(untilEnd) + " s";
    } else {
        countdown_->text = overlay.closable() ? "" : "You can close this in " + std::to_string(untilClosable);
    }
}

// Without this the UI would keep a canvas in its slot after its view is gone.
void AdvertisementView::onDestroy() {
    if (canvas_ && engine().ui().overlay() == canvas_.get()) engine().ui().clearOverlay();
}

// Needs build() to have run. The reference is to the label's live text, which lateUpdate()
// rewrites.
const std::string& AdvertisementView::countdownText() const { return countdown_->text; }

}  // namespace engine
