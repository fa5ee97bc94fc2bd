// Every scene as the game builds it has every link its components expect. Scenes are built in code, so a link
// left unset is the builder's mistake: this walk finds it once, where a guard and an error line at every use of
// the link would only hide it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LinkList.h"
#include "game/art/SpriteArt.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/TestEngine.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

struct SceneCase {
    const char* name;
    int buildIndex;
    // Classes the walk must meet in this scene: so that a scene that stops building one (or builds it where the
    // walk cannot reach) is noticed rather than passing with nothing checked.
    std::vector<std::string> walked;
};

std::string typeName(const engine::Component& component) {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : typeid(component).name();
    std::free(readable);
    return name;
}

struct Walk {
    std::vector<std::string> missing;  // "Canvas/Panel: Class.field"
    std::set<std::string> classes;     // of the components that expect at least one link
    int components = 0;
    int links = 0;

    // Inactive objects too: a panel opened later must have its links from the start.
    void visit(const engine::GameObject& object, const std::string& path) {
        for (const auto& component : object.components()) {
            engine::LinkList list;
            component->expectLinks(list);
            if (list.expected() == 0) continue;
            ++components;
            links += list.expected();
            const std::string type = typeName(*component);
            classes.insert(type);
            for (const std::string& field : list.missing()) missing.push_back(path + ": " + type + "." + field);
        }
        for (int i = 0; i < object.transform().childCount(); ++i) {
            const engine::GameObject& child = object.transform().child(i).gameObject();
            visit(child, path + "/" + child.name());
        }
    }
};

class SceneLinks : public ::testing::TestWithParam<SceneCase> {
protected:
    SceneLinks() {
        engine.deployment().localAds.offline = true;
        // Blank pictures under the art's names: making the art itself would only slow the walk.
        for (const std::string& name : SpriteArt::names()) engine.sprites().add(name, 4, 4);
        GameScenes::registerAll(engine, assets);
    }

    DataAssets assets;  // before the engine: its objects point into it
    testing_support::TestEngine engine;
};

TEST_P(SceneLinks, EveryLinkAComponentExpectsIsSetOnceTheSceneIsBuilt) {
    const SceneCase& c = GetParam();
    engine.scenes().switchTo(c.buildIndex);
    // A few frames: the objects the scene's first frames make (the match's snakes, its food) are walked too.
    engine.runFrames(3);
    ASSERT_EQ(engine.scenes().activeScene().buildIndex, c.buildIndex);

    Walk walk;
    for (const auto& root : engine.world().roots()) {
        if (root && !root->isDestroyed()) walk.visit(*root, root->name());
    }
    EXPECT_TRUE(walk.missing.empty()) << ::testing::PrintToString(walk.missing);
    for (const std::string& type : c.walked) EXPECT_TRUE(walk.classes.count(type)) << type << " not met";
    RecordProperty("components", walk.components);
    RecordProperty("links", walk.links);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneLinks,
    ::testing::Values(SceneCase{"Splash", 0, {"LoadingPanelManger", "SplashManager"}},
                      SceneCase{"Home",
                                1,
                                {"MainMenuGUI", "rankGUi", "coinsUpdate", "dailyGiftManagement", "SettingsUI",
                                 "scrollerSkinSelection", "scrollerGroundSelection", "adMobAdsScript",
                                 "BackSoundManipulate", "SkinCollection", "SkinPreview", "LeaderboardList"}},
                      SceneCase{"GameScene",
                                2,
                                {"GroundManager", "PhotonGameManager", "MatchPause", "timerAnimationManager", "Snake",
                                 "SnakeHead", "Burst", "SprintGlow", "HeadFollower", "Population", "FoodManager",
                                 "Food", "adMobAdsScript", "BackSoundManipulate", "SprintHint", "TouchInputManager",
                                 "RespawnSpot"}},
                      SceneCase{"Gallery", GameScenes::kGalleryIndex, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The walk itself: a link the builder left out is found, with its object and field named.
class Expecting : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    const int* record = nullptr;
    void expectLinks(engine::LinkList& links) const override {
        links.expect("panel", panel);
        links.expect("record", record);
    }
};

TEST(SceneLinkWalk, NamesTheObjectAndTheFieldOfEveryMissingLink) {
    testing_support::TestEngine e;
    engine::GameObject& menu = e.createObject("Menu");
    engine::GameObject& inner = e.createObject("Inner", &menu.transform());
    inner.setActive(false);
    const int value = 1;
    auto& set = menu.addComponent<Expecting>();
    set.panel = inner.ref();
    set.record = &value;
    auto& unset = inner.addComponent<Expecting>();
    unset.record = &value;
    Walk walk;
    walk.visit(menu, menu.name());
    EXPECT_EQ(walk.components, 2);
    EXPECT_EQ(walk.links, 4);
    ASSERT_EQ(walk.missing.size(), 1u);
    EXPECT_EQ(walk.missing[0], "Menu/Inner: (anonymous namespace)::Expecting.panel");
}

}  // namespace
