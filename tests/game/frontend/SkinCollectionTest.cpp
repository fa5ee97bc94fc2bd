#include "SkinListFixture.h"

#include "game/frontend/SkinCollection.h"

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

TEST(SkinCollectionTest, BackWithoutItsScreensSaysSo) {
    engine::log::setStderrEnabled(false);
    testing_support::TestEngine engine;
    auto& screen = engine.createObject("Skin Collection Canvas").addComponent<SkinCollection>();
    engine::LogCapture log;

    screen.back();

    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    engine::log::setStderrEnabled(true);
}

}  // namespace
