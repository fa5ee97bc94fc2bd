// Every screen of the game laid out at the window shapes players have, from a small laptop to an ultrawide and a
// phone-like portrait: no button or text may leave the window, no control may cover another of its panel, and no
// text may be cut (each fits its box at the size it is drawn).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/AdvertisementView.h"
#include "engine/ui/Button.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameOverScreen.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuInfoPanels.h"
#include "game/tools/LifeEnder.h"
#include "game/tools/ReplayWatch.h"
#include "tests/support/FirstStart.h"
#include "tests/support/GameWithReplays.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Shape {
    int width;
    int height;
};
constexpr Shape kShapes[] = {{1024, 600}, {1920, 1080}, {2560, 1080}, {3440, 1440}, {1080, 1920}};

// One screen: how to get there from the menu, the button that opens it (none: the menu itself).
struct ScreenCase {
    const char* name;
    const char* opener;
    const char* closer;
};
constexpr ScreenCase kMenuScreens[] = {
    {"menu", nullptr, nullptr},
    {"skin collection", "SkinsButton", "CollectionClose"},
    {"grounds", "SkinsButton", "CollectionClose"},  // the second tab, opened below
    {"gift calendar", "GiftsButton", "GiftsClose"},
    {"settings", "SettingsButton", "SettingsClose"},
    {"profile", "ProfileButton", "ProfileClose"},
    {"ranking", "RankButton", "RankClose"},
    {"rewards", "RewardsButton", "RewardsClose"},
    {"how to play", "RulesButton", "RulesClose"},
    {"free coins", "FreeCoinsButton", "MoreCoinsClose"},
};
// The settings screen's tabs after its first.
constexpr const char* kSettingsTabs[] = {"ControlsTab", "AboutTab"};

class Game {
public:
    explicit Game(bool advertisements = false) {
        engine = std::make_unique<testing_support::TestEngine>();
        engine->deployment().localAds.offline = !advertisements;
        if (advertisements) engine::AdvertisementView::install(*engine);
        GameScenes::registerAll(*engine, assets);
        engine->scenes().switchTo(0);
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) engine->step();
    }
    void sizeTo(const Shape& shape) {
        engine->screen().width = shape.width;
        engine->screen().height = shape.height;
    }
    bool reachMenuPastTheCalendar() { return testing_support::reachMenuPastTheCalendar(*engine); }
    bool runUntilScene(const std::string& name, double s) { return testing_support::runUntilScene(*engine, name, s); }
    bool press(const char* name, double wait = 0.5) {
        engine::GameObject* o = engine->find(name);
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button) return false;
        const bool clicked = button->click();
        seconds(wait);
        return clicked;
    }
    // Presses as the pointer would, through the selection (a skin's lock sign reads which control was pressed).
    bool pressChild(const char* parent, const char* child) {
        engine::GameObject* p = engine->find(parent);
        if (!p) return false;
        for (int k = 0; k < p->transform().childCount(); ++k) {
            engine::GameObject& c = p->transform().child(k).gameObject();
            if (c.name() != child) continue;
            const bool pressed = engine->ui().pressButton(c);
            seconds(0.5);
            return pressed;
        }
        return false;
    }

    DataAssets assets;
    std::unique_ptr<testing_support::TestEngine> engine;
};

bool isButton(const engine::UiSystem::Node& n) { return n.selectable && dynamic_cast<engine::Button*>(n.selectable); }

// Checks what is on screen now at the engine's screen size; `where` names the screen and shape in failures.
void checkLayout(engine::Engine& engine, engine::GlyphCache* glyphs, const std::string& where, bool hasButtons = true) {
    engine.ui().layout();
    const auto& nodes = engine.ui().nodes();
    const float w = static_cast<float>(engine.screen().width), h = static_cast<float>(engine.screen().height);
    constexpr float kSlack = 1.0f;
    constexpr float kLeastShrink = 0.6f;
    constexpr int kSmallestReadable = 11;
    std::vector<std::size_t> controls;  // buttons and texts
    std::size_t buttons = 0, texts = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& n = nodes[i];
        if (!n.object || !n.object->activeInHierarchy() || n.clip) continue;  // scrolled content may run past
        const auto* text = dynamic_cast<const engine::Text*>(n.graphic);
        const bool button = isButton(n);
        if (!button && !(text && !text->text.empty())) continue;
        const engine::UiRect& r = n.screen;
        EXPECT_TRUE(r.min.x >= -kSlack && r.min.y >= -kSlack && r.max.x <= w + kSlack && r.max.y <= h + kSlack)
            << where << ": " << n.object->name() << (text ? " \"" + text->text + "\"" : std::string()) << " at ("
            << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ") leaves the window";
        if (button || text) controls.push_back(i);
        if (button) ++buttons;
        if (text) ++texts;
        if (text && glyphs && glyphs->available()) {
            const int asked = static_cast<int>(std::lround(text->fontSize * n.pixelsPerUnit));
            if (asked < 2) continue;
            engine::TextFit fit;
            const int px = text->shrinkToFit ? fit.pixelsFor(*glyphs, text->text, asked, text->bold, r.width(),
                                                             r.height(), text->wrap, text->lineSpacing)
                                             : asked;
            EXPECT_TRUE(engine::TextFit::fits(*glyphs, text->text, px, text->bold, r.width(), r.height(), text->wrap,
                                              text->lineSpacing))
                << where << ": \"" << text->text << "\" (" << n.object->name() << ") is cut by its box";
            // Shrinking keeps a text whole but may leave it too small to read: a box made for its text needs
            // little of it.
            EXPECT_GE(px, std::min(asked, std::max(kSmallestReadable, static_cast<int>(asked * kLeastShrink))))
                << where << ": \"" << text->text << "\" (" << n.object->name() << ") shrinks from " << asked << " to "
                << px << " pixels to fit its box";
        }
    }
    if (hasButtons) {
        EXPECT_GE(buttons, 1u) << where << ": nothing on screen to check";
    }
    EXPECT_GE(texts, 1u) << where << ": no text on screen to check";
    if (!glyphs || !glyphs->available()) ADD_FAILURE() << "no font: texts cannot be measured";
    // Controls of one panel (buttons and texts) never cover each other.
    for (std::size_t a = 0; a < controls.size(); ++a) {
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            const auto& na = nodes[controls[a]];
            const auto& nb = nodes[controls[b]];
            if (na.parent != nb.parent) continue;
            const float ix = std::min(na.screen.max.x, nb.screen.max.x) - std::max(na.screen.min.x, nb.screen.min.x);
            const float iy = std::min(na.screen.max.y, nb.screen.max.y) - std::max(na.screen.min.y, nb.screen.min.y);
            EXPECT_FALSE(ix > kSlack && iy > kSlack)
                << where << ": " << na.object->name() << " and " << nb.object->name() << " overlap (in "
                << (na.parent >= 0 ? nodes[static_cast<std::size_t>(na.parent)].object->name()
                                   : std::string("a canvas"))
                << ")";
        }
    }
}

// True when the object is below (or is) the one named.
bool under(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == root) return true;
    }
    return false;
}

// What a player sees of a canvas: its buttons, texts and pictures drawn on screen (none that fills the window,
// as an edge glow does, and none drawn clear).
std::vector<const engine::UiSystem::Node*> shownOn(engine::Engine& engine, const engine::GameObject* canvas) {
    std::vector<const engine::UiSystem::Node*> shown;
    const float w = static_cast<float>(engine.screen().width), h = static_cast<float>(engine.screen().height);
    for (const auto& n : engine.ui().nodes()) {
        if (!n.object || !n.object->activeInHierarchy() || !under(n.object, canvas)) continue;
        const auto* text = dynamic_cast<const engine::Text*>(n.graphic);
        const auto* image = dynamic_cast<const engine::Image*>(n.graphic);
        const bool drawn = (text && !text->text.empty()) || (image && image->color.a > 0.0f);
        if (!isButton(n) && !drawn) continue;
        if (n.screen.width() >= w && n.screen.height() >= h) continue;
        shown.push_back(&n);
    }
    return shown;
}

class Layout : public ::testing::TestWithParam<Shape> {
protected:
    static std::unique_ptr<engine::GlyphCache> glyphs;
    static void SetUpTestSuite() { glyphs = std::make_unique<engine::GlyphCache>(); }
    static void TearDownTestSuite() { glyphs.reset(); }
    std::string at(const char* screen) const {
        return std::string(screen) + " at " + std::to_string(GetParam().width) + "x" +
               std::to_string(GetParam().height);
    }
};
std::unique_ptr<engine::GlyphCache> Layout::glyphs;

}  // namespace

TEST_P(Layout, EveryMenuScreenFitsTheWindowUnclippedAndUnoverlapped) {
    Game game;
    game.sizeTo(GetParam());
    ASSERT_TRUE(game.runUntilScene("Home", 4.0));
    game.seconds(2.5);  // the calendar opens by itself on a first start
    checkLayout(*game.engine, glyphs.get(), at("gift calendar (first start)"));
    ASSERT_TRUE(game.press("Day1Close"));
    ASSERT_TRUE(game.press("GiftsClose"));
    for (const ScreenCase& screen : kMenuScreens) {
        if (screen.opener) {
            ASSERT_TRUE(game.press(screen.opener)) << screen.name;
        }
        if (std::string(screen.name) == "grounds") {
            ASSERT_TRUE(game.press("ArenasTab"));
        }
        checkLayout(*game.engine, glyphs.get(), at(screen.name));
        if (std::string(screen.name) == "settings") {
            for (const char* tab : kSettingsTabs) {
                ASSERT_TRUE(game.press(tab)) << tab;
                checkLayout(*game.engine, glyphs.get(), at(tab));
            }
        }
        if (screen.closer) {
            ASSERT_TRUE(game.press(screen.closer)) << screen.name;
        }
    }
    // A locked skin's unlock panel, opened from its lock sign.
    ASSERT_TRUE(game.press("SkinsButton"));
    ASSERT_TRUE(game.pressChild("5", "Lock"));
    ASSERT_NE(game.engine->find("SkinUnlocker"), nullptr) << "the unlock panel is open";
    checkLayout(*game.engine, glyphs.get(), at("unlock panel"));
    ASSERT_TRUE(game.press("UnlockClose"));
    ASSERT_TRUE(game.press("CollectionClose"));
    // The loading screen that covers the menu while a match loads.
    ASSERT_TRUE(game.press("EndlessButton", 0.3));
    checkLayout(*game.engine, glyphs.get(), at("loading screen"));
}

TEST_P(Layout, TheAdvertisementStandInFitsTheWindow) {
    Game game(true);
    game.sizeTo(GetParam());
    ASSERT_TRUE(game.reachMenuPastTheCalendar());
    ASSERT_TRUE(game.press("FreeCoinsButton"));
    ASSERT_TRUE(game.press(MenuInfoPanels::kFreeCoinsButton, 1.0));
    const auto* view = game.engine->world().findObjectOfType<engine::AdvertisementView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->canvas() && view->canvas()->activeInHierarchy()) << "a rewarded advertisement shows";
    checkLayout(*game.engine, glyphs.get(), at("advertisement stand-in"));
}

TEST_P(Layout, TheSplashFitsTheWindow) {
    Game game;
    game.sizeTo(GetParam());
    game.seconds(0.5);
    ASSERT_NE(game.engine->scenes().activeScene().name, "Home");
    checkLayout(*game.engine, glyphs.get(), at("splash"), false);
}

TEST_P(Layout, TheMatchAndItsGameOverFitTheWindow) {
    Game game;
    game.sizeTo(GetParam());
    ASSERT_TRUE(game.reachMenuPastTheCalendar());
    ASSERT_TRUE(game.press("EndlessButton"));
    ASSERT_TRUE(game.runUntilScene("GameScene", 3.0));
    game.seconds(1.0);
    checkLayout(*game.engine, glyphs.get(), at("match"));
    ASSERT_TRUE(game.press("PauseButton"));
    checkLayout(*game.engine, glyphs.get(), at("pause screen"));
    ASSERT_TRUE(game.press("ResumeButton"));
    game.engine->createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = 3.0;
    game.seconds(3.5);
    ASSERT_NE(game.engine->find("GameOverCanvas"), nullptr);
    ASSERT_NE(game.engine->find(GameOverScreen::kRespawnCoinsButton), nullptr) << "the respawn offer is open";
    checkLayout(*game.engine, glyphs.get(), at("game over with the respawn offer"));
    // The respawn's loading screen, then the new life's HUD with its protection.
    ASSERT_TRUE(game.press(GameOverScreen::kRespawnCoinsButton, 0.3));
    checkLayout(*game.engine, glyphs.get(), at("respawn loading screen"));
    game.seconds(3.0);
    ASSERT_EQ(game.engine->find("GameOverCanvas"), nullptr);
    checkLayout(*game.engine, glyphs.get(), at("match after a respawn"));
    // The second game over, once the respawn offer's countdown has run out: PLAY AGAIN and MAIN MENU remain.
    game.engine->createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = 0.0;
    game.seconds(GameOverScreen::kOfferSeconds + 3.0);
    ASSERT_NE(game.engine->find(GameOverScreen::kPlayAgainButton), nullptr);
    checkLayout(*game.engine, glyphs.get(), at("game over"));
}

// A match watched from its game over: the watch's controls fit the window, and its title and buttons leave the
// watched match's HUD (its length, boosters, ranking, map, pause sign) uncovered. The bar along the bottom may
// lie over the match's steering controls, which take no input while watching.
TEST_P(Layout, TheWatchOfAMatchFitsTheWindowAndLeavesItsHudUncovered) {
    progress_test::TempFolder folder;
    testing_support::GameWithReplays game(folder.path());
    game.engine->screen().width = GetParam().width;
    game.engine->screen().height = GetParam().height;
    game.playToGameOver();
    game.press(GameOverScreen::kWatchButton);
    std::unique_ptr<ReplayWatch> watch = game.desk->takeWatch();
    ASSERT_TRUE(watch) << game.lastToast();
    engine::Engine& watched = watch->engine();
    watched.screen() = game.engine->screen();
    watch->seekToFrame(40);  // the life's first second: its protection's panel is up
    watch->show();
    checkLayout(watched, glyphs.get(), at("watch"));

    const engine::GameObject* hud = watched.find("InGameCanvas");
    ASSERT_NE(hud, nullptr);
    const auto& controls = watch->controls();
    const engine::Transform* title = controls.root->transform().find("Title");
    const engine::GameObject* tops[] = {&controls.back->gameObject(), &controls.pause->gameObject(),
                                        title ? &title->gameObject() : nullptr};
    const auto hudShown = shownOn(watched, hud);
    ASSERT_FALSE(hudShown.empty());
    for (const engine::GameObject* top : tops) {
        ASSERT_NE(top, nullptr);
        for (const auto* mine : shownOn(watched, top)) {
            for (const auto* theirs : hudShown) {
                const float ix = std::min(mine->screen.max.x, theirs->screen.max.x) -
                                 std::max(mine->screen.min.x, theirs->screen.min.x);
                const float iy = std::min(mine->screen.max.y, theirs->screen.max.y) -
                                 std::max(mine->screen.min.y, theirs->screen.min.y);
                EXPECT_FALSE(ix > 1.0f && iy > 1.0f) << at("watch") << ": the watch's " << mine->object->name()
                                                     << " covers the HUD's " << theirs->object->name();
            }
        }
    }
    watch.reset();
    game.desk->watchEnded();
}

INSTANTIATE_TEST_SUITE_P(Shapes, Layout, ::testing::ValuesIn(kShapes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});
