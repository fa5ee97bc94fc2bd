// The splash scene: the animation speed, the wait, the progress records loaded from the preferences store, the
// change to "Home", and the one record holder per scene.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "game/frontend/LoadingPanelManger.h"
#include "game/frontend/SplashManager.h"
#include "game/progress/CoinsManager.h"
#include "game/progress/SkinsGroundManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// What the test splash scene brings.
struct SplashSetup {
    // This is the shortest length the splash accepts (see SplashClamp); with it "Home" opens in
    // the very first step.
    float loadingTime = 1.0f;
    bool holder = true;
    bool animatorOnSplashObject = false;
    int extraHolders = 0;
};

// The splash is built from setup at the moment scene 0 loads, so a test fills setup before it
// switches to the scene; a later change counts only for the next load. "Home" builds nothing and
// just counts its loads.
class SplashTest : public testing::Test {
protected:
    SplashTest() {
        engine.scenes().registerScene(0, "Splash", [this](engine::Engine& e) { buildSplash(e); });
        engine.scenes().registerScene(1, "Home", [this](engine::Engine&) { ++homeLoads; });
    }
    // Runs again for each load of scene 0. splashRef and animatorRef then move to the newest
    // objects, while holders keeps growing, so after a reload holders[0] belongs to the first
    // scene and holders[1] to the second.
    void buildSplash(engine::Engine& e) {
        ++splashLoads;
        if (setup.holder) {
            for (int i = 0; i <= setup.extraHolders; ++i) {
                engine::GameObject& object = e.createObject("LoadingPanel" + std::to_string(i));
                auto& holder = object.addComponent<LoadingPanelManger>();
                holder.coins = &coins;
                holder.skin = &skins;
                holders.push_back(engine::Ref<LoadingPanelManger>::to(holder));
            }
        }
        engine::GameObject& object = e.createObject("Splash");
        auto& splash = object.addComponent<SplashManager>();
        splash.loadingTime = setup.loadingTime;
        GameObject& animated = setup.animatorOnSplashObject ? object : e.createObject("Logo");
        auto& animator = animated.addComponent<engine::Animator>();
        animator.setSpeedParameter("Speed");
        animator.addState("Logo", 1.0f);
        splash.splashAnimator = engine::Ref<engine::Animator>::to(animator);
        animatorRef = engine::OwningRef<engine::Animator>::to(animator);
        splashRef = engine::OwningRef<SplashManager>::to(splash);
    }

    bool atHome() { return engine.scenes().activeScene().buildIndex == 1; }

    // Steps until "Home" is the active scene (at most maxFrames); the number of frames it took, or -1.
    int framesUntilHome(int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine.step();
            if (atHome()) return frame;
        }
        return -1;
    }

    testing_support::TestEngine engine;
    SplashSetup setup;
    CoinsManager coins;
    SkinsGroundManager skins;
    // Plain links that do not keep a holder alive: they turn false once its object is removed,
    // which is what the holder tests check.
    std::vector<engine::Ref<LoadingPanelManger>> holders;
    // Read after "Home" replaced the splash, so the test owns them.
    engine::OwningRef<engine::Animator> animatorRef;
    engine::OwningRef<SplashManager> splashRef;
    int splashLoads = 0;
    int homeLoads = 0;
};

// The wait is loadingTime minus one second and the speed is 1 / loadingTime. For 4 seconds: speed
// 0.25, 3 * 60 = 180 frames of waiting and the first frame, so "Home" opens in frame 181.
struct TimingCase {
    const char* what;
    float loadingTime;
    float speed;
    int framesToHome;  // at 60 frames a second; the routine starts in the first frame
};

class SplashTiming : public SplashTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(SplashTiming, SetsTheSpeedWaitsLoadsTheRecordsAndOpensHome) {
    const TimingCase& c = GetParam();
    engine.preferences().setInt("coins", 345);
    engine.preferences().setFloat("playTime", 12.5f);
    engine.preferences().setString("savedTime", "2024-06-30T12:00:00+02:00");
    engine.preferences().setInt("skinPrefValue", 7);
    engine.preferences().setInt("groundValue", 2);
    // Unlock flags are stored one key per skin: check3 set to 1 must end up as UnlockedSkins[3],
    // while skin 4, with nothing stored, stays locked.
    engine.preferences().setInt("check3", 1);
    setup.loadingTime = c.loadingTime;
    LogCapture log;
    engine.scenes().switchTo(0);

    // Every frame before the last one: still the splash, and the records untouched.
    for (int frame = 1; frame < c.framesToHome; ++frame) {
        engine.step();
        ASSERT_FALSE(atHome()) << "frame " << frame;
        // The records are loaded after the wait, in the same frame that opens "Home", so the
        // stored 345 must not show up earlier.
        ASSERT_EQ(coins.persistantCoins, 0) << "frame " << frame;
    }
    // In the one-second case no frame has run yet, so the speed is not set at this point.
    if (c.framesToHome > 1) {
        EXPECT_FLOAT_EQ(animatorRef->getFloat("Speed"), c.speed) << "set in the first frame";
    }
    engine.step();
    EXPECT_TRUE(atHome());
    EXPECT_EQ(homeLoads, 1);
    EXPECT_FLOAT_EQ(animatorRef->getFloat("Speed"), c.speed);

    EXPECT_EQ(coins.persistantCoins, 345);
    EXPECT_FLOAT_EQ(coins.totalPlayTime, 12.5f);
    EXPECT_EQ(coins.savedTime, "2024-06-30T12:00:00+02:00");
    EXPECT_EQ(skins.skinPrefValue, 7);
    EXPECT_EQ(skins.groundValue, 2);
    // An ASSERT, because the next two lines index the vector and a shorter one would be read out
    // of bounds.
    ASSERT_EQ(skins.UnlockedSkins.size(), 14u);
    EXPECT_TRUE(skins.UnlockedSkins[3]);
    EXPECT_FALSE(skins.UnlockedSkins[4]);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    // The splash object went with its scene: no second change comes.
    engine.runFrames(300);
    EXPECT_EQ(homeLoads, 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SplashTiming,
                         testing::Values(TimingCase{"one second, no wait", 1.0f, 1.0f, 1},
                                         TimingCase{"four seconds, three of waiting", 4.0f, 0.25f, 1 + 3 * 60}),
                         testing_support::CaseName{});

struct ClampCase {
    const char* what;
    float designed;
    float used;
    bool logged;
};

class SplashClamp : public SplashTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(SplashClamp, LoadingTimeIsKeptBetweenOneAndTwentySeconds) {
    const ClampCase& c = GetParam();
    setup.loadingTime = c.designed;
    LogCapture log;
    engine.scenes().switchTo(0);
    engine.step();
    EXPECT_FLOAT_EQ(splashRef->loadingTime, c.used);
    // The speed must come from the corrected value, not the designed one: 25 is cut to 20 and
    // gives 0.05 rather than 0.04.
    EXPECT_FLOAT_EQ(animatorRef->getFloat("Speed"), 1.0f / c.used);
    EXPECT_EQ(log.contains("loadingTime"), c.logged);
    // For 2.5 seconds: (2.5 - 1) * 60 = 90 frames of waiting plus the first, so 91. Rounding keeps
    // a product that falls just short of a whole number from losing a frame in the cast.
    const int expectedFrames = 1 + static_cast<int>(std::lround((c.used - 1.0f) * 60.0f));
    // One step has already been taken, hence the 1 added to the count. The limit of 1500 frames is
    // above the longest wait, 19 * 60 = 1140; if "Home" does not open by then, the -1 makes the
    // sum 0, which no case expects.
    const int frames = atHome() ? 1 : 1 + framesUntilHome(25 * 60);
    EXPECT_EQ(frames, expectedFrames);
}

// Both bounds are themselves allowed and log nothing. Not-a-number has its own case because it
// compares false with either bound, so an ordinary range check would let it pass; it must end up
// as 1.
INSTANTIATE_TEST_SUITE_P(Values, SplashClamp,
                         testing::Values(ClampCase{"below the range", 0.5f, 1.0f, true},
                                         ClampCase{"zero", 0.0f, 1.0f, true}, ClampCase{"negative", -3.0f, 1.0f, true},
                                         ClampCase{"above the range", 25.0f, 20.0f, true},
                                         ClampCase{"not a number", std::numeric_limits<float>::quiet_NaN(), 1.0f, true},
                                         ClampCase{"infinite", std::numeric_limits<float>::infinity(), 20.0f, true},
                                         ClampCase{"lowest allowed", 1.0f, 1.0f, false},
                                         ClampCase{"highest allowed", 20.0f, 20.0f, false},
                                         ClampCase{"inside", 2.5f, 2.5f, false}),
                         testing_support::CaseName{});

// The holder is found through its static field, not a link the builder sets: a splash without one still opens
// the menu, with the records as they were.
TEST_F(SplashTest, WithoutARecordHolderTheSplashLogsItAndStillOpensHome) {
    setup.holder = false;
    engine.preferences().setInt("coins", 345);
    LogCapture log;
    engine.scenes().switchTo(0);
    EXPECT_EQ(framesUntilHome(2), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("no LoadingPanelManger"));
    // The store holds 345, yet the record stays at 0, because the splash reaches it through the
    // holder.
    EXPECT_EQ(coins.persistantCoins, 0);
}

TEST_F(SplashTest, TheSplashObjectsAreFreedWhenHomeReplacesThem) {
    // Both rounds run in the same engine, so the second one goes from "Home" back to scene 0 and
    // builds everything anew.
    for (const bool sameObject : {false, true}) {
        setup.animatorOnSplashObject = sameObject;
        engine.scenes().switchTo(0);
        // Once the test lets go, nothing else holds them: the links give nothing after the objects are freed.
        const engine::Ref<SplashManager> splashObject = splashRef.link();
        const engine::Ref<engine::Animator> animatorObject = animatorRef.link();
        splashRef.reset();
        animatorRef.reset();
        holders.clear();
        engine.step();
        ASSERT_TRUE(atHome());
        EXPECT_EQ(splashObject.get(), nullptr) << (sameObject ? "animator on the splash object" : "animator apart");
        EXPECT_EQ(animatorObject.get(), nullptr) << (sameObject ? "animator on the splash object" : "animator apart");
    }
}

TEST_F(SplashTest, ASecondHolderRemovesItsOwnObjectAndTheFirstStays) {
    setup.extraHolders = 1;
    // The longest length keeps the splash scene open, so a vanished holder is due to the rivalry
    // and not to the scene change.
    setup.loadingTime = 20.0f;
    engine.scenes().switchTo(0);
    ASSERT_EQ(holders.size(), 2u);
    // The field is already claimed before any frame has run, and the second holder must leave it
    // alone.
    EXPECT_EQ(LoadingPanelManger::instance, holders[0]);
    engine.step();
    EXPECT_TRUE(holders[0]);
    EXPECT_FALSE(holders[1]) << "removed at the end of the first frame";
    EXPECT_EQ(engine.find("LoadingPanel1"), nullptr);
    EXPECT_EQ(LoadingPanelManger::instance, holders[0]);
}

TEST_F(SplashTest, AfterASceneChangeTheNewScenesHolderTakesOver) {
    setup.loadingTime = 20.0f;  // long enough that the splash does not move on by itself
    engine.scenes().switchTo(0);
    engine.step();
    const engine::Ref<LoadingPanelManger> first = holders[0];
    engine.scenes().loadScene(0);
    engine.step();
    EXPECT_EQ(splashLoads, 2);
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_FALSE(first);
    EXPECT_TRUE(holders[1]) << "the new holder must not take the old one for a rival";
    EXPECT_EQ(LoadingPanelManger::instance, holders[1]);
    engine.step();
    // A rival is removed at the end of a frame, so the new holder is checked once more after
    // another one.
    EXPECT_TRUE(holders[1]);
}

TEST_F(SplashTest, TheHolderIsForgottenWhenItsSceneGoes) {
    engine.scenes().switchTo(0);
    // Shows that the field was set at all; otherwise the last check would also pass for a holder
    // that had not registered.
    ASSERT_TRUE(LoadingPanelManger::instance);
    engine.step();  // loadingTime 1: "Home" replaces the splash in this frame
    ASSERT_TRUE(atHome());
    EXPECT_FALSE(LoadingPanelManger::instance);
}

}  // namespace
