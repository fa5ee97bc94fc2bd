/*
 * Drives the advertisement overlay by hand with made-up clock readings and checks what it tells
 * its listener. A show is opened at a start time with the seconds until it may be closed and its
 * length; later readings passed to advance move it on, and finishWatching jumps to its end. The
 * fixture's listener turns each callback into a word, so a test can compare both the order of
 * events and how often they came.
 */
#include "engine/services/AdvertisementOverlay.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AdKind;
using engine::AdvertisementOverlay;

struct Heard : AdvertisementOverlay::Listener {
    std::vector<std::string> calls;
    void overlayWatchedToEnd() override { calls.push_back("end"); }
    void overlayClosed() override { calls.push_back("closed"); }
    void overlayClicked() override { calls.push_back("clicked"); }
};

class Overlay : public testing::Test {
protected:
    // The refused close writes a log line, so stderr is silenced for the test and switched back on
    // afterwards, because the switch outlives the fixture.
    void SetUp() override {
        engine::log::setStderrEnabled(false);
        overlay.setListener(&heard);
    }
    void TearDown() override { engine::log::setStderrEnabled(true); }
    // Declared before the overlay, so it is destroyed after it and the overlay's listener pointer
    // stays valid.
    Heard heard;
    AdvertisementOverlay overlay;
};

TEST_F(Overlay, AnInterstitialCountsDownToClosableAndRefusesAnEarlyCloseWithALine) {
    // Opened at 10.0 and closable after 3 seconds; the length of 6 is not used for an
    // interstitial. At 11.25 the show is 1.25 seconds old, which leaves 1.75, written as 1.8 in
    // the log line. At 13.0 it reaches closable and its end together.
    overlay.open(AdKind::Interstitial, 2, 10.0, 3.0, 6.0);
    EXPECT_TRUE(overlay.showing());
    EXPECT_EQ(overlay.creative(), 2);
    EXPECT_EQ(overlay.lengthSeconds(), 3.0) << "an interstitial runs until it is closable";
    overlay.advance(11.25);
    EXPECT_DOUBLE_EQ(overlay.secondsUntilClosable(), 1.75);
    engine::LogCapture log;
    EXPECT_FALSE(overlay.close());
    EXPECT_TRUE(log.contains("can be closed in 1.8 s"));
    EXPECT_TRUE(heard.calls.empty());
    overlay.advance(13.0);
    EXPECT_TRUE(overlay.closable());
    EXPECT_EQ(overlay.secondsUntilClosable(), 0.0);
    EXPECT_TRUE(overlay.close());
    EXPECT_FALSE(overlay.showing());
    EXPECT_FALSE(overlay.close()) << "nothing left to close";
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"end", "closed"}));
}

TEST_F(Overlay, ARewardedOneReachesItsEndOnceWhetherPlayedOrSkippedToIt) {
    overlay.open(AdKind::Rewarded, 0, 0.0, 3.0, 6.0);
    // Four seconds in, the show is past its 3 closable seconds but 2 short of its 6-second end, so
    // the two states are seen apart.
    overlay.advance(4.0);
    EXPECT_TRUE(overlay.closable());
    EXPECT_FALSE(overlay.watchedToEnd());
    EXPECT_DOUBLE_EQ(overlay.secondsUntilEnd(), 2.0);
    overlay.finishWatching();
    EXPECT_TRUE(overlay.watchedToEnd());
    EXPECT_EQ(overlay.secondsUntilEnd(), 0.0);
    overlay.advance(7.0);  // the wall clock catching up does not end it again
    overlay.finishWatching();
    overlay.click();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"end", "clicked"}));
}

TEST_F(Overlay, FinishWatchingMakesAnInterstitialClosableAtOnceAndLaterFramesDoNotMoveItBack) {
    overlay.open(AdKind::Interstitial, 0, 5.0, 3.0, 0.0);
    overlay.finishWatching();
    EXPECT_TRUE(overlay.closable());
    // The skip moved the show from 0 to 3 seconds at clock time 5.0. Half a second later it stands
    // at 3.5: time goes on from the skipped position and is not worked out again from the opening
    // time.
    overlay.advance(5.5);
    EXPECT_TRUE(overlay.closable());
    EXPECT_DOUBLE_EQ(overlay.elapsedSeconds(), 3.5);
}

TEST_F(Overlay, ANewShowStartsFromTheBeginning) {
    overlay.open(AdKind::Rewarded, 0, 0.0, 3.0, 6.0);
    overlay.finishWatching();
    ASSERT_TRUE(overlay.close());
    // Opened at 20.0 without an advance, so the elapsed time has to be reset by open itself.
    overlay.open(AdKind::Rewarded, 1, 20.0, 3.0, 6.0);
    EXPECT_FALSE(overlay.watchedToEnd());
    EXPECT_FALSE(overlay.closable());
    EXPECT_EQ(overlay.elapsedSeconds(), 0.0);
}

}  // namespace
