/*
 * Runs the local advertising service inside a whole engine, from load requests through shows on
 * the overlay to events and rewards. Time passes only when a test steps frames, at 60 to the
 * second, and loads, events and rewards are delivered from those frames, so a test acts, steps and
 * then checks. Behaviour such as load delay, fill rate, being offline and the frequency cap is set
 * through the deployment's settings. Helpers load an advertisement ready to show, and small
 * recorders keep what the handlers received.
 */
#include "engine/services/LocalAdvertisingService.h"

#include "engine/services/DeploymentSettings.h"
#include "tests/support/EngineFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::AdError;
using engine::AdKind;
using engine::AdRequest;
using engine::InterstitialAd;
using engine::RewardedAd;

// What a load handler received.
template <class Ad>
struct Loaded {
    // Tells an answer with neither advertisement nor error from no answer at all.
    bool called = false;
    std::shared_ptr<Ad> ad;
    std::optional<AdError> error;
    // The handler writes back into this object, so the object has to stay at its address until the
    // load is answered.
    auto handler() {
        return [this](std::shared_ptr<Ad> a, std::optional<AdError> e) {
            called = true;
            ad = std::move(a);
            error = std::move(e);
        };
    }
};

// The events one advertisement raised, in order.
struct EventLog {
    // Each event becomes one line of text, so a single comparison covers kind, order and count. A
    // payment includes its amount and currency, such as "paid 1500 USD".
    std::vector<std::string> events;
    std::vector<engine::Subscription> subscriptions;
    void watch(engine::FullScreenAd& ad) {
        subscriptions.push_back(ad.paid.subscribe([this](const engine::AdValue& v) {
            events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        }));
        subscriptions.push_back(ad.impressionRecorded.subscribe([this] { events.push_back("impression"); }));
        subscriptions.push_back(ad.clicked.subscribe([this] { events.push_back("clicked"); }));
        subscriptions.push_back(ad.fullScreenContentOpened.subscribe([this] { events.push_back("opened"); }));
        subscriptions.push_back(ad.fullScreenContentClosed.subscribe([this] { events.push_back("closed"); }));
        subscriptions.push_back(ad.fullScreenContentFailed.subscribe(
            [this](const AdError& e) { events.push_back("failed: " + e.message); }));
    }
};

// Stderr is silenced because several tests provoke refusals that are logged.
class LocalAds : public testing_support::EngineTest {
protected:
    void SetUp() override { engine::log::setStderrEnabled(false); }
    void TearDown() override { engine::log::setStderrEnabled(true); }

    engine::LocalAdvertisingService& service() {
        // Casting to a reference throws if the engine runs some other advertising service, so a
        // wrong setup fails at once.
        return dynamic_cast<engine::LocalAdvertisingService&>(engine.advertising());
    }
    // A reference into the engine's own deployment, so a test changes the settings the service
    // works with, even after the service was made.
    engine::LocalAdSettings& adSettings() { return engine.deployment().localAds; }
    AdRequest request() { return AdRequest{}.addKeyword(engine.deployment().adKeyword); }

    // Steps the engine until the handler is called, so the load delay passes on the engine's clock
    // before this returns. It expects an advertisement, and therefore needs the service online and
    // the request filled. On an error it marks the test as failed and returns null.
    std::shared_ptr<InterstitialAd> loadedInterstitial() {
        Loaded<InterstitialAd> loaded;
        service().loadInterstitial(engine.deployment().interstitialUnitId, request(), loaded.handler());
        while (!loaded.called) engine.step();
        EXPECT_TRUE(loaded.ad) << (loaded.error ? loaded.error->message : "");
        return loaded.ad;
    }
    std::shared_ptr<RewardedAd> loadedRewarded() {
        Loaded<RewardedAd> loaded;
        service().loadRewarded(engine.deployment().rewardedUnitId, request(), loaded.handler());
        while (!loaded.called) engine.step();
        EXPECT_TRUE(loaded.ad) << (loaded.error ? loaded.error->message : "");
        return loaded.ad;
    }
    // Turns seconds into whole frames; adding 0.5 rounds to the nearest one where the cast alone
    // would cut off. So 2.0 seconds gives 120 frames, and 0 gives none.
    void runSeconds(double seconds) { engine.runFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

// --- loads ---

struct DelayCase {
    double loadSeconds;
    int answeredAtFrame;
};

class LoadDelay : public LocalAds, public testing::WithParamInterface<DelayCase> {};

TEST_P(LoadDelay, ALoadAnswersOnceItsWallClockDelayHasPassedAndNotBefore) {
    adSettings().loadSeconds = GetParam().loadSeconds;
    Loaded<InterstitialAd> loaded;
    service().loadInterstitial(engine.deployment().interstitialUnitId, request(), loaded.handler());
    EXPECT_FALSE(loaded.called) << "never inside the call that asked";
    // Runs every frame before the expected one and stops at the first early answer; the single
    // step after the loop must then bring it.
    for (int frame = 1; frame < GetParam().answeredAtFrame; ++frame) {
        engine.step();
        ASSERT_FALSE(loaded.called) << "frame " << frame;
    }
    engine.step();
    ASSERT_TRUE(loaded.called);
    EXPECT_TRUE(loaded.ad);
    EXPECT_FALSE(loaded.error);
    EXPECT_EQ(service().pendingLoads(), 0);
}

INSTANTIATE_TEST_SUITE_P(Delays, LoadDelay, testing::Values(DelayCase{0.5, 30}, DelayCase{1.0, 60}, DelayCase{0.0, 1}));

// A time scale of zero and a hold each stop game time. The answer still comes after 30 frames,
// while game time stays at 0.
TEST_F(LocalAds, TheDelayIsWallClockTimeSoAHeldOrStoppedGameStillGetsItsAnswer) {
    engine.time().setTimeScale(0.0f);
    engine.time().holdGameTime();
    Loaded<RewardedAd> loaded;
    service().loadRewarded(engine.deployment().rewardedUnitId, request(), loaded.handler());
    engine.runFrames(30);
    EXPECT_TRUE(loaded.ad);
    EXPECT_EQ(engine.time().time(), 0.0);
    engine.time().releaseGameTime();
}

TEST_F(LocalAds, EveryRequestIsRecordedWithItsKeywords) {
    // A request is recorded when it is made, so the list can be read before any frame has run. The
    // null handlers show that the caller need not want the answer.
    service().loadInterstitial("coil-arena/interstitial", AdRequest{}.addKeyword("arcade"), nullptr);
    service().loadRewarded("coil-arena/rewarded", AdRequest{}.addKeyword("a").addKeyword("b"), nullptr);
    const auto& records = service().loadRequests();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, AdKind::Interstitial);
    EXPECT_EQ(records[0].request.keywords, (std::set<std::string>{"arcade"}));
    EXPECT_EQ(records[1].kind, AdKind::Rewarded);
    EXPECT_EQ(records[1].unitId, "coil-arena/rewarded");
    EXPECT_EQ(records[1].request.keywords.size(), 2u);
    engine.runFrames(31);  // a load without a handler is answered and dropped
    EXPECT_EQ(service().pendingLoads(), 0);
}

// The range of filled loads accepted out of 200. Rates 0 and 1 have to be exact. For 0.5 the mean
// is 100 with a standard deviation of about 7, so 70 to 130 leaves over four deviations on each
// side; for 0.9 the mean is 180 and the deviation about 4.
struct FillCase {
    double fillRate;
    int minFilled;
    int maxFilled;
};

class FillRate : public LocalAds, public testing::WithParamInterface<FillCase> {};

TEST_P(FillRate, TheShareOfFilledLoadsFollowsTheFillRateAndTheRestFailWithNoFill) {
    adSettings().fillRate = GetParam().fillRate;
    constexpr int kLoads = 200;
    // Made at full size before the first handler is taken, because growing the vector later would
    // move the objects that the handlers write to.
    std::vector<Loaded<InterstitialAd>> loads(kLoads);
    for (auto& l : loads) service().loadInterstitial(engine.deployment().interstitialUnitId, request(), l.handler());
    engine.runFrames(30);
    int filled = 0;
    for (const auto& l : loads) {
        ASSERT_TRUE(l.called);
        // The two conditions have to differ, so this rejects both at once as well as neither.
        ASSERT_NE(static_cast<bool>(l.ad), l.error.has_value()) << "an advertisement or an error, never both";
        if (l.ad) {
            ++filled;
        } else {
            EXPECT_EQ(l.error->message.rfind("No fill", 0), 0u) << l.error->message;
            EXPECT_FALSE(l.error->responseInfo.empty()) << "the service answered, so there is response information";
        }
    }
    EXPECT_GE(filled, GetParam().minFilled);
    EXPECT_LE(filled, GetParam().maxFilled);
}

INSTANTIATE_TEST_SUITE_P(Rates, FillRate,
                         testing::Values(FillCase{1.0, 200, 200}, FillCase{0.0, 0, 0}, FillCase{0.5, 70, 130},
                                         FillCase{0.9, 165, 195}));

// Being offline differs from an unfilled request in its response information: it is empty here,
// because no service answered. Clearing the setting is enough for the next load on the same
// service to succeed.
TEST_F(LocalAds, OfflineEveryLoadFailsWithANetworkErrorAndNoResponseUntilBackOnline) {
    adSettings().offline = true;
    Loaded<InterstitialAd> interstitial;
    Loaded<RewardedAd> rewarded;
    service().loadInterstitial(engine.deployment().interstitialUnitId, request(), interstitial.handler());
    service().loadRewarded(engine.deployment().rewardedUnitId, request(), rewarded.handler());
    engine.runFrames(30);
    for (const std::optional<AdError>* error : {&interstitial.error, &rewarded.error}) {
        ASSERT_TRUE(error->has_value());
        EXPECT_EQ((*error)->message, "Network error: the device is offline");
        EXPECT_EQ((*error)->responseInfo, "");
    }
    EXPECT_FALSE(interstitial.ad);
    EXPECT_FALSE(rewarded.ad);
    adSettings().offline = false;
    EXPECT_TRUE(loadedInterstitial());
}

struct UnitCase {
    const char* name;
    bool rewarded;
    std::string unitId;
};

class UnitIds : public LocalAds, public testing::WithParamInterface<UnitCase> {};

TEST_P(UnitIds, AUnitIdentifierOtherThanTheDeploymentsOneForThatKindIsAnInvalidRequest) {
    const UnitCase& c = GetParam();
    std::optional<AdError> error;
    // Starts as true, so a handler that is never called fails the check below instead of passing
    // as a refusal.
    bool gotAd = true;
    if (c.rewarded) {
        service().loadRewarded(c.unitId, request(), [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
            gotAd = static_cast<bool>(ad);
            error = e;
        });
    } else {
        service().loadInterstitial(c.unitId, request(),
                                   [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
                                       gotAd = static_cast<bool>(ad);
                                       error = e;
                                   });
    }
    engine.runFrames(30);
    EXPECT_FALSE(gotAd);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message.rfind("Invalid request", 0), 0u) << error->message;
}

// Besides an empty and an unknown identifier, each kind is given the other kind's valid one. An
// identifier therefore has to match the kind of load, not merely be known.
INSTANTIATE_TEST_SUITE_P(Units, UnitIds,
                         testing::Values(UnitCase{"Empty", false, ""}, UnitCase{"Unknown", true, "someone/else"},
                                         UnitCase{"RewardedUnitForAnInterstitial", false, "coil-arena/rewarded"},
                                         UnitCase{"InterstitialUnitForARewarded", true, "coil-arena/interstitial"}),
                         [](const auto& info) { return info.param.name; });

// Like a load, the initialisation is answered from a frame: the callback has not run and the
// service does not count as initialised until the first step. The main thread switch is only
// checked for keeping its value.
TEST_F(LocalAds, InitialisationCompletesOnTheNextFrameAndTheMainThreadSwitchIsKept) {
    int completions = 0;
    service().setDeliverEventsOnMainThread(true);
    service().initialize([&] { ++completions; });
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(service().initialized());
    engine.step();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(service().initialized());
    EXPECT_TRUE(service().deliversEventsOnMainThread());
}

// --- showing ---

TEST_F(LocalAds, AnInterstitialOpensTheOverlayHoldsGameTimeAndClosesOnlyAfterThreeSeconds) {
    auto ad = loadedInterstitial();
    EventLog events;
    events.watch(*ad);
    ASSERT_TRUE(ad->canShowAd());
    ad->show();
    auto& overlay = engine.adOverlay();
    ASSERT_TRUE(overlay.showing());
    EXPECT_EQ(overlay.kind(), AdKind::Interstitial);
    EXPECT_TRUE(events.events.empty()) << "events come from the frame, not from inside show()";
    engine.step();
    EXPECT_EQ(events.events, (std::vector<std::string>{"opened", "impression", "paid 1500 USD"}));

    // Taken after the first frame of the show, when game time is already held, so it must not
    // change until the overlay is closed.
    const double gameTime = engine.time().time();
    runSeconds(2.0);
    EXPECT_EQ(engine.time().time(), gameTime) << "the game stands still behind the advertisement";
    // One single step and 120 more frames have passed since show(), so 3 - 121/60 seconds remain,
    // one frame less than a full second.
    EXPECT_NEAR(overlay.secondsUntilClosable(), 1.0 - 1.0 / 60.0, 1e-6);
    EXPECT_FALSE(overlay.close());
    EXPECT_TRUE(overlay.showing());
    // Brings the show to 181 frames, just past the 3 seconds (180 frames) it needs to be closable.
    runSeconds(1.0);
    EXPECT_TRUE(overlay.closable());
    EXPECT_TRUE(overlay.close());
    EXPECT_FALSE(overlay.showing());
    engine.step();
    EXPECT_EQ(events.events.back(), "closed");
    EXPECT_GT(engine.time().time(), gameTime) << "game time runs again";
    EXPECT_FALSE(engine.time().gameTimeHeld());
    EXPECT_FALSE(ad->canShowAd()) << "an advertisement shows once";
}

// Only the second advertisement is watched, so the single event is its failure and nothing from
// the first one's show is mixed in. The failure comes with the next frame, and the reward handler
// is not called.
TEST_F(LocalAds, ShowingWhatCannotBeShownRaisesTheFailedEventWithAText) {
    auto first = loadedInterstitial();
    auto second = loadedRewarded();
    EventLog events;
    events.watch(*second);
    first->show();
    EXPECT_FALSE(second->canShowAd()) << "another advertisement is on screen";
    bool rewarded = false;
    second->show([&](const engine::AdReward&) { rewarded = true; });
    engine.step();
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0], "failed: another advertisement is on screen");
    EXPECT_FALSE(rewarded);
}

TEST_F(LocalAds, AClickOnTheOverlayRaisesTheClickedEvent) {
    auto ad = loadedInterstitial();
    EventLog events;
    events.watch(*ad);
    ad->show();
    // Clicked before any frame has run, so the opening events and the click are all waiting for
    // the same step, and the click has to come last.
    engine.adOverlay().click();
    engine.step();
    EXPECT_EQ(events.events.back(), "clicked");
}

// The ways a rewarded show can go: closed as soon as that is allowed, skipped to its end, or left
// to play in full.
enum class Ending { CloseWhenClosable, FinishWatching, RunItsLength };

struct RewardCase {
    const char* name;
    Ending ending;
    bool rewarded;
};

class RewardOnlyAtTheEnd : public LocalAds, public testing::WithParamInterface<RewardCase> {};

// The reward depends on reaching the end of the 6 seconds, not on the overlay becoming closable
// after 3. The three endings share the last part, where the overlay is closed if it is still open
// and the rewards are counted.
TEST_P(RewardOnlyAtTheEnd, ARewardedAdvertisementPaysOnlyWhenWatchedToItsEnd) {
    auto ad = loadedRewarded();
    int rewards = 0;
    ad->show([&](const engine::AdReward& reward) {
        ++rewards;
        EXPECT_GT(reward.amount, 0.0);
    });
    auto& overlay = engine.adOverlay();
    ASSERT_EQ(overlay.kind(), AdKind::Rewarded);
    EXPECT_NEAR(overlay.secondsUntilEnd(), 6.0, 1e-9);
    switch (GetParam().ending) {
        case Ending::CloseWhenClosable:
            // After 3 of 6 seconds the overlay may be closed, but the end has not been reached, so
            // nothing is paid.
            runSeconds(3.0);
            ASSERT_TRUE(overlay.closable());
            EXPECT_FALSE(overlay.watchedToEnd());
            EXPECT_TRUE(overlay.close());
            break;
        case Ending::FinishWatching:
            overlay.finishWatching();
            EXPECT_TRUE(overlay.watchedToEnd());
            EXPECT_EQ(rewards, 0) << "delivered from the frame, not from inside the overlay";
            break;
        case Ending::RunItsLength:
            runSeconds(6.0);
            EXPECT_TRUE(overlay.watchedToEnd());
            break;
    }
    // Gives the service frames in which to deliver a reward that is due.
    runSeconds(1.0);
    // Reaching the end does not close the overlay, so the two endings that were watched through
    // still have it open here. Closing it must not pay a second time.
    if (overlay.showing()) {
        EXPECT_TRUE(overlay.close());
    }
    engine.step();
    EXPECT_EQ(rewards, GetParam().rewarded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, RewardOnlyAtTheEnd,
                         testing::Values(RewardCase{"ClosedEarly", Ending::CloseWhenClosable, false},
                                         RewardCase{"PlayedToTheEnd", Ending::FinishWatching, true},
                                         RewardCase{"RanItsLength", Ending::RunItsLength, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LocalAds, TheRewardIsDeliveredEvenWhenTheAdvertisementWasReleasedWhileOnScreen) {
    auto ad = loadedRewarded();
    EventLog events;
    events.watch(*ad);
    int rewards = 0;
    ad->show([&](const engine::AdReward&) { ++rewards; });
    // The reload that follows a show releases the advertisement being shown and lets go of it.
    ad->release();
    EXPECT_TRUE(ad->isReleased());
    // The test's last reference is gone, yet the reward and the closed event below still arrive,
    // so the show must not depend on the caller keeping the advertisement.
    ad.reset();
    engine.adOverlay().finishWatching();
    engine.step();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(engine.adOverlay().close());
    engine.step();
    EXPECT_EQ(events.events.back(), "closed");
    EXPECT_EQ(rewards, 1) << "paid once";
}

TEST_F(LocalAds, AReleasedAdvertisementCannotBeShown) {
    auto ad = loadedInterstitial();
    EventLog events;
    events.watch(*ad);
    // Released before it was shown, unlike the case above: now show() opens no overlay, and the
    // only event is the failure in the next frame.
    ad->release();
    EXPECT_FALSE(ad->canShowAd());
    ad->show();
    EXPECT_FALSE(engine.adOverlay().showing());
    engine.step();
    EXPECT_EQ(events.events, (std::vector<std::string>{"failed: the advertisement was released"}));
}

struct CapCase {
    const char* name;
    double capSeconds;
    bool capsRewarded;
    // The kind shown second; the first is a rewarded one in every case.
    AdKind next;
    double waitSeconds;  // after the first advertisement closed
    bool canShow;
};

class FrequencyCap : public LocalAds, public testing::WithParamInterface<CapCase> {};

// The rewarded show that comes first starts the interval for interstitials even when capsRewarded
// is false. That setting only decides whether a rewarded advertisement has to wait as well.
TEST_P(FrequencyCap, CanBeShownNowAnswersNoWithinTheIntervalAfterTheLastFullScreenAdvertisement) {
    const CapCase& c = GetParam();
    adSettings().frequencyCapSeconds = c.capSeconds;
    adSettings().frequencyCapAppliesToRewarded = c.capsRewarded;
    auto first = loadedRewarded();
    // A rewarded advertisement may be shown without a reward handler.
    first->show(nullptr);
    engine.adOverlay().finishWatching();
    ASSERT_TRUE(engine.adOverlay().close());
    // Held as the common base type, since canShowAd is asked in the same way for both kinds.
    std::shared_ptr<engine::FullScreenAd> next;
    if (c.next == AdKind::Interstitial) {
        next = loadedInterstitial();
    } else {
        next = loadedRewarded();
    }
    // The load took half a second of the interval.
    runSeconds(c.waitSeconds - 0.5);
    EXPECT_EQ(next->canShowAd(), c.canShow);
}

// Each row sets its own cap. With a cap of 90, waiting 89 seconds is refused and exactly 90 is
// accepted: half a second goes into the load and 89.5 into frames. A cap of 0 switches the
// interval off, so half a second, the load alone, is enough. Waits below 0.5 would make no sense,
// because the load has already used that much.
INSTANTIATE_TEST_SUITE_P(
    Caps, FrequencyCap,
    testing::Values(CapCase{"InterstitialWithinDefault", 90.0, false, AdKind::Interstitial, 89.0, false},
                    CapCase{"InterstitialAfterDefault", 90.0, false, AdKind::Interstitial, 90.0, true},
                    CapCase{"InterstitialWithinShortCap", 10.0, false, AdKind::Interstitial, 9.5, false},
                    CapCase{"InterstitialAfterShortCap", 10.0, false, AdKind::Interstitial, 10.5, true},
                    CapCase{"CapSwitchedOff", 0.0, false, AdKind::Interstitial, 0.5, true},
                    CapCase{"RewardedNotCappedByDefault", 90.0, false, AdKind::Rewarded, 1.0, true},
                    CapCase{"RewardedCappedWhenSet", 90.0, true, AdKind::Rewarded, 1.0, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(LocalAds, TheDefaultsAreACapOfThreeMinutesNoneBeforeTheFirstMatchFullFillOnlineAndThreeSecondsToClose) {
    // Made on the spot and not taken from the engine, so what the engine's deployment sets does
    // not hide a changed default.
    const engine::LocalAdSettings defaults;
    EXPECT_EQ(defaults.frequencyCapSeconds, 180.0);
    EXPECT_TRUE(defaults.interstitialsAfterFirstMatch);
    EXPECT_EQ(defaults.fillRate, 1.0);
    EXPECT_FALSE(defaults.offline);
    EXPECT_EQ(defaults.closableAfterSeconds, 3.0);
    EXPECT_GT(defaults.loadSeconds, 0.0);
    // If the length were not greater, a rewarded show could not be closed before its end, and
    // closing early without a reward could not happen.
    EXPECT_GT(defaults.rewardedLengthSeconds, defaults.closableAfterSeconds);
}

// Two advertisements outlive their service, one idle and one on screen. Replacing the service has
// to end the running show and release game time, or the game would stand still with nobody left to
// let it go.
TEST_F(LocalAds, AnAdvertisementKeptBeyondItsServiceCannotBeShownAndAServiceGoingAwayEndsItsShow) {
    auto kept = loadedInterstitial();
    auto onScreen = loadedRewarded();
    onScreen->show(nullptr);
    ASSERT_TRUE(engine.time().gameTimeHeld());
    engine.setAdvertising(
        std::make_unique<engine::LocalAdvertisingService>(engine.time(), engine.adOverlay(), engine.deployment(), 1));
    EXPECT_FALSE(engine.adOverlay().showing());
    EXPECT_FALSE(engine.time().gameTimeHeld()) << "the old service let go of game time";
    // The new service is constructed before the old one is replaced, so the old one's departure
    // must not clear the listener that the new one has set.
    EXPECT_NE(engine.adOverlay().listener(), nullptr) << "the new service keeps the overlay";
    EXPECT_FALSE(kept->canShowAd());
    // Started after the replacement, so the line it finds comes from the show() call below.
    engine::LogCapture log;
    kept->show();
    EXPECT_TRUE(log.contains("the advertising service is gone"));
}

}  // namespace
