// Widgets::copy: a row template's tree of display widgets copied under another parent.
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"

namespace {

using testing_support::UiTest;

// Builds small widget trees under the fixture's canvas, passes them to Widgets::copy and compares
// the result with the source. The first test sets layout, picture, text, tag and active flags
// before copying, reads them back from the copy, and ends by editing the copy to see that the
// source stays as it was. The second copies a button while the log is captured, because a
// component that is dropped has to be reported.
TEST_F(UiTest, ACopyOfAWidgetTreeHasTheSameLayoutPicturesAndTextsAndIsIndependent) {
    engine::GameObject& root = canvas();
    engine::GameObject& list = widget(root, "List", {0, 0}, {400, 400});
    engine::Image& row = engine::Widgets::image(list, "Row", nullptr, {0.2f, 0.3f, 0.4f, 0.5f});
    // Neither the type nor the fill amount is an argument of image(), so a copy that merely
    // repeated the creating call would lose them.
    row.type = engine::Image::Type::Radial;
    row.fillAmount = 0.3f;
    engine::Widgets::place(row.gameObject(), {0.5f, 1.0f}, {0, -10}, {300, 30}).pivot = {0.5f, 0.25f};
    row.gameObject().setTag("Row");
    engine::Text& name = engine::Widgets::text(row.gameObject(), "nameText", "Alice", 22, {1, 0, 0, 1});
    name.horizontalAlign = engine::Text::HorizontalAlign::Right;
    name.outlineWidth = 2.0f;
    engine::GameObject& hidden = engine::Widgets::empty(row.gameObject(), "Hidden");
    hidden.setActive(false);
    row.gameObject().setActive(false);

    engine::GameObject& copy = engine::Widgets::copy(row.gameObject(), list);
    EXPECT_EQ(copy.name(), "Row");
    EXPECT_EQ(copy.tag(), "Row");
    EXPECT_FALSE(copy.activeSelf()) << "as inactive as the original";
    EXPECT_EQ(copy.transform().parent(), &list.transform());
    const auto& a = *row.gameObject().getComponent<engine::RectTransform>();
    const auto& b = *copy.getComponent<engine::RectTransform>();
    EXPECT_EQ(b.anchorMin, a.anchorMin);
    EXPECT_EQ(b.anchorMax, a.anchorMax);
    EXPECT_EQ(b.pivot, a.pivot);
    EXPECT_EQ(b.anchoredPosition, a.anchoredPosition);
    EXPECT_EQ(b.sizeDelta, a.sizeDelta);
    const auto& image = *copy.getComponent<engine::Image>();
    EXPECT_EQ(image.type, engine::Image::Type::Radial);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.3f);
    // The four channels differ (0.2, 0.3, 0.4, 0.5), so a mixed-up channel would show here.
    EXPECT_FLOAT_EQ(image.color.b, 0.4f);
    engine::Transform* copiedName = copy.transform().find("nameText");
    ASSERT_NE(copiedName, nullptr);
    const auto& text = *copiedName->gameObject().getComponent<engine::Text>();
    EXPECT_EQ(text.text, "Alice");
    EXPECT_FLOAT_EQ(text.fontSize, 22.0f);
    EXPECT_EQ(text.horizontalAlign, engine::Text::HorizontalAlign::Right);
    EXPECT_FLOAT_EQ(text.outlineWidth, 2.0f);
    ASSERT_NE(copy.transform().find("Hidden"), nullptr);
    EXPECT_FALSE(copy.transform().find("Hidden")->gameObject().activeSelf());

    // Written through the copy's component; if the two trees shared it, "Bob" would appear in the
    // original.
    copiedName->gameObject().getComponent<engine::Text>()->text = "Bob";
    EXPECT_EQ(name.text, "Alice") << "the original keeps its own text";
}

TEST_F(UiTest, ACopyLeavesOutComponentsThatAreNotDisplayWidgetsAndSaysSo) {
    engine::GameObject& root = canvas();
    engine::Button& original = button(root, "Play", {0, 0});
    // Must exist before the copy is made, or the error would go uncounted.
    engine::LogCapture log;
    engine::GameObject& copy = engine::Widgets::copy(original.gameObject(), root);
    EXPECT_NE(copy.getComponent<engine::Image>(), nullptr);
    EXPECT_EQ(copy.getComponent<engine::Button>(), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("left out"));
}

}  // namespace
