// The autopilot: its steering choices and what it does on the game-over screen.
#include "tests/support/MatchFixture.h"

#include "game/food/FoodManager.h"
#include "game/tools/Autopilot.h"
#include "tests/support/ArenaFixture.h"

#include <cmath>

namespace {

using match_testing::Match;

// Checks the autopilot in two ways: by asking steer for a direction around a head placed by hand,
// and by letting matches run and reading what it did to the input, the scene loads and the coins.
// The fixture starts a match, adds the pilot and freezes the player at the origin facing +z, so x
// in a result is the sideways turn and z the way ahead. The game-over cases build their own match,
// because they set the advertisement length before it starts.
class Pilot : public ::testing::Test {
protected:
    Pilot() {
        match.start();
        pilot = &match.engine.createObject("Autopilot").addComponent<Autopilot>();
        match.player().speed = 0.0f;  // the tests place things around a head that stays put
        head().setPosition({0, 0, 0});
        head().setRotation(glm::quat(1, 0, 0, 0));  // facing +z
    }
    engine::Transform& head() { return match.player().SnakeHead->transform(); }
    // The body for these points grows over later frames, so run some before reading snakePieces.
    Snake& rivalAt(glm::vec3 at, int points = 2000) {
        engine::GameObject& s = match.engine.instantiate(SnakeTemplates::computerSnake(&match.coins()), at);
        Snake& snake = *s.getComponent<Snake>();
        snake.points = points;
        snake.speed = 0.0f;
        return snake;
    }

    Match match;
    Autopilot* pilot = nullptr;
};

TEST_F(Pilot, TurnsAwayFromABodyAhead) {
    Snake& rival = rivalAt({3, 0, 12});
    match.frames(200);  // the rival grows its body around (3, 12)
    ASSERT_GT(rival.snakePieces.size(), 5u);
    // The arena's field of food pulls and its other snakes push every way at once; this case is about one body.
    for (const auto& item : FoodManager::instance->foodPool) {
        if (item) item->setActive(false);
    }
    for (Snake* other : match.engine.world().findObjectsOfType<Snake>()) {
        if (other != &rival && other != &match.player()) other->gameObject().setActive(false);
    }
    head().setPosition({0, 0, 0});
    head().setRotation(glm::quat(1, 0, 0, 0));  // facing +z again, whatever the frames above turned it to
    // The body coils as the rival wanders; which side of the heading it mostly lies on decides the way out.
    float side = 0.0f;
    for (const auto& part : rival.snakePieces) {
        // With the head at x = 0 facing +z, the sum's sign tells the side: pieces at 3, 4 and -1
        // add up to 6, so the body lies toward +x and d.x has to be negative.
        if (part && part->activeInHierarchy()) side += part->transform().position().x;
    }
    // A sum of zero would name no side and make the product below zero whatever the pilot did.
    ASSERT_NE(side, 0.0f);
    const glm::vec3 d = pilot->steer(match.player());
    EXPECT_LT(d.x * side, 0.0f) << "away from the side the body ahead lies on";
    EXPECT_GT(std::abs(d.x), 0.05f) << "a clear turn, not a drift";
}

TEST_F(Pilot, TurnsBackFromTheArenasEdge) {
    head().setPosition({SnakeHead::kDefaultArenaRadius - 20.0f, 0, 0});
    // A quarter turn about y carries +z to +x, so turning back means a negative x.
    head().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // facing +x, outwards
    const glm::vec3 d = pilot->steer(match.player());
    EXPECT_LT(d.x, -0.5f);
}

TEST_F(Pilot, KeepsItsHeadingWithNothingAround) {
    const glm::vec3 d = pilot->steer(match.player());
    EXPECT_GT(d.z, 0.9f);
}

TEST_F(Pilot, SteersThroughTheInputAndSprintsNowAndThen) {
    match.player().speed = 50.0f;
    int sprinting = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        match.frames(1);
        if (match.engine.input().getButton("Jump")) ++sprinting;
    }
    EXPECT_GT(sprinting, 0);
    // Jump may be held in fewer than 360 of the 720 frames, so under half the run.
    EXPECT_LT(sprinting, 60 * 6) << "now and then, not all the time";
    EXPECT_NEAR(glm::length(
                    glm::vec2(match.engine.input().getAxis("Horizontal"), match.engine.input().getAxis("Vertical"))),
                1.0f, 1e-3f);
}

struct ChoiceCase {
    const char* name;
    const char* choice;
    int balance;
    bool leaves;
    int balanceAfter;
};

class GameOverChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(GameOverChoice, ClosesTheInterstitialThenPressesTheButtonItsChoiceSays) {
    const ChoiceCase& c = GetParam();
    Match match;
    match.engine.deployment().localAds.rewardedLengthSeconds = 1.0;  // a short advertisement keeps the test short
    match.start();
    match.player().speed = 0.0f;
    match.coins().persistantCoins = c.balance;
    auto& pilot = match.engine.createObject("Autopilot").addComponent<Autopilot>();
    ASSERT_TRUE(Autopilot::parseChoice(c.choice, pilot.choice));
    match.seconds(1.0);
    match.gameOverAt(900);
    ASSERT_TRUE(match.engine.adOverlay().showing());
    // The match's own start is the first load, so a respawn shows as matchLoads == 2. The overlay
    // must have closed as well.
    auto settled = [&] {
        return (match.homeLoads > 0 || match.matchLoads == 2) && !match.engine.adOverlay().showing();
    };
    // At most 1200 frames, so a pilot that gets stuck fails the checks below instead of hanging
    // the test.
    for (int i = 0; i < 60 * 20 && !settled(); ++i) match.frames(1);
    match.frames(2);
    EXPECT_FALSE(match.engine.adOverlay().showing());
    EXPECT_EQ(match.homeLoads, c.leaves ? 1 : 0);
    EXPECT_EQ(match.matchLoads, c.leaves ? 1 : 2);
    EXPECT_EQ(match.coins().persistantCoins, c.balanceAfter);
    if (!c.leaves) {
        EXPECT_EQ(match.player().startingPoints, 900) << "the next life carries the score";
    }
}

// Going from 500 to 400 shows a respawn bought for 100 coins. With a balance of 100 the coins stay
// untouched and the match still goes on, through the advertisement.
INSTANTIATE_TEST_SUITE_P(Choices, GameOverChoice,
                         ::testing::Values(ChoiceCase{"Leave", "leave", 0, true, 0},
                                           ChoiceCase{"Advertisement", "ad", 0, false, 0},
                                           ChoiceCase{"Coins", "coins", 500, false, 400},
                                           ChoiceCase{"CoinsTooFewWatchesAnAdvertisement", "coins", 100, false, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutopilotChoice, KnowsItsThreeWords) {
    Autopilot::GameOverChoice choice{};
    EXPECT_TRUE(Autopilot::parseChoice("leave", choice));
    EXPECT_EQ(choice, Autopilot::GameOverChoice::Leave);
    // A refused word leaves the earlier choice in place.
    EXPECT_FALSE(Autopilot::parseChoice("maybe", choice));
    EXPECT_EQ(choice, Autopilot::GameOverChoice::Leave);
}

}  // namespace
