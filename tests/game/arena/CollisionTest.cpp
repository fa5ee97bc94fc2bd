// The collision rules of the head: who dies when snakes touch, and the kills the player scores.
#include "tests/support/ArenaFixture.h"

using namespace arena_testing;

namespace {

enum class Touch {
    ComputerHeadOnPlayerHead,  // also reaches the player's first segment
    ComputerHeadOnPlayerTail,  // two of the player's segments at once
    PlayerHeadOnComputerTail,
    PlayerHeadOnOwnTail,
    PlayerHeadOnUntagged,
    PlayerHeadOnFood,
    ComputerHeadOnOtherComputerTail,
    ComputerHeadOnOtherComputerHead,
    HeadOn,  // the two heads only, face to face
};

struct CollisionCase {
    const char* name;
    Touch touch;
    bool playerProtected;
    int playerPoints;
    int computerPoints;
    bool playerFirst;  // whose volumes were made first decides whose contact is handled first
    bool playerDies;
    bool computerDies;
    int kills;
    friend void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.name; }
};

class Collisions : public ArenaTest, public ::testing::WithParamInterface<CollisionCase> {
protected:
    Snake* player = nullptr;
    Snake* computer = nullptr;
    Snake* bystander = nullptr;  // a second computer-driven snake

    void build(bool playerFirst) {
        // Contacts happen near the player, so near the camera: a dying snake fades with its volumes still active.
        CameraSetup::build(engine, nullptr).transform().setPosition({0, CameraSetup::kHeight, 0});
        if (playerFirst) {
            player = &arena.spawnPlayer({0, 0, 0});
            computer = &arena.spawnComputer(300, {200, 0, 0});
        } else {
            computer = &arena.spawnComputer(300, {200, 0, 0});
            player = &arena.spawnPlayer({0, 0, 0});
        }
        bystander = &arena.spawnComputer(300, {-200, 0, 0});
        for (Snake* s : {player, computer, bystander}) s->speed = 0.0f;
        arena.frames(12);  // ten entries each, laid out along -z behind the heads
        ASSERT_EQ(entries(*player), 10);
        ASSERT_EQ(entries(*computer), 10);
    }

    glm::vec3 tailOf(Snake& snake) { return snake.snakePieces.back()->transform().position(); }

    // An object on the default layer, which meets heads: only its tag keeps it harmless.
    engine::Transform& looseObject(const char* tag, glm::vec3 at) {
        engine::GameObject& object = engine.createObject(tag);
        object.setTag(tag);
        object.addComponent<engine::TriggerVolume>(2.0f);
        object.transform().setPosition(at);
        return object.transform();
    }
};

}  // namespace

TEST_P(Collisions, DecideWhoDiesAndCountEachKillOnce) {
    const CollisionCase c = GetParam();
    build(c.playerFirst);
    player->isDefending = !c.playerProtected;
    player->points = c.playerPoints;
    computer->points = c.computerPoints;
    engine::LogCapture log;

    engine::Transform& playerHead = headTransform(*player);
    engine::Transform& computerHead = headTransform(*computer);
    switch (c.touch) {
        case Touch::ComputerHeadOnPlayerHead:
            computerHead.setPosition(playerHead.position() + glm::vec3(1, 0, 0));
            break;
        case Touch::ComputerHeadOnPlayerTail: computerHead.setPosition(tailOf(*player)); break;
        case Touch::PlayerHeadOnComputerTail: playerHead.setPosition(tailOf(*computer)); break;
        case Touch::PlayerHeadOnOwnTail: playerHead.setPosition(tailOf(*player)); break;
        case Touch::PlayerHeadOnUntagged: playerHead.setPosition(looseObject("Untagged", {0, 0, 60}).position()); break;
        case Touch::PlayerHeadOnFood: playerHead.setPosition(looseObject("Food", {0, 0, 60}).position()); break;
        case Touch::ComputerHeadOnOtherComputerTail: computerHead.setPosition(tailOf(*bystander)); break;
        case Touch::ComputerHeadOnOtherComputerHead:
            computerHead.setPosition(headTransform(*bystander).position() + glm::vec3(1, 0, 0));
            break;
        case Touch::HeadOn:
            computerHead.setPosition(playerHead.position() + glm::vec3(0, 0, 3));
            computerHead.setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
            break;
    }
    arena.physicsFrames();
    arena.physicsFrames();

    EXPECT_EQ(player->dieing, c.playerDies);
    EXPECT_EQ(computer->dieing, c.computerDies);
    EXPECT_FALSE(bystander->dieing);
    EXPECT_EQ(coins.totalKills, c.kills);
    EXPECT_EQ(log.count(engine::LogLevel::Error), c.kills) << "one diagnostic line per kill";
    if (c.kills > 0) {
        const bool byHead = c.touch == Touch::ComputerHeadOnPlayerHead || c.touch == Touch::HeadOn;
        EXPECT_TRUE(log.contains(byHead ? "SnakeHead hits player :True" : "piece hits player :True"));
    }
    if (c.playerDies) {
        EXPECT_EQ(coins.currentLevelScore, c.playerPoints);
    }
    EXPECT_EQ(headOf(*player).gameObject().tag(), c.playerDies ? "Untagged" : "Snake");
    EXPECT_EQ(headOf(*computer).gameObject().tag(), c.computerDies ? "Untagged" : "Snake");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Collisions,
    ::testing::Values(
        // A computer-driven head touching the player dies of it, protected player or not.
        CollisionCase{"ComputerHeadOnProtectedPlayerHead", Touch::ComputerHeadOnPlayerHead, true, 300, 300, true, false,
                      true, 1},
        CollisionCase{"ComputerHeadOnProtectedPlayerBody", Touch::ComputerHeadOnPlayerTail, true, 300, 300, true, false,
                      true, 1},
        CollisionCase{"ComputerHeadOnUnprotectedPlayerBody", Touch::ComputerHeadOnPlayerTail, false, 300, 300, true,
                      false, true, 1},
        // The player's head dies on another snake's body unless protected.
        CollisionCase{"UnprotectedPlayerOnComputerBody", Touch::PlayerHeadOnComputerTail, false, 300, 300, true, true,
                      false, 0},
        CollisionCase{"ProtectedPlayerOnComputerBody", Touch::PlayerHeadOnComputerTail, true, 300, 300, true, false,
                      false, 0},
        // Head-on: fewer points than the player kill the player; equal or more kill the other head.
        CollisionCase{"HeadOnWithMorePoints", Touch::HeadOn, false, 1000, 1200, true, false, true, 1},
        CollisionCase{"HeadOnWithEqualPoints", Touch::HeadOn, false, 1000, 1000, true, false, true, 1},
        CollisionCase{"HeadOnWithFewerPointsPlayerHandledFirst", Touch::HeadOn, false, 1000, 800, true, true, false, 0},
        CollisionCase{"HeadOnWithFewerPointsComputerHandledFirst", Touch::HeadOn, false, 1000, 800, false, false, true,
                      1},
        CollisionCase{"HeadOnWithFewerPointsProtectedPlayer", Touch::HeadOn, true, 1000, 800, true, false, true, 1},
        // Everything else is ignored.
        CollisionCase{"PlayerOnOwnBody", Touch::PlayerHeadOnOwnTail, false, 300, 300, true, false, false, 0},
        CollisionCase{"PlayerOnUntagged", Touch::PlayerHeadOnUntagged, false, 300, 300, true, false, false, 0},
        CollisionCase{"PlayerOnFood", Touch::PlayerHeadOnFood, false, 300, 300, true, false, false, 0},
        CollisionCase{"ComputerOnComputerBody", Touch::ComputerHeadOnOtherComputerTail, false, 300, 300, true, false,
                      false, 0},
        CollisionCase{"ComputerOnComputerHead", Touch::ComputerHeadOnOtherComputerHead, false, 300, 300, true, false,
                      false, 0}),
    [](const ::testing::TestParamInfo<CollisionCase>& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, ADyingSnakeIgnoresEveryContact) {
    Snake& player = arena.spawnPlayer();
    Snake& computer = arena.spawnComputer(300, {200, 0, 0});
    player.speed = computer.speed = 0.0f;
    arena.frames(12);
    player.isDefending = true;
    player.dieing = true;  // as in the fade of the death sequence
    headTransform(player).setPosition(computer.snakePieces.back()->transform().position());
    arena.physicsFrames();
    EXPECT_EQ(coins.currentLevelScore, 0) << "no second death";
    EXPECT_EQ(headOf(player).gameObject().tag(), "Snake");
}

TEST_F(ArenaTest, AComputerHeadCrossingTheTailOfALongPlayerDiesHoweverDeepTheTailIsDrawn) {
    // 21,000 points: 700 entries, each segment drawn a little lower than the one ahead, so the tail sits several
    // units below the heads. The contact is decided in the arena's plane all the same.
    CameraSetup::build(engine, nullptr).transform().setPosition({0, CameraSetup::kHeight, 0});
    Snake& player = arena.spawnPlayer({0, 0, 0});
    Snake& computer = arena.spawnComputer(300, {300, 0, 300});
    player.speed = computer.speed = 0.0f;
    arena.frames(2);
    player.points = 21000;
    while (entries(player) < 700) player.ControlSnakeLenght();
    arena.frames(2);
    const glm::vec3 tail = player.snakePieces.back()->transform().position();
    const glm::vec3 neck = player.snakePieces.at(1)->transform().position();
    ASSERT_LT(tail.y, headTransform(computer).position().y - 5.0f) << "the tail is drawn far below the heads";

    headTransform(computer).setPosition({tail.x, 0.0f, tail.z});
    arena.physicsFrames();
    arena.physicsFrames();
    EXPECT_TRUE(computer.dieing) << "the tail kills as the neck does";
    EXPECT_EQ(coins.totalKills, 1);
    EXPECT_FALSE(player.dieing);
    EXPECT_GT(neck.y, tail.y) << "the depth still orders the drawing: neck above tail";
}
