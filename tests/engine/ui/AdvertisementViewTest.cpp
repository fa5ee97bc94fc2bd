/*
 * Drives the advertisement view through a whole engine, with the pointer and the cancel action,
 * and checks it against the overlay's state. A test opens the overlay at the current real time,
 * frames() carries that time on and steps the engine, and the view then shows its canvas,
 * countdown and close button accordingly. Closing is checked on the overlay, and the view's canvas
 * a frame later.
 */
#include "UiFixture.h"

#include "engine/services/AdvertisementOverlay.h"
#include "engine/ui/AdvertisementView.h"

namespace {

using engine::AdKind;
using engine::AdvertisementView;
using engine::UiSystem;
using testing_support::UiTest;

class AdViewTest : public UiTest {
protected:
    void SetUp() override { view = &AdvertisementView::install(engine); }
    // Frames of 1/60 s with the overlay following the wall clock, as the advertising service does.
    void frames(int n) {
        // The overlay is advanced before the step, so the view's update in that step finds this
        // frame's state.
        for (int i = 0; i < n; ++i) {
            engine.adOverlay().advance(engine.time().realtimeSinceStartup());
            engine.step();
        }
    }
    glm::vec2 closeCentre() { return centerOf(view->closeButton()->gameObject()); }
    AdvertisementView* view = nullptr;
};

TEST_F(AdViewTest, ShowsWhileTheOverlayIsUpAndClosesOnlyOnceClosable) {
    auto& game = canvas("Game", 50);
    auto& play = button(game, "play", {0, 0}, {1920, 1080});
    int plays = 0;
    play.onClick.addListener([&] { ++plays; });
    frames(1);
    EXPECT_FALSE(view->canvas()->activeSelf());
    EXPECT_EQ(engine.ui().overlay(), nullptr);

    // The 1.0 is the delay in seconds before closing is allowed, and the countdown below starts
    // from it.
    engine.adOverlay().open(AdKind::Interstitial, 3, engine.time().realtimeSinceStartup(), 1.0, 0.0);
    frames(1);
    EXPECT_TRUE(view->canvas()->activeSelf());
    EXPECT_EQ(engine.ui().overlay(), view->canvas());
    EXPECT_FALSE(view->closeButton()->interactable());
    EXPECT_FALSE(view->closeButton()->gameObject().activeInHierarchy()) << "no dead close button to click";
    EXPECT_EQ(view->countdownText(), "You can close this in 1");

    click(closeCentre());
    EXPECT_TRUE(engine.adOverlay().showing()) << "not closable yet";
    click({100, 1000});  // the game's button underneath
    EXPECT_EQ(plays, 0) << "nothing below the advertisement takes the pointer";

    // 60 frames of 1/60 s cover the delay of 1 s.
    frames(60);
    EXPECT_TRUE(view->closeButton()->interactable());
    EXPECT_TRUE(view->closeButton()->gameObject().activeInHierarchy());
    EXPECT_EQ(view->countdownText(), "");
    frames(1);  // laid out where it shows
    click(closeCentre());
    EXPECT_FALSE(engine.adOverlay().showing()) << "the first click on it closes";
    frames(1);
    EXPECT_FALSE(view->canvas()->activeSelf());
    EXPECT_EQ(engine.ui().overlay(), nullptr);
    // The same point as before now reaches the game's button, which proves that the earlier click
    // was held back and had not simply missed.
    click({100, 1000});
    EXPECT_EQ(plays, 1);
}

TEST_F(AdViewTest, ARewardedOneCountsDownToItsRewardAndEscapeClosesItWhenAllowed) {
    engine.adOverlay().open(AdKind::Rewarded, 0, engine.time().realtimeSinceStartup(), 1.0, 2.0);
    frames(1);
    EXPECT_EQ(view->countdownText(), "Reward in 2 s");
    tap(UiSystem::kCancel);
    EXPECT_TRUE(engine.adOverlay().showing()) << "Escape waits for the close button too";
    // Ends the watching at once, so the test need not run through the 2 s.
    engine.adOverlay().finishWatching();
    frames(1);
    EXPECT_EQ(view->countdownText(), "Reward earned");
    tap(UiSystem::kCancel);
    EXPECT_FALSE(engine.adOverlay().showing());
}

// The view was installed before the switch, and the pointer kept since SetUp must still be good
// after it.
TEST_F(AdViewTest, ItSurvivesSceneChanges) {
    engine.scenes().registerScene(0, "Empty", [](engine::Engine&) {});
    engine.scenes().switchTo(0);
    engine.adOverlay().open(AdKind::Interstitial, 1, engine.time().realtimeSinceStartup(), 0.0, 0.0);
    frames(1);
    EXPECT_TRUE(view->canvas()->activeSelf());
}

}  // namespace
