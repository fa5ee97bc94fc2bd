// The figures of a life's end: the place among the arena's snakes at the death, the coins leaving pays, the
// length of the life, and the local leaderboard's rows for a game over and for a leave.
#include "tests/support/MatchFixture.h"

#include "engine/services/GameServices.h"
#include "game/frontend/MenuText.h"
#include "game/match/ArenaStandings.h"
#include "game/match/MatchPause.h"
#include "game/match/SnakeList.h"
#include "game/progress/CoinsManager.h"
#include "game/tools/MatchReport.h"

#include <vector>

namespace {

using match_testing::Match;
using match_testing::MatchTest;

// The rivals, oldest first.
std::vector<Snake*> rivals(engine::Engine& engine) {
    std::vector<Snake*> out;
    for (Snake* snake : SnakeList::inScene(engine)) {
        if (!snake->isPlayer) out.push_back(snake);
    }
    std::sort(out.begin(), out.end(), [](const Snake* a, const Snake* b) { return a->birthOrder < b->birthOrder; });
    return out;
}

TEST_F(MatchTest, TheGameOverRankIsThePlayersPlaceByPointsAmongTheLivingSnakesAtTheDeath) {
    match.withoutAdvertisements();
    match.start();
    match.seconds(1.0);
    std::vector<Snake*> others = rivals(engine);
    ASSERT_EQ(others.size(), 35u);
    // 1000, 1200, ... 7800 points; the biggest is already dying and no longer counts.
    for (std::size_t i = 0; i < others.size(); ++i) others[i]->points = 1000 + 200 * static_cast<int>(i);
    others.back()->dieing = true;
    others[10]->points = 4150;  // level with the player: the older snake, the player, stands above
    match.player().points = 4150;
    // Above the player: 4200 to 7600 points (18 snakes); 34 living rivals and the player.
    EXPECT_EQ(ArenaStandings::playerPlace(engine).place, 19);
    match.player().DeathRoutine();
    EXPECT_EQ(match.manager().playerPlaceAtDeath().place, 19);
    EXPECT_EQ(match.manager().playerPlaceAtDeath().of, 35);
    // Whatever happens in the arena afterwards (a replacement came in; rivals eat on), the death's place stays.
    match.seconds(2.0);
    ASSERT_TRUE(match.active(match.manager().gameOverCanvas));
    EXPECT_EQ(Match::text(match.manager().currentRank), "19");
    EXPECT_EQ(Match::text(match.manager().currentRankTotal), "of 35");
}

TEST_F(MatchTest, APlayerGrownPastEverySnakeIsFirstAtTheGameOver) {
    match.withoutAdvertisements();
    match.start();
    match.player().points = 100000;
    match.player().DeathRoutine();
    match.seconds(2.0);
    EXPECT_EQ(Match::text(match.manager().currentRank), "1");
    EXPECT_EQ(Match::text(match.manager().currentRankTotal), "of 36");
}

TEST_F(MatchTest, TheReportsStandingsAreTheTablesRowsAsShownThePlayersOwnLast) {
    match.start();
    match.seconds(1.1);
    const nlohmann::json rows = MatchReport::standings(engine);
    ASSERT_EQ(rows.size(), 7u) << rows.dump();
    const int place = rows.back()["place"];
    EXPECT_EQ(place, ArenaStandings::playerPlace(engine).place);
    EXPECT_GT(place, 6) << "a new player is far down the table";
    EXPECT_EQ(rows.back()["name"], "YOU");
    EXPECT_EQ(rows.back()["is_player"], true);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(rows[static_cast<std::size_t>(k)]["place"], k + 1);
}

TEST_F(MatchTest, LeavingAfterPickingUpSevenCoinsShowsAndCreditsSeven) {
    match.withoutAdvertisements();
    match.start();
    match.coins().persistantCoins = 50;
    match.player().coinsCounter = 7;
    match.gameOverAt(1300);  // a score whose coin figure (50) is not what leaving pays
    EXPECT_EQ(Match::text(match.manager().currentCoins), "7");
    EXPECT_EQ(Match::text(match.manager().currentCoinsCaption), "COINS PICKED UP");
    match.manager().OnGameOverPlayButton();
    match.seconds(0.2);
    ASSERT_EQ(engine.scenes().activeScene().name, "Home");
    EXPECT_EQ(match.coins().persistantCoins, 57);
}

TEST(LongestLife, AfterASixSecondLifeAndFortySecondsOnTheGameOverScreenIsSixSeconds) {
    // Eight frames a second: 46 seconds of a full arena stay quick (the physics still steps every 0.02 s).
    Match match(1.0 / 8.0);
    match.withoutAdvertisements();
    match.start();
    match.frames(6 * 8 - 1);  // the first frame was the start's
    match.player().DeathRoutine();
    match.frames(40 * 8);
    ASSERT_TRUE(match.active(match.manager().gameOverCanvas));
    match.manager().OnGameOverPlayButton();
    match.frames(2);
    ASSERT_EQ(match.coins().SurvivaltimeLevel.size(), 1u);
    EXPECT_NEAR(match.coins().SurvivaltimeLevel[0], 6.0f, 0.01f);
    EXPECT_EQ(MenuText::seconds(match.coins().SurvivaltimeLevel[0]), "6s");
    EXPECT_NEAR(match.coins().totalPlayTime, 46.1f, 0.2f) << "time played still counts the whole match";
}

TEST_F(MatchTest, AGameOverAndALeaveEachAddOneLeaderboardRowBestFirst) {
    match.withoutAdvertisements();
    match.start();
    match.seconds(1.0);
    match.gameOverAt(900);
    std::vector<engine::LeaderboardRun> runs = engine.gameServices().topRuns(10);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].score, 900);
    EXPECT_EQ(runs[0].mode, "endless");
    EXPECT_NEAR(runs[0].lifeSeconds, 1.0, 0.05);
    EXPECT_EQ(runs[0].playedAtUtc.size(), 25u) << runs[0].playedAtUtc;
    // Leaving from the game-over screen adds nothing more: the run has ended already.
    match.manager().OnGameOverPlayButton();
    match.seconds(0.2);
    ASSERT_EQ(match.homeLoads, 1);
    EXPECT_EQ(engine.gameServices().topRuns(10).size(), 1u);

    // A timed match (as the menu's TIMED button sets it) left alive from the pause screen.
    GameSettings::Instance(engine).timeMode = true;
    match.start(true);
    match.seconds(2.0);
    match.player().points = 2500;
    auto* pause = engine.world().findObjectOfType<MatchPause>();
    ASSERT_NE(pause, nullptr);
    pause->pause();
    pause->leave();
    match.seconds(0.2);
    ASSERT_EQ(match.homeLoads, 2);
    runs = engine.gameServices().topRuns(10);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].score, 2500);
    EXPECT_EQ(runs[0].mode, "timed");
    EXPECT_NEAR(runs[0].lifeSeconds, 2.0, 0.05);
    EXPECT_EQ(runs[1].score, 900);

    // Closing the program in the middle of a life ends no run.
    match.start();
    match.seconds(1.0);
    engine.quit();
    match.frames(1);
    EXPECT_EQ(engine.gameServices().topRuns(10).size(), 2u);
}

}  // namespace
