#include "SkinListFixture.h"

#include "game/frontend/SkinCollection.h"
#include "tests/support/ExpectMisuse.h"

namespace {

TEST(SkinCollectionTest, BackReturnsToTheMainMenu) {
    testing_support::TestEngine engine;
    engine::GameObject& mainMenu = engine.createObject("Main Menu Canvas");
    mainMenu.setActive(false);
    // The back button's component on the screen it closes, as the scene data has it.
    engine::GameObject& collection = engine.createObject("Skin Collection Canvas");
    auto& screen = collection.addComponent<SkinCollection>();
    screen.mainMenuCanvas = mainMenu.ref();
    screen.skinCollectionCanvas = engine::Ref<engine::GameObject>::to(collection);
    engine::LogCapture log;

    screen.back();

    EXPECT_TRUE(mainMenu.activeSelf());
    EXPECT_FALSE(collection.activeSelf());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "back ho");
}

TEST(SkinCollectionTest, BackWithoutItsScreensIsTheBuildersMistake) {
    testing_support::TestEngine engine;
    // Only used where checks are on: elsewhere the empty link would crash and the statement is not run.
    [[maybe_unused]] auto& screen = engine.createObject("Skin Collection Canvas").addComponent<SkinCollection>();
    EXPECT_LINK_MISUSE(screen.back());
}

}  // namespace
