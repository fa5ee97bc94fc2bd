// The UI keeps its layout between frames: it is the same as one made afresh after every kind of change, and a
// frame in which nothing of the UI changed does no layout work.
#include "UiFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/UiPass.h"

#include <functional>
#include <vector>

namespace {

using testing_support::UiTest;

class KeptLayoutTest : public UiTest {
public:
    // The cases below make fixtures of their own and change them from outside.
    using UiTest::engine;
    using UiTest::widget;

    KeptLayoutTest() {
        root = &canvas();
        panel = &widget(*root, "Panel", {-300, 100}, {600, 400});
        panel->addComponent<engine::Image>();
        label = &widget(*panel, "Label", {0, 120}, {500, 60});
        label->addComponent<engine::Text>("SCORE", 40.0f);
        icon = &widget(*panel, "Icon", {-200, -100}, {80, 80});
        icon->addComponent<engine::Image>();
        play = &button(*root, "Play", {400, -300}).gameObject();
        hidden = &widget(*panel, "Hidden", {150, -100}, {60, 60});
        hidden->addComponent<engine::Image>();
        hidden->setActive(false);
        engine.step();
    }

    // The layout as kept must be the one the rectangles give now, widget for widget, in drawing order.
    void expectSameAsAfresh() {
        std::vector<const engine::GameObject*> expected;
        std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
            if (!o.activeInHierarchy()) return;
            if (o.getComponent<engine::RectTransform>()) expected.push_back(&o);
            for (int i = 0; i < o.transform().childCount(); ++i) walk(o.transform().child(i).gameObject());
        };
        walk(*root);
        const auto& nodes = engine.ui().nodes();
        ASSERT_EQ(nodes.size(), expected.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            SCOPED_TRACE(nodes[i].object->name());
            EXPECT_EQ(nodes[i].object, expected[i]);
            if (nodes[i].object == root) continue;
            EXPECT_EQ(nodes[i].screen, nodes[i].rect->screenRect());
            const auto* graphic = nodes[i].object->getComponent<engine::Graphic>();
            EXPECT_EQ(nodes[i].graphic, graphic && graphic->enabled() ? graphic : nullptr);
        }
    }

    const engine::UiSystem::Node* nodeOf(const engine::GameObject& object) {
        for (const auto& n : engine.ui().nodes()) {
            if (n.object == &object) return &n;
        }
        return nullptr;
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* label = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* play = nullptr;
    engine::GameObject* hidden = nullptr;
};

TEST_F(KeptLayoutTest, FollowsEveryKindOfChange) {
    struct Case {
        const char* what;
        std::function<void(KeptLayoutTest&)> change;
        bool reshapes;  // the trees must be walked again (else only the moved widgets are placed)
    };
    const Case cases[] = {
        {"a widget grows",
         [](KeptLayoutTest& t) {
             t.icon->getComponent<engine::RectTransform>()->sizeDelta = {120, 90};
         },
         false},
        {"a parent moves",
         [](KeptLayoutTest& t) {
             t.panel->getComponent<engine::RectTransform>()->anchoredPosition = {50, -40};
         },
         false},
        {"a parent is scaled",
         [](KeptLayoutTest& t) {
             t.panel->transform().setLocalScale({0.5f, 0.5f, 1.0f});
         },
         false},
        {"anchors and pivot change",
         [](KeptLayoutTest& t) {
             auto* r = t.label->getComponent<engine::RectTransform>();
             r->anchorMin = {0, 0};
             r->anchorMax = {1, 0.5f};
             r->pivot = {0, 1};
         },
         false},
        {"a widget is switched on", [](KeptLayoutTest& t) { t.hidden->setActive(true); }, true},
        {"a widget is switched off", [](KeptLayoutTest& t) { t.icon->setActive(false); }, true},
        {"a graphic is disabled", [](KeptLayoutTest& t) { t.icon->getComponent<engine::Image>()->setEnabled(false); },
         true},
        {"a widget is added",
         [](KeptLayoutTest& t) {
             t.widget(*t.panel, "New", {0, 0}, {10, 10});
         },
         true},
        {"a widget is removed", [](KeptLayoutTest& t) { t.engine.destroy(*t.icon); }, true},
        {"a widget moves to another parent",
         [](KeptLayoutTest& t) { t.icon->transform().setParent(&t.root->transform(), false); }, true},
        {"a component is added", [](KeptLayoutTest& t) { t.icon->addComponent<engine::Button>(); }, true},
        {"the window changes size",
         [](KeptLayoutTest& t) {
             t.engine.screen() = {1280, 1024, 1.0f};
         },
         true},
        {"a control turns locked",
         [](KeptLayoutTest& t) { t.play->getComponent<engine::Button>()->setInteractable(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Fresh : KeptLayoutTest {
            void TestBody() override {}
        } t;
        t.expectSameAsAfresh();
        const engine::UiSystem::LayoutWork before = t.engine.ui().layoutWork();
        c.change(t);
        t.engine.step();
        t.engine.step();  // a removal takes effect at the end of a frame
        t.expectSameAsAfresh();
        const engine::UiSystem::LayoutWork after = t.engine.ui().layoutWork();
        EXPECT_EQ(after.rebuilds > before.rebuilds, c.reshapes);
        EXPECT_GT(after.placed, before.placed);
    }
}

TEST_F(KeptLayoutTest, AMovedParentPlacesOnlyItselfAndWhatIsUnderIt) {
    const engine::UiRect labelBefore = nodeOf(*label)->screen;
    const engine::UiRect playBefore = nodeOf(*play)->screen;
    const engine::UiSystem::LayoutWork before = engine.ui().layoutWork();
    panel->getComponent<engine::RectTransform>()->anchoredPosition += glm::vec2(100, 0);
    engine.step();
    const engine::UiSystem::LayoutWork after = engine.ui().layoutWork();
    EXPECT_EQ(after.rebuilds, before.rebuilds);
    // The panel and its two active children, once in the frame's first layout (the drawing's finds them placed).
    EXPECT_EQ(after.placed - before.placed, 3u);
    // 100 layout units are 100 pixels on a 1920 × 1080 screen.
    EXPECT_FLOAT_EQ(nodeOf(*label)->screen.min.x, labelBefore.min.x + 100.0f);
    EXPECT_EQ(nodeOf(*play)->screen, playBefore);
}

TEST_F(KeptLayoutTest, FramesWithoutAChangeDoNoLayoutWork) {
    const engine::UiSystem::LayoutWork before = engine.ui().layoutWork();
    engine::SpriteAtlas atlas;
    atlas.update(engine.sprites());
    engine::DrawList list;
    for (int i = 0; i < 30; ++i) {
        // A pointer moving over the widgets and the colours of a hovered button change nothing of the layout.
        frame({900.0f + 10.0f * i, 700.0f}, false);
        list.clear();
        engine::UiPass::build(engine, atlas, nullptr, list);
    }
    const engine::UiSystem::LayoutWork after = engine.ui().layoutWork();
    EXPECT_EQ(after.rebuilds, before.rebuilds);
    EXPECT_EQ(after.placed, before.placed);
    expectSameAsAfresh();
}

// Texts are drawn from the kept layout with their text as it is now.
TEST_F(KeptLayoutTest, ADrawnTextFollowsItsTextWithoutALayout) {
    engine::GlyphCache glyphs;
    if (!glyphs.available()) GTEST_SKIP() << "no system font";
    engine::SpriteAtlas atlas;
    atlas.update(engine.sprites());
    auto glyphQuads = [&] {
        engine::DrawList list;
        engine::UiPass::build(engine, atlas, &glyphs, list);
        std::size_t quads = 0;
        for (const engine::DrawCommand& c : list.commands()) {
            if (c.texture.set == engine::DrawTexture::Set::Glyphs) quads += static_cast<std::size_t>(c.indexCount / 6);
        }
        return quads;
    };
    const std::size_t before = glyphQuads();
    const engine::UiSystem::LayoutWork work = engine.ui().layoutWork();
    label->getComponent<engine::Text>()->text = "SCORE 12345";
    EXPECT_GE(glyphQuads(), before + 5);  // five more digits
    EXPECT_EQ(engine.ui().layoutWork().rebuilds, work.rebuilds);
}

}  // namespace
