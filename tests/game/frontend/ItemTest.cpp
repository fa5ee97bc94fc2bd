/*
 * Checks the skin handlers and the label writer of Item without the rest of the menu. A handler
 * writes its skin number to two places, the "Skin" preference for the match and the record for the
 * skin list, and the tests read both back. Missing links are part of the contract: what can still
 * be written is written, and an error is logged for what is missing.
 */
#include "SkinListFixture.h"

#include "engine/ui/Text.h"

namespace {

using frontend_testing::Item;
using frontend_testing::kSkinHandlers;

class ItemTest : public testing::Test {
protected:
    ItemTest() { engine::log::setStderrEnabled(false); }
    ~ItemTest() override { engine::log::setStderrEnabled(true); }

    SkinsGroundManager record;  // before the engine: its objects point into it
    testing_support::TestEngine engine;
    // Initialised from the engine, so it has to stay declared after it.
    Item& item = engine.createObject("Items").addComponent<Item>();
};

TEST_F(ItemTest, EachSkinHandlerChoosesItsSkinForTheMatchAndForTheList) {
    item.skingGroundManage = &record;
    // The position in the handler table is the skin number: entry 9 must store 9 in both places.
    for (int skin = 0; skin < static_cast<int>(std::size(kSkinHandlers)); ++skin) {
        SCOPED_TRACE("skin" + std::to_string(skin));
        kSkinHandlers[skin](item);
        EXPECT_EQ(engine.preferences().getInt("Skin"), skin);
        EXPECT_EQ(record.skinPrefValue, skin);
    }
    EXPECT_EQ(std::size(kSkinHandlers), 15u) << "skin 14 too, though the list does not offer it";
    EXPECT_EQ(record.UnlockedSkins, std::vector<bool>(SkinsGroundManager::lockableSkins, false))
        << "the handlers do not look at the flags";
}

TEST_F(ItemTest, WithoutARecordTheSkinStillReachesTheMatch) {
    engine::LogCapture log;
    item.skin9();
    EXPECT_EQ(engine.preferences().getInt("Skin"), 9);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(ItemTest, SetInformationWritesTheThreeLabels) {
    auto label = [this](const char* name) {
        return engine::Ref<engine::Text>::to(engine.createObject(name, &item.transform()).addComponent<engine::Text>());
    };
    item.header = label("Header");
    item.title = label("Title");
    item.duration = label("Duration");

    item.SetInformation("New", "Ember", "3 days");

    EXPECT_EQ(item.header->text, "New");
    EXPECT_EQ(item.title->text, "Ember");
    EXPECT_EQ(item.duration->text, "3 days");
    EXPECT_EQ(item.sceneNumber, 2);
}

TEST_F(ItemTest, SetInformationWithALabelMissingWritesTheOthersAndSaysSo) {
    item.title = engine::Ref<engine::Text>::to(engine.createObject("Title").addComponent<engine::Text>());
    engine::LogCapture log;

    item.SetInformation("New", "Ember", "3 days");

    EXPECT_EQ(item.title->text, "Ember");
    // The header and duration labels are unlinked, which makes one error for each missing label.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
}

}  // namespace
