/*
 * Checks how DynamicScrollable sets a scroll view's two axis flags by comparing the content's size
 * with the viewport's. The first test builds a fresh engine and a 400 by 400 view for each row and
 * steps twice, because the component leaves the flags alone on its first frame and writes them on
 * the second. The second test takes away what the component needs and counts the errors it logs.
 * Both silence stderr while they run and read the messages through a LogCapture.
 */
#include "SkinListFixture.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "game/frontend/DynamicScrollable.h"

namespace {

using Vellamor::Sandbox::DynamicScrollable;

struct ContentCase {
    const char* name;
    glm::vec2 extra;  // the content's size beyond the 400×400 viewport's
    glm::vec2 scale;  // the content's own scale
    bool vertical;
    bool horizontal;
};

TEST(DynamicScrollableTest, AFrameAfterItsFirstTheViewScrollsOnlyAlongTheAxesItsContentOverflows) {
    // An axis scrolls when its scaled size is strictly greater than 400. In the last row the
    // height is (400 - 100) × 2 = 600 and the width 400 × 2 = 800, so both flags turn on although
    // the unscaled content fits.
    const ContentCase cases[] = {
        {"short content", {0, -200}, {1, 1}, false, false},
        {"exactly as tall as the viewport", {0, 0}, {1, 1}, false, false},
        {"tall content", {0, 600}, {1, 1}, true, false},
        {"wide content", {300, -100}, {1, 1}, false, true},
        {"tall and wide", {1, 1}, {1, 1}, true, true},
        {"short content scaled up past the viewport", {0, -100}, {2, 2}, true, true},
    };
    engine::log::setStderrEnabled(false);
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine engine;
        engine::GameObject& canvas = engine::Widgets::canvas(engine, "Skins");
        engine::ScrollView& scroll = engine::Widgets::scrollView(canvas, "Skin Scroll", {}, 400.0f + c.extra.y);
        engine::Widgets::place(scroll.gameObject(), {0.5f, 0.5f}, {0, 0}, {400, 400});
        // The width is given as the excess over the viewport, unlike the full height passed above:
        // 300 here makes content 700 wide.
        scroll.content->sizeDelta.x = c.extra.x;
        scroll.content->transform().setLocalScale({c.scale.x, c.scale.y, 1.0f});
        // The other way round from the answer, so that every flag must be written.
        scroll.vertical = !c.vertical;
        scroll.horizontal = !c.horizontal;
        scroll.gameObject().addComponent<DynamicScrollable>();
        engine::LogCapture log;

        engine.step();
        EXPECT_EQ(scroll.vertical, !c.vertical) << "the first frame leaves the content to be laid out";
        engine.step();

        EXPECT_EQ(scroll.vertical, c.vertical);
        EXPECT_EQ(scroll.horizontal, c.horizontal);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    }
    engine::log::setStderrEnabled(true);
}

TEST(DynamicScrollableTest, WithoutAScrollViewOrItsContentItSaysSoAndLeavesThingsAlone) {
    engine::log::setStderrEnabled(false);
    testing_support::TestEngine engine;
    engine::GameObject& canvas = engine::Widgets::canvas(engine, "Skins");
    engine::Widgets::empty(canvas, "Plain").addComponent<DynamicScrollable>();
    engine::ScrollView& scroll = engine::Widgets::scrollView(canvas, "Empty Scroll", {}, 1000.0f);
    scroll.content.reset();
    scroll.vertical = true;
    scroll.gameObject().addComponent<DynamicScrollable>();
    engine::LogCapture log;

    engine.runFrames(3);

    EXPECT_TRUE(scroll.vertical);
    // Two components with one message each; the third frame must not repeat them.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2) << "once each, on the frame after the first";
    engine::log::setStderrEnabled(true);
}

}  // namespace
