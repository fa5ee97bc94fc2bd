// The match manager in the real match scene: HUD, game over, best score and leaderboard, respawns, leaving.
#include "tests/support/MatchFixture.h"

#include "engine/services/GameServices.h"
#include "engine/ui/Selectable.h"
#include "game/arena/Population.h"
#include "game/food/Food.h"
#include "game/food/FoodManager.h"
#include "game/progress/CoinsManager.h"

#include <optional>
#include <vector>

namespace {

using match_testing::Match;
using match_testing::MatchTest;

TEST_F(MatchTest, TheHudShowsThePlayersPointsAndCoinsEveryFrameAndKeepsThemOnceTheSnakeIsGone) {
    match.start();
    match.player().points = 777;
    match.player().coinsCounter = 4;
    match.frames(1);
    EXPECT_EQ(Match::text(match.manager().InGameLenghtText), "777");
    EXPECT_EQ(Match::text(match.manager().coinsCount), "4");
    // Destroying the snake does not take its points record away at once; the frame that follows
    // lets the manager notice that the snake is gone, and from then on the text must stay at 777.
    engine.destroy(match.player().gameObject());
    match.frames(1);
    match.player().points = 999;  // the record is still readable, but no longer shown
    match.frames(1);
    EXPECT_EQ(Match::text(match.manager().InGameLenghtText), "777");
}

// One balance before the game over, with what the paid respawn must answer: whether it goes ahead,
// the toast it shows and the coins left.
struct CoinRespawnCase {
    const char* name;
    int balance;
    bool respawns;
    const char* toast;
    int balanceAfter;
};

class CoinRespawn : public MatchTest, public ::testing::WithParamInterface<CoinRespawnCase> {};

// The result is checked twice, straight after the request and again after the reload. The first
// pass, with no frame in between, shows that the price is taken and the loader opened at once.
TEST_P(CoinRespawn, NeedsMoreThanOneHundredCoins) {
    const CoinRespawnCase& c = GetParam();
    match.start();
    match.coins().persistantCoins = c.balance;
    match.gameOverAt(800);
    match.manager().respawnPlayer();
    ASSERT_FALSE(engine.toasts().history().empty());
    EXPECT_EQ(engine.toasts().history().back(), c.toast);
    EXPECT_EQ(match.coins().persistantCoins, c.balanceAfter);
    EXPECT_EQ(match.manager().isLoading(), c.respawns);
    EXPECT_EQ(match.active(match.manager().loaderCanvas), c.respawns);
    EXPECT_TRUE(match.active(match.manager().gameOverCanvas)) << "the screens stay as they are";
    // Enough for the loader's minimum of 1.1 s, so an accepted respawn has loaded its second
    // match, while a refused one still stands at the first.
    match.seconds(1.5);
    EXPECT_EQ(match.matchLoads, c.respawns ? 2 : 1);
    EXPECT_EQ(match.coins().persistantCoins, c.balanceAfter) << "the new match sees the reduced balance";
}

// The rows sit on the boundary: a balance equal to the price of 100 is refused and left alone, and
// 101 is the smallest that passes, leaving 101 - 100 = 1.
INSTANTIATE_TEST_SUITE_P(Balances, CoinRespawn,
                         ::testing::Values(CoinRespawnCase{"Exactly100IsRefused", 100, false, "Not enough coins!", 100},
                                           CoinRespawnCase{"ZeroIsRefused", 0, false, "Not enough coins!", 0},
                                           CoinRespawnCase{"101IsAcceptedAndLeaves1", 101, true, "-100", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A reload already under way has to turn the second request away before the price is taken: 500 -
// 100 = 400, not 300, and one reload instead of two.
TEST_F(MatchTest, ASecondRespawnRequestWhileTheSceneReloadsTakesNoMoreCoins) {
    match.start();
    match.coins().persistantCoins = 500;
    match.gameOverAt(800);
    match.manager().respawnPlayer();
    match.manager().respawnPlayer();
    EXPECT_EQ(match.coins().persistantCoins, 400);
    match.seconds(1.5);
    EXPECT_EQ(match.matchLoads, 2);
}

// An absent stored value means the key was never written, which is different from a stored 0. The
// last two fields are the preference after the game over and the score the leaderboard receives.
struct BestScoreCase {
    const char* name;
    std::optional<int> stored;
    int points;
    int storedAfter;
    int reported;
};

class BestScore : public MatchTest, public ::testing::WithParamInterface<BestScoreCase> {};

TEST_P(BestScore, IsStoredWhenReachedAndTheBestIsReported) {
    const BestScoreCase& c = GetParam();
    // Signing in comes first because a report is made only for a signed-in user.
    engine.gameServices().authenticate([](bool) {});
    if (c.stored) engine.preferences().setInt("hiScore", *c.stored);
    match.start();
    // Opened after the start so that lines logged while the scene was built do not count.
    engine::LogCapture log;
    match.gameOverAt(c.points);
    // Read before any further frame: the preference is written within the game over itself, while
    // the leaderboard's answer needs frames to arrive.
    EXPECT_EQ(engine.preferences().getInt("hiScore"), c.storedAfter);
    match.frames(2);  // the report's answer comes from the frame
    EXPECT_EQ(log.countContaining("Update Score Success"), 1);
    EXPECT_EQ(engine.gameServices().bestScore(engine.deployment().leaderboardEndless), c.reported);
    EXPECT_FALSE(engine.gameServices().bestScore(engine.deployment().leaderboardTimed)) << "endless mode";
}

// The leaderboard gets the larger of the two scores. With 900 stored, 1200 replaces it and is
// reported, while 500 leaves it alone and 900 goes out instead of the score just made.
INSTANTIATE_TEST_SUITE_P(Scores, BestScore,
                         ::testing::Values(BestScoreCase{"FirstEver", std::nullopt, 640, 640, 640},
                                           BestScoreCase{"HigherReplacesIt", 900, 1200, 1200, 1200},
                                           BestScoreCase{"EqualIsWrittenAgain", 900, 900, 900, 900},
                                           BestScoreCase{"LowerReportsTheStoredBest", 900, 500, 900, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

// The argument true starts the match in timed mode, and that mode alone decides which of the two
// leaderboards gets the score; the other must stay without an entry.
TEST_F(MatchTest, TimedModeReportsToTheTimedLeaderboard) {
    engine.gameServices().authenticate([](bool) {});
    match.start(true);
    match.gameOverAt(700);
    match.frames(2);
    EXPECT_EQ(engine.gameServices().bestScore(engine.deployment().leaderboardTimed), 700);
    EXPECT_FALSE(engine.gameServices().bestScore(engine.deployment().leaderboardEndless));
}

TEST_F(MatchTest, WithoutASignedInUserNothingIsReportedButTheBestScoreIsKept) {
    match.start();
    engine::LogCapture log;
    match.gameOverAt(700);
    match.frames(2);
    EXPECT_EQ(engine.preferences().getInt("hiScore"), 700);
    EXPECT_FALSE(engine.gameServices().bestScore(engine.deployment().leaderboardEndless));
    // The shorter text covers the success and the failure line alike, so neither a sent nor a
    // refused report slips through.
    EXPECT_FALSE(log.contains("Update Score"));
}

TEST_F(MatchTest, AFailedReportIsOnlyALogLine) {
    engine.gameServices().authenticate([](bool) {});
    match.start();
    // A leaderboard the deployment does not name: the service refuses the report.
    GameSettings::instance->leadeboardEndless = "coil-arena.leaderboard.unknown";
    engine::LogCapture log;
    match.gameOverAt(700);
    match.frames(2);
    EXPECT_EQ(log.countContaining("Update Score Fail"), 1);
    EXPECT_FALSE(log.contains("Update Score Success"));
}

// A final score with the coins a respawn at that score would start with, as text because the
// screen's caption is compared.
struct CoinFigureCase {
    int score;
    const char* coins;
};

class CoinFigure : public MatchTest, public ::testing::WithParamInterface<CoinFigureCase> {};

// Three coin figures stand side by side here and must not be mixed up: the 7 picked up, the
// balance of 1234, and the coins a respawn gives, which depend on the score alone. Their values
// differ so that a swapped label shows.
TEST_P(CoinFigure, TheGameOverScreenShowsScoreCoinsPickedUpBalanceAndWhatARespawnKeeps) {
    match.start();
    match.coins().persistantCoins = 1234;
    match.player().coinsCounter = 7;
    match.gameOverAt(GetParam().score);
    PhotonGameManager& m = match.manager();
    EXPECT_EQ(Match::text(m.currentScore), std::to_string(GetParam().score));
    EXPECT_EQ(Match::text(m.currentCoins), "7") << "what leaving pays, whatever the score";
    EXPECT_EQ(Match::text(m.TotalCoins), "1234") << "the balance before this life's coins are credited";
    EXPECT_EQ(Match::text(m.respawnKeeps),
              "KEEP LENGTH " + std::to_string(GetParam().score) + ", START WITH " + GetParam().coins + " COINS");
    EXPECT_NE(Match::text(m.currentRank), "27");
    EXPECT_TRUE(match.active(m.gameOverCanvas));
    EXPECT_TRUE(match.active(m.timerGameOverPanel));
    EXPECT_FALSE(match.active(m.InGameCanvas));
}

// The coins are the points above 300 divided by 20 and rounded down: 319 gives 19 / 20 = 0, 320
// gives 20 / 20 = 1, and 1000 gives 700 / 20 = 35.
INSTANTIATE_TEST_SUITE_P(Scores, CoinFigure,
                         ::testing::Values(CoinFigureCase{300, "0"}, CoinFigureCase{319, "0"}, CoinFigureCase{320, "1"},
                                           CoinFigureCase{1000, "35"}),
                         [](const auto& info) { return "Score" + std::to_string(info.param.score); });

TEST_F(MatchTest, ARespawnAt1000StartsTheNextLifeWith1000PointsAndACoinCounterOf35) {
    match.start();
    match.player().coinsCounter = 7;  // picked up in this life: not carried over
    match.gameOverAt(1000);
    match.manager().respawningPlayerSame();
    // The kept figures are already set before the scene goes away. The next life starts from them,
    // so they have to be in place before the reload.
    EXPECT_EQ(match.coins().gameOverScore, 1000);
    EXPECT_EQ(match.coins().gameOverCoins, 35);
    // Steps frame by frame and stops at the second load, so that the single frame after it is the
    // new life's first. A fixed wait would let the snake eat and change its points before they are
    // read.
    for (int i = 0; i < 120 && match.matchLoads < 2; ++i) match.frames(1);
    ASSERT_EQ(match.matchLoads, 2);
    match.frames(1);  // the new life's first frame
    EXPECT_EQ(match.player().startingPoints, 1000);
    EXPECT_EQ(match.player().points, 1000);
    EXPECT_EQ(match.player().coinsCounter, 35);
    EXPECT_EQ(match.coins().currentLevelScore, 1000);
    EXPECT_EQ(Match::text(match.manager().InGameLenghtText), "1000");
    EXPECT_TRUE(match.coins().ScoreLevel.empty()) << "a respawn appends nothing";
    // The next game over says that the counter it shows holds the 35 the respawn gave.
    match.player().coinsCounter = 35 + 4;
    match.gameOverAt(1200);
    EXPECT_EQ(Match::text(match.manager().currentCoins), "39");
    EXPECT_EQ(Match::text(match.manager().currentCoinsCaption), "35 KEPT + PICKED");
    // A game over alone adds no record either; the entry is made when the match is left.
    EXPECT_TRUE(match.coins().SurvivaltimeLevel.empty());
}

TEST_F(MatchTest, LeavingCreditsTheCoinsRecordsTheMatchOnceAndLoadsHomeAFifthOfASecondLater) {
    match.start();
    match.coins().persistantCoins = 50;
    // Two seconds of life, which together with the death's own frame make up the 2.02 s expected
    // in the records below.
    match.seconds(2.0);
    match.player().coinsCounter = 6;
    match.gameOverAt(740);
    // The interstitial holds game time; once closed, the time on the game-over screen counts too.
    ASSERT_TRUE(engine.adOverlay().showing());
    match.seconds(3.1);
    ASSERT_TRUE(engine.adOverlay().close());
    // Game time runs again after the close, so this second counts for the match but not for the
    // life.
    match.seconds(1.0);
    engine::LogCapture log;
    match.manager().OnGameOverPlayButton();
    // Three frames are about 0.05 s, still short of the 0.1 s that leaving waits; the five after
    // them bring it to about 0.13 s, past the wait.
    match.frames(3);
    EXPECT_EQ(match.homeLoads, 0) << "0.1 s later";
    match.frames(5);
    EXPECT_EQ(match.homeLoads, 1);
    EXPECT_EQ(engine.scenes().activeScene().name, "Home");
    EXPECT_TRUE(log.contains("OnGameOverPlayButton"));
    // The balance of 50 plus the 6 coins picked up.
    EXPECT_EQ(match.coins().persistantCoins, 56);
    ASSERT_EQ(match.coins().ScoreLevel.size(), 1u);
    // The recorded score leaves out the 300 points a snake starts with: 740 - 300 = 440.
    EXPECT_EQ(match.coins().ScoreLevel[0], 440);
    ASSERT_EQ(match.coins().SurvivaltimeLevel.size(), 1u);
    EXPECT_NEAR(match.coins().SurvivaltimeLevel[0], 2.02f, 0.05f) << "the life, up to the death";
    EXPECT_NEAR(match.coins().currentLevelTime, 2.02f, 0.05f);
    // About 2.0 s of life, 1.0 s on the screen after the close and the 0.1 s of leaving. The 3.1 s
    // behind the advertisement are missing from the sum because game time was held.
    EXPECT_NEAR(match.coins().totalPlayTime, 3.12f, 0.05f) << "the match, game-over screen included";
}

// A stored preference, or none, with whether the right-hand layout is expected.
struct ControlCase {
    const char* name;
    std::optional<int> pref;
    bool right;
};

class ControlSide : public MatchTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlSide, OnlyControlPrefOneShowsTheRightHandLayout) {
    // Written before the start, so the value is there when the scene sets up its controls. Without
    // a value the key stays absent, which has to act like the left-hand setting.
    if (GetParam().pref) engine.preferences().setInt("ControlPref", *GetParam().pref);
    match.start();
    EXPECT_EQ(match.active(match.manager().rightPrefControl), GetParam().right);
    // The two layouts are checked as opposites, so a case with both shown or both hidden fails.
    EXPECT_EQ(match.active(match.manager().leftPrefControl), !GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Prefs, ControlSide,
                         ::testing::Values(ControlCase{"Zero", 0, false}, ControlCase{"Two", 2, false},
                                           ControlCase{"Absent", std::nullopt, false}, ControlCase{"One", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, WithNoInterstitialReadyTheGameOverStillOpensItsScreen) {
    match.start();  // the advertisements' loads are still out on the first frame
    ASSERT_FALSE(adMobAdsScript::instance->interstitialAd);
    match.gameOverAt(500);
    // The toast tells the player that no advertisement came; the screen and its respawn offer open
    // regardless, with nothing covering them.
    EXPECT_EQ(engine.toasts().history().back(), "Ad not ready Yet!");
    EXPECT_TRUE(match.active(match.manager().gameOverCanvas));
    EXPECT_TRUE(match.active(match.manager().timerGameOverPanel));
    EXPECT_FALSE(engine.adOverlay().showing());
}

TEST_F(MatchTest, AReadyInterstitialShowsAtGameOverAndHoldsTheRespawnCountdown) {
    match.start();
    // Gives the advertisement time to finish loading; the assertion after it stops the test if the
    // load is still out, as the rest would then prove nothing.
    match.seconds(1.0);
    ASSERT_TRUE(adMobAdsScript::instance->interstitialAd);
    match.gameOverAt(500);
    ASSERT_TRUE(engine.adOverlay().showing());
    match.seconds(6.0);  // game time stands still behind the advertisement: longer than the offer's five seconds
    EXPECT_TRUE(match.active(match.manager().timerGameOverPanel));
    ASSERT_TRUE(engine.adOverlay().close());
    // Just over the offer's five seconds, counted from the close. Had the countdown run behind the
    // advertisement, the panel would already have been gone at the check before.
    match.seconds(5.2);
    EXPECT_FALSE(match.active(match.manager().timerGameOverPanel)) << "its five seconds ran after the close";
}

TEST_F(MatchTest, TheAdvertisementRespawnHappensOnlyOnceTheRewardHandlerRan) {
    match.start();
    match.seconds(1.0);
    match.gameOverAt(1000);
    ASSERT_TRUE(engine.adOverlay().showing()) << "the game over's interstitial";
    // The interstitial has to be out of the way first, as the rewarded advertisement needs the
    // overlay for itself.
    match.seconds(3.1);
    ASSERT_TRUE(engine.adOverlay().close());
    match.frames(1);
    // Pressed through the button, not by a call to the manager, so the button's link to the
    // rewarded advertisement is tested as well.
    match.button("RespawnAdButton").click();
    ASSERT_TRUE(engine.adOverlay().showing());
    EXPECT_EQ(engine.adOverlay().kind(), engine::AdKind::Rewarded);
    match.seconds(2.0);
    EXPECT_FALSE(match.manager().isLoading()) << "not when the advertisement starts";
    // No score has been kept for a next life yet, so closing now would leave nothing to respawn
    // with.
    EXPECT_EQ(match.coins().gameOverScore, 0);
    engine.adOverlay().finishWatching();
    // After the watching is finished, one frame is enough for the reward to start the reload, even
    // though the advertisement is still on the screen.
    match.frames(1);
    EXPECT_TRUE(match.manager().isLoading());
    EXPECT_EQ(match.coins().gameOverScore, 1000);
    ASSERT_TRUE(engine.adOverlay().close());
    // The reload must complete after the overlay closes, and only once: the start and this respawn
    // make two loads.
    match.seconds(1.5);
    EXPECT_EQ(match.matchLoads, 2);
}

TEST_F(MatchTest, ThePlayersDeathInTheSceneOpensTheGameOverScreenWithTheFinalScore) {
    match.start();
    // Still inside the protection at the start, so no rival in the crowded arena ends the life first; the
    // arena's edge ends it all the same.
    match.seconds(7.0);
    ASSERT_FALSE(match.player().dieing);
    // Set after the seconds of play, so that food eaten meanwhile cannot alter the final score
    // that is compared.
    match.player().points = 930;
    engine::Transform& head = match.player().SnakeHead->transform();
    head.setPosition({1001.0f, 0.0f, 0.0f});  // out of the arena
    // Given while the snake is still alive; the death found in the next frame has to carry these
    // coins to the screen.
    match.player().coinsCounter = 3;
    match.frames(1);
    EXPECT_TRUE(match.player().dieing);
    // The screen opens some time after the death, not in the same frame; this wait covers that
    // delay.
    match.seconds(1.6);
    EXPECT_TRUE(match.active(match.manager().gameOverCanvas));
    EXPECT_EQ(Match::text(match.manager().currentScore), "930");
    EXPECT_EQ(Match::text(match.manager().currentCoins), "3");
}

}  // namespace

namespace {

using match_testing::MatchTest;

// Batch items are recognised by position: the pool's size is taken first, and what lies behind
// that index afterwards belongs to this call.
TEST_F(MatchTest, SpawnFoodScattersOneBatchNeverWithTheLastPicture) {
    // The pictures are registered before the start so that they exist when the scene is built. The
    // test needs two or more in the list: with a single one, leaving out the last would leave none
    // to choose from.
    for (int i = 0; i < 10; ++i) engine.sprites().add("food" + std::to_string(i), 64, 64);
    for (int i = 0; i < 3; ++i) engine.sprites().add("pellet" + std::to_string(i), 64, 64);
    match.start();
    FoodManager& foods = *FoodManager::instance;
    foods.foodQuantity = 60;
    const std::size_t before = foods.foodPool.size();
    match.manager().spawnFood();
    ASSERT_EQ(foods.foodPool.size(), before + 60);
    ASSERT_GE(foods.candies.size(), 2u);
    const engine::Sprite* last = foods.candies.back();
    ASSERT_NE(last, nullptr);
    for (std::size_t i = before; i < foods.foodPool.size(); ++i) {
        const engine::GameObject& item = *foods.foodPool[i];
        const auto* food = item.getComponent<Food>();
        ASSERT_NE(food, nullptr);
        EXPECT_NE(food->spriteRenderer->sprite, last);
        // The thousandth on top allows for rounding in the position of an item placed right at the
        // edge.
        EXPECT_LE(glm::length(item.transform().position()), Population::instance->spawnCircleLenght * 1.001f);
    }
}

TEST_F(MatchTest, LeavingTheMatchClearsTheFoodAtOnce) {
    // Without an interstitial, nothing holds game time at the game over, and leaving can act
    // straight away.
    match.withoutAdvertisements();
    match.start();
    const engine::Ref<FoodManager> foods = FoodManager::instance;
    ASSERT_FALSE(foods->foodPool.empty());
    match.gameOverAt(500);
    match.manager().OnGameOverPlayButton();
    // A single frame, well inside the 0.1 s before the scene changes. The items must be gone
    // already, while the active scene is still the match; otherwise the scene's own teardown could
    // be what removed them.
    match.frames(1);
    // The pool's entries are references that read as empty once their object is destroyed, so the
    // list itself need not be cleared.
    for (const auto& item : foods->foodPool) EXPECT_FALSE(item) << "removed before the scene change";
    EXPECT_EQ(engine.scenes().activeScene().name, "GameScene");
}

}  // namespace

namespace {

// Leaving acts 0.1 s (six frames) after the press; a respawn takes its price at once and reloads later.
enum class Order { LeaveThenRespawnForCoins, LeaveThenRespawnReward, RespawnThenLeave };

// One order in which the two choices are made, with the name that the test's output shows.
struct RaceCase {
    const char* name;
    Order order;
    // GoogleTest finds this function by argument lookup and uses it to print the parameter;
    // without it the struct would appear as raw bytes.
    friend void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }
};

class LeaveRespawnRace : public ::testing::TestWithParam<RaceCase> {};

}  // namespace

// Every frame offset of the window and one past it; the sanitizer build (ten times slower) takes its ends and
// its middle.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kOffsets[] = {0, 3, 6, 7};
#else
// Leaving takes six frames, so 0 to 5 fall within its wait, 6 on its end and 7 behind it.
constexpr int kOffsets[] = {0, 1, 2, 3, 4, 5, 6, 7};
#endif

// Whichever choice comes first must win completely. The test makes the first, lets a number of
// frames pass, makes the second, and then checks the balance, the loads and the match records
// together, since a half-done mixture would show in one of them.
TEST_P(LeaveRespawnRace, NeverTakesCoinsWithoutARespawnInAnyFrameOfTheLeavingWindow) {
    for (const int offset : kOffsets) {
        SCOPED_TRACE("second choice " + std::to_string(offset) + " frames after the first");
        // A new match for each offset: the loads and records are counted from zero, and nothing of
        // the previous race is left over.
        Match match;
        match.withoutAdvertisements();
        match.start();
        match.coins().persistantCoins = 500;
        match.seconds(0.2);
        // With no coins picked up, leaving credits nothing, so any change from 500 is the price of
        // a respawn.
        match.player().coinsCounter = 0;
        match.gameOverAt(800);
        PhotonGameManager& manager = match.manager();
        // Holds the manager by reference, so it may be called only while that manager exists; the
        // condition before the call sees to that.
        const auto secondChoice = [&] {
            switch (GetParam().order) {
                case Order::LeaveThenRespawnForCoins: manager.respawnPlayer(); break;
                case Order::LeaveThenRespawnReward: manager.respawningPlayerSame(); break;
                case Order::RespawnThenLeave: manager.OnGameOverPlayButton(); break;
            }
        };
        if (GetParam().order == Order::RespawnThenLeave) {
            manager.respawnPlayer();
        } else {
            manager.OnGameOverPlayButton();
            EXPECT_FALSE(match.active(manager.timerGameOverPanel)) << "leaving closes the respawn offer";
        }
        match.frames(offset);
        // At the later offsets home may already be loaded and the manager gone with its scene.
        // There is then no second choice to make, and the checks below still apply to the first.
        if (match.homeLoads == 0 && PhotonGameManager::Instance) secondChoice();
        match.seconds(1.5);
        if (GetParam().order == Order::RespawnThenLeave) {
            // One price paid, 500 - 100 = 400, and one reload for it; the late leave must neither
            // load home nor record the match.
            EXPECT_EQ(match.coins().persistantCoins, 400);
            EXPECT_EQ(match.matchLoads, 2) << "the respawn goes ahead";
            EXPECT_EQ(match.homeLoads, 0);
            EXPECT_TRUE(match.coins().ScoreLevel.empty());
        } else {
            EXPECT_EQ(match.coins().persistantCoins, 500) << "no coins taken for a respawn that never comes";
            // The match was loaded at the start and not again, whichever kind of respawn was
            // tried.
            EXPECT_EQ(match.matchLoads, 1);
            EXPECT_EQ(match.homeLoads, 1);
            EXPECT_EQ(match.coins().ScoreLevel.size(), 1u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, LeaveRespawnRace,
                         ::testing::Values(RaceCase{"LeaveThenRespawnForCoins", Order::LeaveThenRespawnForCoins},
                                           RaceCase{"LeaveThenRespawnReward", Order::LeaveThenRespawnReward},
                                           RaceCase{"RespawnThenLeave", Order::RespawnThenLeave}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, TwoLeavePressesInOneFrameCountTheMatchOnce) {
    match.withoutAdvertisements();
    match.start();
    match.seconds(1.0);
    match.player().coinsCounter = 4;
    match.gameOverAt(700);
    match.frames(1);
    // Enter on the selected button and a click in the same frame.
    match.button("LeaveButton").click();
    // The click before has already started the leaving, so this call finds it under way and must
    // change nothing: 4 coins are credited, not 8, and one record is made, not two.
    match.manager().OnGameOverPlayButton();
    // Well past the 0.1 s of leaving, so a second load of home would have had time to happen.
    match.seconds(0.5);
    EXPECT_EQ(match.homeLoads, 1);
    EXPECT_EQ(match.coins().ScoreLevel.size(), 1u);
    EXPECT_EQ(match.coins().SurvivaltimeLevel.size(), 1u);
    EXPECT_EQ(match.coins().persistantCoins, 4) << "the coins picked up are credited once";
}

// No game over takes place here: the snake is alive when the game closes, so the closing itself
// has to credit the coins, add the record and write the preferences.
TEST_F(MatchTest, ClosingTheGameDuringAMatchCountsItAsLeavingWouldAndStoresTheRecords) {
    match.start();
    match.coins().persistantCoins = 40;
    // Changed after the start so that the value found in the preferences at the end must have been
    // written by this closing.
    match.assets.skinsGround.groundValue = 2;
    match.seconds(2.0);
    match.player().points = 960;
    match.player().coinsCounter = 9;
    match.coins().totalKills += 2;
    engine.quit();
    // The request to quit is carried out in the next frame; the assertion after it makes sure that
    // the records are read after the end.
    match.frames(1);
    ASSERT_TRUE(engine.hasQuit());
    EXPECT_EQ(match.coins().persistantCoins, 49) << "the coins picked up are credited";
    ASSERT_EQ(match.coins().ScoreLevel.size(), 1u);
    // As with leaving, the 300 starting points are taken off: 960 - 300 = 660. The balance is 40 +
    // 9 = 49.
    EXPECT_EQ(match.coins().ScoreLevel[0], 660);
    EXPECT_NEAR(match.coins().totalPlayTime, 2.0f, 0.05f);
    // The values so far were those in memory; from here on the stored ones are read, which are
    // what a next start of the game would find.
    engine::Preferences& store = engine.preferences();
    EXPECT_EQ(store.getInt("coins"), 49);
    EXPECT_EQ(store.getInt("totalKills"), 2);
    EXPECT_EQ(store.getInt("totalGames"), 1);
    EXPECT_NEAR(store.getFloat("playTime"), 2.0f, 0.05f);
    EXPECT_EQ(store.getInt("groundValue"), 2);
    EXPECT_EQ(store.getInt("hiScore"), 960) << "as a leave from the pause screen";
}

TEST_F(MatchTest, ClosingTheGameWhileLeavingCountsTheMatchOnce) {
    match.withoutAdvertisements();
    match.start();
    match.seconds(1.0);
    match.player().coinsCounter = 5;
    match.gameOverAt(800);
    match.manager().OnGameOverPlayButton();
    // Two frames of the six that leaving waits, so the quit falls between the press and the change
    // to home.
    match.frames(2);
    engine.quit();
    match.frames(1);
    EXPECT_EQ(match.coins().ScoreLevel.size(), 1u);
    // The press and the quit both lead to the same crediting; a second pass would make it 10 coins
    // and two records.
    EXPECT_EQ(match.coins().persistantCoins, 5);
    EXPECT_EQ(engine.preferences().getInt("coins"), 5);
}

namespace {

TEST(MatchKeys, TheArrowKeysInAMatchSteerAndNeverMoveTheInterfacesFocus) {
    match_testing::Match match;
    // The arrow keys as the keyboard source reports them to the interface.
    engine::ScriptedInput& arrows = match.steering;
    match.start();
    match.seconds(0.5);
    // The keys' focus would show on a control they can reach: none may be selected by them in a match.
    auto focusShown = [&] {
        engine::GameObject* selected = match.engine.ui().currentSelected();
        auto* control = selected ? selected->getComponent<engine::Selectable>() : nullptr;
        return match.engine.ui().focusVisible() && control && control->navigable;
    };
    // Each key is held for three frames and released for three, so the next one is a new press.
    // Left and down come twice, to try them again after the other directions.
    for (const char* key : {"UiUp", "UiDown", "UiLeft", "UiRight", "UiLeft", "UiDown"}) {
        arrows.setButton(key, true);
        match.frames(3);
        arrows.setButton(key, false);
        match.frames(3);
        EXPECT_FALSE(focusShown()) << key << " took the focus to a HUD button";
    }
    // Even with the pause button clicked before (the selected control, as after a resumed pause).
    match.engine.ui().setSelected(&match.object("PauseButton"));
    arrows.setButton("UiLeft", true);
    match.frames(3);
    EXPECT_FALSE(focusShown());
}

}  // namespace
