// Scripted presses: the NAME@SECONDS form, and presses that select the control and click it on time.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/tools/ButtonPresser.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

// Checks how a text splits into a button name and a time, then how the presser works through its
// list as the engine steps. The parse table sets accepted forms beside refused ones. The run
// counts clicks and log lines between steps, which shows both when a press happens and that it
// isn't repeated.
TEST(ButtonPresserParse, ReadsNameAndSecondsAndRefusesOtherShapes) {
    struct Case {
        const char* text;
        bool ok;
        const char* name;
        double seconds;
    };
    const Case cases[] = {{"SkinsButton@8.5", true, "SkinsButton", 8.5},
                          {"Close@0", true, "Close", 0.0},
                          {"a@b@2", true, "a@b", 2.0},  // the last @ separates
                          {"SkinsButton", false, "", 0},
                          {"@3", false, "", 0},
                          {"X@", false, "", 0},
                          {"X@-1", false, "", 0},
                          {"X@2s", false, "", 0},
                          {"X@nan", false, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ButtonPresser::Press press;
        ASSERT_EQ(ButtonPresser::parse(c.text, press), c.ok);
        // A refused text has no name or time to compare.
        if (!c.ok) continue;
        EXPECT_EQ(press.button, c.name);
        EXPECT_DOUBLE_EQ(press.atSeconds, c.seconds);
    }
}

TEST(ButtonPresser, PressesOnTimeWithTheControlSelectedAndNamesWhatIsMissing) {
    testing_support::TestEngine engine(testing_support::testConfig(0.1));
    int clicks = 0;
    engine::GameObject& target = engine.createObject("Target");
    target.addComponent<engine::Button>().onClick.addListener([&] {
        ++clicks;
        // Checked inside the click, when the selection has to be in place already.
        EXPECT_EQ(engine.ui().currentSelected(), &target);
    });
    auto& presser = engine.createObject("Presser").addComponent<ButtonPresser>();
    presser.presses = {{"Target", 0.45}, {"Missing", 0.2}};  // out of order on purpose

    engine::LogCapture log;
    // Steps last 0.1 s: four reach 0.4, past Missing at 0.2 but short of Target at 0.45; the fifth
    // reaches 0.5 and clicks.
    for (int i = 0; i < 4; ++i) engine.step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log.countContaining("no button \"Missing\""), 1);
    engine.step();
    EXPECT_EQ(clicks, 1);
    // The press whose button wasn't found counts as done too.
    EXPECT_EQ(presser.done(), 2u);
    for (int i = 0; i < 5; ++i) engine.step();
    EXPECT_EQ(clicks, 1);  // each press once
}

}  // namespace
