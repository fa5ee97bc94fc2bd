/*
 * Checks which floor of a match is active for a chosen ground number, first with a GroundManager
 * built by hand and then inside a whole match. The number travels in a SkinsGroundManager record:
 * a test writes groundValue, lets the first frame or the match start run, and then reads the
 * result from MaterialSelection through activeEntries. The number has to be in the record before
 * that first frame. A number without a usable floor is expected to end at ground 0 with an error
 * in the log.
 */
#include "SkinListFixture.h"
#include "tests/support/MatchFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "game/art/GroundArt.h"
#include "game/frontend/GroundManager.h"
#include "game/frontend/scrollerGroundSelection.h"

namespace {

// Returns the indices in ascending order, so a whole scene compares as one value. Empty references
// are skipped before they are followed, which lets a list with a hole be passed.
std::vector<int> activeEntries(const std::vector<engine::Ref<engine::GameObject>>& entries) {
    std::vector<int> active;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] && entries[i]->activeSelf()) active.push_back(static_cast<int>(i));
    }
    return active;
}

struct GroundCase {
    const char* name;
    int groundValue;
    int emptyEntry;  // -1: none
    std::vector<int> active;
    int errors;
};

TEST(GroundManagerTest, OnItsFirstFrameOnlyTheChosenGroundStaysActive) {
    // The scene has four grounds, 0 to 3, so 4 is the first number beyond it. An unusable choice
    // costs one error and an empty ground 0 a second: 9 with entry 0 empty leaves nothing active
    // and logs two.
    const GroundCase cases[] = {
        {"ground 2", 2, -1, {2}, 0},
        {"ground 3", 3, -1, {3}, 0},
        {"a ground beyond the scene's", 4, -1, {0}, 1},
        {"a negative ground", -1, -1, {0}, 1},
        {"the chosen ground's entry empty", 2, 2, {0}, 1},
        {"no ground 0 to fall back on either", 9, 0, {}, 2},
    };
    engine::log::setStderrEnabled(false);
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine and so destroyed after it, because the manager keeps a
        // pointer to this record.
        SkinsGroundManager record;
        record.groundValue = c.groundValue;
        testing_support::TestEngine engine;
        auto& manager = engine.createObject("GroundManager").addComponent<GroundManager>();
        for (int i = 0; i < 4; ++i) {
            manager.MaterialSelection.push_back(i == c.emptyEntry
                                                    ? engine::Ref<engine::GameObject>()
                                                    : engine.createObject("Ground " + std::to_string(i)).ref());
        }
        manager.skinsGround = &record;
        engine::LogCapture log;

        engine.step();

        EXPECT_EQ(activeEntries(manager.MaterialSelection), c.active);
        EXPECT_EQ(log.count(engine::LogLevel::Error), c.errors);
    }
    engine::log::setStderrEnabled(true);
}

class MatchGroundTest : public match_testing::MatchTest {
protected:
    // The sprites are registered before a test starts the match, under the same names by which the
    // first test loads them again for its comparison.
    MatchGroundTest() {
        for (int i = 0; i < GroundArt::count; ++i) engine.sprites().add("ground" + std::to_string(i), 4, 4);
    }
    GroundManager& grounds() {
        GroundManager* found = match.object("GroundManager").getComponent<GroundManager>();
        if (!found) throw std::runtime_error("no GroundManager in the match");
        return *found;
    }
};

TEST_F(MatchGroundTest, TheMatchHoldsOneFloorPerGroundInOrderAndShowsTheChosenOne) {
    match.assets.skinsGround.groundValue = 1;
    match.start();

    const auto& floors = grounds().MaterialSelection;
    // The loop below indexes up to the art's count, so a shorter list has to stop the test here.
    ASSERT_EQ(floors.size(), static_cast<std::size_t>(GroundArt::count));
    for (int i = 0; i < GroundArt::count; ++i) {
        SCOPED_TRACE("ground " + std::to_string(i));
        ASSERT_TRUE(floors[static_cast<std::size_t>(i)]);
        auto* tiles = floors[static_cast<std::size_t>(i)]->getComponent<engine::SpriteRenderer>();
        ASSERT_NE(tiles, nullptr);
        EXPECT_EQ(tiles->sprite, engine.sprites().load("ground" + std::to_string(i)));
        EXPECT_EQ(tiles->drawMode, engine::SpriteRenderer::DrawMode::Tiled);
    }
    EXPECT_EQ(activeEntries(floors), std::vector<int>{1});
}

TEST_F(MatchGroundTest, Ground3PressedInTheMenuIsTheFloorOfTheNextMatch) {
    // The menu's ground list, made in the engine before the match replaces it.
    engine::GameObject& listObject = engine.createObject("Ground List");
    auto& list = listObject.addComponent<scrollerGroundSelection>();
    list.skinGroundvalue = &match.assets.skinsGround;
    engine::GameObject* ground3 = nullptr;
    for (int i = 0; i < GroundArt::count; ++i) {
        engine::GameObject& ground = engine.createObject(std::to_string(i), &listObject.transform());
        ground.addComponent<engine::Button>().onClick.addListener([&list] { list.turnOffAll(); });
        list.setOfIndicators.push_back(engine.createObject("Indicator", &ground.transform()).ref());
        if (i == 3) ground3 = &ground;
    }
    engine.step();
    // The list takes the pressed ground from the UI's selection, so the button is selected before
    // it is clicked. The click in turn comes before the match start, which removes the list its
    // listener refers to.
    engine.ui().setSelected(ground3);
    ASSERT_TRUE(ground3->getComponent<engine::Button>()->click());
    ASSERT_EQ(match.assets.skinsGround.groundValue, 3);

    match.start();

    EXPECT_EQ(engine.find("Ground List"), nullptr) << "the menu is gone";
    EXPECT_EQ(activeEntries(grounds().MaterialSelection), std::vector<int>{3});
}

TEST_F(MatchGroundTest, ASavedGroundTheArtDoesNotHaveFallsBackToGround0) {
    // Grounds end at count - 1, which makes count the smallest number without art.
    match.assets.skinsGround.groundValue = GroundArt::count;
    engine::LogCapture log;

    match.start();

    EXPECT_EQ(activeEntries(grounds().MaterialSelection), std::vector<int>{0});
    EXPECT_TRUE(log.contains("GroundManager"));
}

}  // namespace
