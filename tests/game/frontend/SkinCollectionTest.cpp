#include "SkinListFixture.h"

#include "game/frontend/SkinCollection.h"

namespace {

using frontend_testing::fixedFrames;

TEST(SkinCollectionTest, BackReturnsToTheMainMenu) {
    engine::Engine engine{fixedFrames()};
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
    engine::Engine engine{fixedFrames()};
    auto& screen = engine.createObject("Skin Collection Canvas").addComponent<SkinCollection>();
    engine::LogCapture log;

    screen.back();

    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    engine::log::setStderrEnabled(true);
}

}  // namespace
