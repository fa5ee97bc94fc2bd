/*
 * Drives the menu's ground list through its first frame and through button presses, and checks the
 * stored ground, the visible indicators and the logged errors together. A press goes through the
 * UI's selection: the list's turnOffAll reads the name of the selected control as a ground number,
 * stores it in the shared record and moves the indicator. The record must hold the starting ground
 * before the first frame, because that is when the list reads it.
 */
#include "SkinListFixture.h"

#include "game/frontend/scrollerGroundSelection.h"

namespace {

// The menu's ground list: four ground buttons "0".."3", each with its indicator, each press calling the list's
// turnOffAll. Its first frame has not run yet.
class GroundListTest : public testing::Test {
protected:
    static constexpr int kGrounds = 4;

    GroundListTest() {
        engine::log::setStderrEnabled(false);
        engine::GameObject& listObject = engine.createObject("Ground List");
        list = &listObject.addComponent<scrollerGroundSelection>();
        list->skinGroundvalue = &record;
        for (int i = 0; i < kGrounds; ++i) {
            engine::GameObject& ground = engine.createObject(std::to_string(i), &listObject.transform());
            ground.addComponent<engine::Button>().onClick.addListener([this] { list->turnOffAll(); });
            list->setOfIndicators.push_back(engine.createObject("Indicator", &ground.transform()).ref());
            buttons.push_back(&ground);
        }
    }
    ~GroundListTest() override { engine::log::setStderrEnabled(true); }

    // Selecting comes first because the listener gets no argument: turnOffAll finds out from the
    // selection which ground was meant. The result is what the button's click reports.
    bool press(engine::GameObject& control) {
        engine.ui().setSelected(&control);
        return control.getComponent<engine::Button>()->click();
    }
    std::vector<int> shownIndicators() {
        std::vector<int> shown;
        for (int i = 0; i < kGrounds; ++i) {
            if (list->setOfIndicators[static_cast<std::size_t>(i)]->activeSelf()) shown.push_back(i);
        }
        return shown;
    }

    SkinsGroundManager record;  // before the engine: its objects point into it
    testing_support::TestEngine engine;
    scrollerGroundSelection* list = nullptr;
    std::vector<engine::GameObject*> buttons;
};

struct FirstFrameCase {
    int groundValue;
    std::vector<int> shown;
    int errors;
};

TEST_F(GroundListTest, TheFirstFrameShowsTheChosenGroundsIndicatorOnly) {
    // With four grounds the valid values are 0 to 3. For 4 and -1 no indicator is shown and one
    // error is logged, yet prefValueForHead still takes the value as read.
    const FirstFrameCase cases[] = {
        {0, {0}, 0}, {2, {2}, 0}, {3, {3}, 0}, {4, {}, 1},  // a ground the list does not have
        {-1, {}, 1},
    };
    for (const FirstFrameCase& c : cases) {
        SCOPED_TRACE("groundValue " + std::to_string(c.groundValue));
        record.groundValue = c.groundValue;
        engine::LogCapture log;

        // Calling start directly lets one list go through all cases. Each call must also clear
        // what the previous case left: after ground 2, the case for ground 3 has to hide indicator
        // 2.
        list->start();

        EXPECT_EQ(list->prefValueForHead, c.groundValue);
        EXPECT_EQ(shownIndicators(), c.shown);
        EXPECT_EQ(log.count(engine::LogLevel::Error), c.errors);
    }
}

TEST_F(GroundListTest, PressingGround3StoresItAndMovesTheIndicator) {
    record.groundValue = 1;
    engine.step();
    ASSERT_EQ(shownIndicators(), std::vector<int>{1}) << "the list's first frame";

    ASSERT_TRUE(press(*buttons[3]));

    EXPECT_EQ(record.groundValue, 3);
    EXPECT_EQ(shownIndicators(), std::vector<int>{3});
    EXPECT_EQ(list->prefValueForHead, 1) << "the choice as read on the first frame";
}

TEST_F(GroundListTest, AControlNotNamedByAGroundOfTheListSelectsNothing) {
    // Some of these are not wholly a number, while 4 and -1 are numbers outside 0 to 3. Both kinds
    // must leave ground 2 chosen and log one error per press.
    const char* names[] = {"three", "", "3 ", "4", "-1"};
    record.groundValue = 2;
    engine.step();
    for (const char* name : names) {
        SCOPED_TRACE(std::string("named \"") + name + "\"");
        engine::GameObject& stray = engine.createObject(name);
        engine::LogCapture log;

        engine.ui().setSelected(&stray);
        list->turnOffAll();

        EXPECT_EQ(record.groundValue, 2);
        EXPECT_EQ(shownIndicators(), std::vector<int>{2});
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    }
}

TEST_F(GroundListTest, NothingPressedSelectsNothing) {
    engine.step();
    engine::LogCapture log;
    engine.ui().setSelected(nullptr);
    // Each of the two calls logs its own error, hence the count of 2, and neither touches the
    // record or the indicator shown since the first frame.
    list->turnOffAll();
    list->turnOnCurrent();

    EXPECT_EQ(record.groundValue, 0);
    EXPECT_EQ(shownIndicators(), std::vector<int>{0});
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
}

}  // namespace
