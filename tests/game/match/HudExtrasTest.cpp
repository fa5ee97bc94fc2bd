// The minimap, the edge warning and the scene's wiring of the HUD.
#include "tests/support/MatchFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/arena/Population.h"
#include "game/arena/SkinsManager.h"
#include "game/match/EdgeWarning.h"
#include "game/match/Minimap.h"
#include "game/match/SnakeList.h"
#include "game/settings/BackSoundManipulate.h"
#include "tests/support/ArenaFixture.h"

namespace {

using match_testing::Match;
using match_testing::MatchTest;

// One row gives the head's distance from the arena's centre and the glow strength expected there,
// for an arena radius of 600 and a warning distance of 100.
struct EdgeCase {
    float distance;
    float strength;
};

class EdgeGlow : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeGlow, GrowsOverTheLastStretchBeforeTheEdge) {
    EdgeWarning warning;
    // Set here rather than left at its default, because the table's numbers depend on it: with a
    // radius of 600 the glow starts at 600 - 100 = 500 and is full at 600.
    warning.warningDistance = 100.0f;
    EXPECT_NEAR(warning.strength(GetParam().distance, 600.0f), GetParam().strength, 1e-4f) << GetParam().distance;
}

// The rows stand on both sides of each bend in the ramp: 499 and 500 are still dark, 550 is (550 -
// 500) / 100 = 0.5, 600 is full, and 650, already outside, stays at 1 instead of growing to 1.5.
INSTANTIATE_TEST_SUITE_P(Distances, EdgeGlow,
                         ::testing::Values(EdgeCase{0, 0}, EdgeCase{499, 0}, EdgeCase{500, 0}, EdgeCase{550, 0.5f},
                                           EdgeCase{600, 1}, EdgeCase{650, 1}));

TEST_F(MatchTest, TheEdgeGlowLightsUpAsTheHeadNearsTheArenasEdge) {
    match.start();
    auto* warning = engine.world().findObjectOfType<EdgeWarning>();
    ASSERT_NE(warning, nullptr);
    auto* glow = warning->gameObject().getComponent<engine::Image>();
    // The first frame gives the dark reading with the head where the match put it, so that the
    // later brightness can come from the move alone.
    match.frames(1);
    EXPECT_EQ(glow->color.a, 0.0f);
    const float radius = Population::instance->spawnCircleLenght;
    // Five units short of the edge, so the head is deep in the warning stretch but still inside
    // the arena. The glow follows on the next frame, which is why one frame runs before the colour
    // is read.
    match.player().SnakeHead->transform().setPosition({radius - 5.0f, 0, 0});
    match.frames(1);
    EXPECT_GT(glow->color.a, 0.5f);
}

TEST_F(MatchTest, TheMinimapPlacesWorldPointsOnItsDiscWithWorldZUpAndKeepsThemInside) {
    match.start();
    auto* map = engine.world().findObjectOfType<Minimap>();
    ASSERT_NE(map, nullptr);
    // Map points are offsets from the disc's centre, so the rim lies at half the width of the
    // map's rectangle.
    const float half = 0.5f * map->gameObject().getComponent<engine::RectTransform>()->size().x;
    const float radius = map->arenaRadius();
    EXPECT_EQ(map->mapPoint({radius, 0, 0}), glm::vec2(half, 0));
    // The height of 5 must drop out: the world's x and z become the map's x and y, so z = -radius
    // / 2 lands at y = -half / 2.
    EXPECT_EQ(map->mapPoint({0, 5, -radius * 0.5f}), glm::vec2(0, -half * 0.5f)) << "world z is up on the map";
    // The point (3, 4) times the radius is 5 radii from the centre, far off the disc, and has to
    // be pulled back to the rim. Its length is compared with a tolerance because scaling it back
    // rounds.
    EXPECT_NEAR(glm::length(map->mapPoint({radius * 3, 0, radius * 4})), half, 1e-3f) << "kept on the rim";
}

// The width alone stands for a dot's size in the comparisons below.
float dotSize(const engine::GameObject* dot) { return dot->getComponent<engine::RectTransform>()->sizeDelta.x; }

TEST_F(MatchTest, TheMinimapShowsEverySnakeTheLeadersLargerInTheirColoursAndThePlayersHeading) {
    match.start();
    auto* map = engine.world().findObjectOfType<Minimap>();
    ASSERT_NE(map, nullptr);
    match.player().points = 300;  // last of all: the six leaders are all rivals
    // The map redraws once in this many frames, so running that many is what guarantees a redraw
    // with the points just set.
    match.frames(Minimap::kFramesPerUpdate);
    int rivals = 0;
    // This is the same count the map has to reach by itself: the player and snakes already dying
    // are left out.
    for (const Snake* snake : SnakeList::inScene(engine)) rivals += !snake->isPlayer && !snake->dieing ? 1 : 0;
    // A precondition for the loop below: with too few rivals its checks on the crowd behind the
    // leaders would pass without looking at anything.
    ASSERT_GE(rivals, 35);
    EXPECT_EQ(map->visibleRivals(), rivals) << "never an empty map while the table lists rivals";
    EXPECT_EQ(map->visibleLeaders(), Minimap::kLeaders);
    // The dots are expected in ranking order: indices below kLeaders are the leaders, the rest the
    // crowd from longest to shortest.
    for (int k = 0; k < map->visibleRivals(); ++k) {
        const engine::GameObject* dot = map->rivalDot(k);
        ASSERT_NE(dot, nullptr);
        EXPECT_TRUE(dot->activeSelf());
        const engine::Color color = dot->getComponent<engine::Image>()->color;
        if (k < Minimap::kLeaders) {
            // Index kLeaders is the first dot of the crowd and, by the ordering checked further
            // down, its largest, so beating it means beating the whole crowd.
            EXPECT_GT(dotSize(dot), dotSize(map->rivalDot(Minimap::kLeaders))) << "leader " << k;
            EXPECT_FALSE(color == map->crowdColor) << "a leader in its colour";
        } else {
            EXPECT_TRUE(color == map->crowdColor);
        }
        // Starts one past the first crowd dot, so that each comparison is between two crowd dots
        // and not between a crowd dot and the last leader. Equal sizes are allowed.
        if (k > Minimap::kLeaders) {
            EXPECT_LE(dotSize(dot), dotSize(map->rivalDot(k - 1))) << "longer, larger";
        }
    }

    // A player among the leaders takes one of the six places.
    match.player().points = 1000000;
    match.frames(Minimap::kFramesPerUpdate);
    // The count covers rivals' dots, so the player's place among the leaders lowers it by one.
    EXPECT_EQ(map->visibleLeaders(), Minimap::kLeaders - 1);

    // The player's dot at the head, the two heading dots ahead of it along the heading.
    Snake& player = match.player();
    const glm::vec2 head = map->mapPoint(player.SnakeHead->transform().position());
    const glm::vec3 f = player.SnakeHead->transform().forward();
    // The heading goes through the same x, z to x, y mapping as the positions. Being of unit
    // length, it makes the dot product below a plain distance along the heading in map units.
    const glm::vec2 ahead = glm::normalize(glm::vec2(f.x, f.z));
    std::vector<glm::vec2> heading;
    // The player's dot and the heading dots are found by name among the map's children, so
    // renaming those objects breaks this part of the test.
    for (int i = 0; i < map->transform().childCount(); ++i) {
        engine::GameObject& child = map->transform().child(i).gameObject();
        const glm::vec2 at = child.getComponent<engine::RectTransform>()->anchoredPosition;
        // Redrawn every few frames: the head has moved on by a pixel at most since.
        if (child.name() == "Player") {
            EXPECT_LT(glm::distance(at, head), 2.0f);
        }
        if (child.name() == "Heading" && child.activeSelf()) heading.push_back(at);
    }
    ASSERT_EQ(heading.size(), 2u);
    // Projecting onto the heading tells ahead from behind: a dot beside or behind the head gives
    // zero or less, whatever its distance.
    for (const glm::vec2& at : heading) EXPECT_GT(glm::dot(at - head, ahead), 5.0f) << "ahead of the head";
}

TEST_F(MatchTest, TheSceneHasItsNamedPartsAndLinksTheAdvertisementManagerToTheMatchManager) {
    match.start();
    EXPECT_NE(engine.find("Skins_Manager"), nullptr);
    EXPECT_NE(engine.find("Skins_Manager")->getComponent<SkinsManager>(), nullptr);
    EXPECT_NE(engine.world().findWithTag("MainCamera"), nullptr);
    ASSERT_TRUE(adMobAdsScript::instance);
    // Compared by address: the link must lead to the manager of this very scene, not to another
    // one with the same contents.
    EXPECT_EQ(adMobAdsScript::instance->gameScene.get(), &match.manager());
    EXPECT_EQ(match.manager().playerSnakeInScene.get(), &match.player().gameObject());
    EXPECT_EQ(match.manager().coinManage, &match.coins());
    // The list holds pointers to the manager's own references, so the assertion in the loop can
    // tell an unset one before it is followed.
    for (const auto* panel :
         {&match.manager().timerBoosterUI, &match.manager().defenderBoosterUI, &match.manager().magnetBoosterUI}) {
        ASSERT_TRUE(*panel);
        EXPECT_EQ(&(*panel)->transform().root(), &match.manager().InGameCanvas->transform())
            << "the booster panels sit under the in-match HUD";
    }
    EXPECT_FALSE(match.manager().gameOverCanvas->activeSelf());
    EXPECT_FALSE(match.manager().loaderCanvas->activeSelf());
}

TEST(DirectStart, MakesTheSettingsWithTheDeploymentsLeaderboardsAndTheMusicKeeperOnce) {
    Match match;
    // Both names are set before the start, because the settings object made during the start is to
    // take them over.
    match.engine.deployment().leaderboardEndless = "lb.endless";
    match.engine.deployment().leaderboardTimed = "lb.timed";
    match.start(true);
    ASSERT_TRUE(GameSettings::instance);
    GameSettings& settings = *GameSettings::instance;
    EXPECT_TRUE(settings.timeMode) << "--timed";
    EXPECT_EQ(settings.leadeboardEndless, "lb.endless");
    EXPECT_EQ(settings.leadeboardTimed, "lb.timed");
    ASSERT_TRUE(BackSoundManipulate::instance);
    EXPECT_EQ(settings.backSoundobj.get(), BackSoundManipulate::instance.get());
    EXPECT_TRUE(BackSoundManipulate::instance->backAudio) << "the match track";
    // The entry at index 1 of the array is the track for a match; the test compares the source
    // itself, not its volume or name.
    EXPECT_EQ(BackSoundManipulate::instance->backAudio.get(), BackSoundManipulate::instance->backAudioArray[1].get());
    // A respawn keeps them and makes no copies.
    match.gameOverAt(600);
    match.manager().respawningPlayerSame();
    // Longer than the 1.1 s the loader waits at least, so the reloaded scene is running when the
    // objects are counted. A second copy made by that scene would show up as a count of 2.
    match.seconds(1.5);
    EXPECT_EQ(match.engine.world().findObjectsOfType<GameSettings>().size(), 1u);
    EXPECT_EQ(match.engine.world().findObjectsOfType<BackSoundManipulate>().size(), 1u);
    EXPECT_TRUE(GameSettings::instance->timeMode);
}

TEST(MusicDuck, TheMusicDropsForTheDeathSoundAndComesBackWithTheGameOverScreen) {
    Match match;
    match.start();
    match.seconds(7.0);  // inside the protection at the start: no rival in the crowded arena ends the life first
    ASSERT_FALSE(match.player().dieing);
    // The reference is held through the whole test, which loads no other scene after the start, so
    // all three volumes are read from one source: 1.0, then 0.1, then 1.0 again.
    engine::AudioSource& track = *BackSoundManipulate::instance->backAudio;
    EXPECT_FLOAT_EQ(track.volume, 1.0f);
    // Beyond the arena's edge, which kills even during the protection at the start.
    match.player().SnakeHead->transform().setPosition({1001.0f, 0, 0});
    match.frames(2);
    ASSERT_TRUE(match.player().dieing);
    EXPECT_FLOAT_EQ(track.volume, 0.1f);
    // Covers the delay between the death and the game-over screen; the volume is to be back by the
    // time the screen is open.
    match.seconds(1.6);
    ASSERT_TRUE(match.manager().gameOverCanvas->activeSelf());
    EXPECT_FLOAT_EQ(track.volume, 1.0f);
}

}  // namespace
