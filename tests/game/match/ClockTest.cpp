// The timed-mode clock: its text, what it publishes, its end, and what the end does to the snakes.
#include "tests/support/MatchFixture.h"

#include "game/match/DisplayTimer.h"
#include "game/match/HighScoreTable.h"
#include "game/match/Minimap.h"
#include "game/scenes/MatchManagerSetup.h"
#include "tests/support/ArenaFixture.h"

namespace {

// A clock on its own object beside a match manager as the scene builds it (its own clock stays off outside timed
// mode), at the given frame time.
class Clock {
public:
    explicit Clock(double frameTime) : engine(testing_support::testConfig(frameTime)) {
        manager = &MatchManagerSetup::build(engine, assets, nullptr);
        engine::GameObject& o = engine.createObject("GameTime");
        // The label below the clock's object, as in the scene (a Ref to its own object would keep it for ever).
        label = &engine.createObject("GameTimer", &o.transform()).addComponent<engine::Text>();
        timer = &o.addComponent<DisplayTimer>();
        timer->timer = engine::Ref<engine::Text>::to(label);
    }
    DataAssets assets;  // before the engine: its objects point into it
    testing_support::TestEngine engine;
    PhotonGameManager* manager = nullptr;
    engine::Text* label = nullptr;
    DisplayTimer* timer = nullptr;
};

TEST(DisplayTimer, TheFirstFrameAtSixtyFramesPerSecondShows3_59_98) {
    Clock clock(1.0 / 60.0);
    clock.engine.step();
    EXPECT_EQ(clock.label->text, "3:59:98");
    EXPECT_EQ(clock.manager->gameTimeCheck, 3.0f);
}

struct TickCase {
    const char* name;
    float minutes, seconds, hundredths;
    std::vector<std::string> texts;  // after each frame of 0.02 s
};

class ClockTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(ClockTicks, TheHundredthsMoveByTwoPerFrameOf20ms) {
    const TickCase& c = GetParam();
    Clock clock(0.02);
    clock.timer->minutes = c.minutes;
    clock.timer->seconds = c.seconds;
    clock.timer->miliseconds = c.hundredths;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        clock.engine.step();
        texts.push_back(clock.label->text);
    }
    EXPECT_EQ(texts, c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ClockTicks,
    ::testing::Values(
        // From exactly 1 the frame shows -1; the next frame starts the next second.
        // From exactly 1 the count stands at -1 for a frame (shown as 00); the next frame starts the next second.
        TickCase{"MinusOneHundredths", 2, 10, 1, {"2:10:00", "2:09:98"}},
        TickCase{"ASecondEndsAtZeroOrLess", 1, 0, 4, {"1:00:02", "1:00:00", "0:59:98"}},
        // The last second of the last minute: the count turns to -1 and 59 once, then stands still; the text
        // reads no time left.
        TickCase{"TheEnd", 0, 0, 1, {"0:00:00", "0:00:00", "0:00:00", "0:00:00"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayTimer, OnceExpiredItKeepsWritingMinusOneAndNoLongerChangesItsText) {
    Clock clock(0.02);
    clock.timer->minutes = 0;
    clock.timer->seconds = 0;
    clock.timer->miliseconds = 1;
    clock.engine.runFrames(2);
    ASSERT_EQ(clock.manager->gameTimeCheck, -1.0f);
    const std::string frozen = clock.label->text;
    for (int i = 0; i < 5; ++i) {
        clock.manager->gameTimeCheck = 2.0f;
        clock.label->text = "changed";
        clock.engine.step();
        EXPECT_EQ(clock.manager->gameTimeCheck, -1.0f);
        EXPECT_EQ(clock.label->text, "changed") << "the text is no longer written";
    }
    EXPECT_EQ(frozen, "0:00:00");
}

struct TextCase {
    float minutes, seconds, hundredths;
    const char* text;
};

TEST(DisplayTimer, ShowsMinutesThenSecondsAndHundredthsWithTwoDigitsEachAndNeverAMinus) {
    const TextCase cases[] = {
        {4, 0, 0, "4:00:00"}, {3, 5, 40.7f, "3:05:40"}, {0, 9, 7.2f, "0:09:07"}, {3, 59, 98.4f, "3:59:98"},
        {0, 0, 0, "0:00:00"}, {2, 10, -1, "2:10:00"},   {-1, 59, 98, "0:00:00"}, {0, 0, 99.99f, "0:00:99"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(DisplayTimer::clockText(c.minutes, c.seconds, c.hundredths), c.text)
            << c.minutes << " " << c.seconds << " " << c.hundredths;
    }
}

TEST(DisplayTimer, TheWholeCountLastsAtLeastFourMinutesAndAbout244SecondsAtSixtyFramesPerSecond) {
    Clock clock(1.0 / 60.0);
    int frames = 0;
    while (clock.manager->gameTimeCheck >= 0.0f && frames < 20000) {
        clock.engine.step();
        ++frames;
    }
    const double seconds = frames / 60.0;
    EXPECT_GE(seconds, 240.0);
    EXPECT_LT(seconds, 245.0);
}

TEST(DisplayTimer, WithoutAMatchManagerItStillCounts) {
    Clock clock(1.0 / 60.0);
    clock.engine.destroy(clock.manager->gameObject());
    clock.engine.runFrames(2);
    EXPECT_EQ(clock.label->text, "3:59:96");
}

using match_testing::Match;
using match_testing::MatchTest;

TEST_F(MatchTest, TheClockRunsOnlyInTimedMode) {
    match.start(false);
    EXPECT_FALSE(match.active(match.manager().gameTimeObj));
    EXPECT_FALSE(match.manager().gameTimer->gameObject().activeInHierarchy());
    match.seconds(2.0);
    EXPECT_EQ(match.manager().gameTimeCheck, 0.0f);
}

TEST(TimedMatch, ShowsAndRunsTheClockAndARespawnStartsItAgainFromFourMinutes) {
    Match match;
    match.start(true);
    EXPECT_TRUE(match.active(match.manager().gameTimeObj));
    EXPECT_EQ(Match::text(match.manager().gameTimer), "3:59:98");
    EXPECT_EQ(match.manager().gameTimeCheck, 3.0f);
    // Two and a half minutes on: the clock the scene shows is the one the match manager hears from.
    auto* clock = match.manager().gameTimeObj->getComponent<DisplayTimer>();
    ASSERT_NE(clock, nullptr);
    clock->minutes = 1;
    clock->seconds = 30;
    match.frames(1);
    EXPECT_EQ(match.manager().gameTimeCheck, 1.0f);
    EXPECT_EQ(Match::text(match.manager().gameTimer).substr(0, 5), "1:30:");
    match.gameOverAt(800);
    match.manager().respawningPlayerSame();
    for (int i = 0; i < 120 && match.matchLoads < 2; ++i) match.frames(1);
    ASSERT_EQ(match.matchLoads, 2);
    match.frames(1);
    EXPECT_EQ(match.manager().gameTimeCheck, 3.0f);
    EXPECT_EQ(Match::text(match.manager().gameTimer), "3:59:98");
}

TEST(TimedMatch, NoFrameShowsAMinusAndAtTheEndTheBannerShowsTheFinalLengthForTwoSecondsBeforeTheGameOver) {
    Match match;
    match.withoutAdvertisements();
    match.start(true);
    EXPECT_EQ(Match::text(match.manager().gameTimer), "3:59:98");
    auto* clock = match.manager().gameTimeObj->getComponent<DisplayTimer>();
    ASSERT_NE(clock, nullptr);
    clock->minutes = 0;
    clock->seconds = 2;
    match.player().points = 4210;
    auto* table = match.engine.world().findObjectOfType<HighScoreTable>();
    auto* map = match.engine.world().findObjectOfType<Minimap>();
    ASSERT_TRUE(table && map);
    ASSERT_FALSE(match.active(match.manager().timeUpBanner));
    int frame = 0;
    for (; frame < 600 && match.manager().gameTimeCheck >= 0.0f; ++frame) {
        match.frames(1);
        ASSERT_EQ(Match::text(match.manager().gameTimer).find('-'), std::string::npos)
            << Match::text(match.manager().gameTimer);
    }
    ASSERT_LT(frame, 600) << "the time ran out";
    EXPECT_EQ(Match::text(match.manager().gameTimer), "0:00:00");
    EXPECT_TRUE(match.active(match.manager().timeUpBanner));
    const int finalLength = match.player().points;  // 4210 and what it ate in its last two seconds
    EXPECT_GE(finalLength, 4210);
    EXPECT_EQ(Match::text(match.manager().timeUpLength), "FINAL LENGTH " + std::to_string(finalLength));
    // The banner alone for two seconds (the player's snake fades and goes meanwhile), then the game over.
    int bannerFrames = 0;
    while (!match.active(match.manager().gameOverCanvas) && bannerFrames < 600) {
        EXPECT_TRUE(match.active(match.manager().timeUpBanner));
        ASSERT_EQ(Match::text(match.manager().gameTimer).find('-'), std::string::npos);
        match.frames(1);
        ++bannerFrames;
    }
    EXPECT_NEAR(bannerFrames / 60.0, PhotonGameManager::kTimeUpSeconds, 2.5 / 60.0);
    // Every snake died with the clock: the table and the map keep the arena as it stood at the end.
    ASSERT_EQ(table->highScoreEntryTransformList.size(), 6u);
    for (const auto& row : table->highScoreEntryTransformList) EXPECT_TRUE(row && row->activeSelf());
    EXPECT_GE(map->visibleRivals(), 30);
    EXPECT_TRUE(match.active(match.manager().gameOverCanvas));
    EXPECT_FALSE(match.active(match.manager().timeUpBanner)) << "the game over takes its place";
    EXPECT_EQ(Match::text(match.manager().currentScore), std::to_string(finalLength));
}

using arena_testing::ArenaTest;

TEST_F(ArenaTest, EveryLivingSnakeDiesWhenTheClockIsNegativeTheProtectedPlayerIncluded) {
    arena.addSnakeSprites();
    arena.population(1000.0f);
    std::vector<Snake*> snakes;
    for (int i = 0; i < 4; ++i) snakes.push_back(&arena.spawnComputer(400 + 500 * i, {60.0f * i, 0, 200}));
    Snake& player = arena.spawnPlayer();
    PhotonGameManager& manager = arena.matchManager(&player);
    arena.frames(5);
    ASSERT_FALSE(player.isDefending) << "still protected at the start";
    for (Snake* s : snakes) ASSERT_FALSE(s->dieing);
    manager.gameTimeCheck = -1.0f;
    arena.frames(1);
    EXPECT_TRUE(player.dieing);
    for (Snake* s : snakes) EXPECT_TRUE(s->dieing);
}

}  // namespace
