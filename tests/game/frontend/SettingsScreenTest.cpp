// The settings screen: its first opening (the stored music and control choices shown, the main menu hidden), the
// music, sound-effects and control toggles, the tabs, closing, and the two buttons that do nothing much.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/SettingsUI.h"
#include "tests/support/CaseName.h"
#include "tests/support/ExpectMisuse.h"
#include "tests/support/SettingsFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::Toggle;

using Journal = std::vector<std::string>;

// Writes down when its object is shown or hidden.
class Watcher : public engine::Behaviour {
public:
    Watcher(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void onEnable() override { journal_.push_back(label_ + " on"); }
    void onDisable() override { journal_.push_back(label_ + " off"); }

private:
    // A reference, so the vector must outlive the object, up to the last onDisable that teardown
    // may bring.
    Journal& journal_;
    std::string label_;
};

// How the scene shows the toggles before the screen first opens.
struct Shown {
    // buildHome reads these three while the scene is being built, so a test that wants other
    // values must set them before loadHome.
    bool music = true;
    bool left = true;
    bool right = false;
};

engine::AudioClip menuClip() {
    engine::AudioClip clip;
    clip.name = "menu loop";
    clip.id = 1;
    clip.lengthSeconds = 30.0f;
    return clip;
}

// What the scene's objects point at: made before the engine and gone after it, whose teardown still runs the
// watchers' hooks.
struct SceneSupport {
    const engine::AudioClip clip = menuClip();
    // Shared by the music keeper and the settings object, so a test can read here what the two of
    // them agree on.
    std::shared_ptr<SoundsManager> flag = std::make_shared<SoundsManager>();
    Journal journal;
};

// The order of the bases matters: bases are built left to right and destroyed right to left. With
// SceneSupport first, the engine goes while the clip and the journal still exist; swapped, the
// watchers would write to a destroyed vector.
class SettingsScreenTest : protected SceneSupport, public settings_test::SettingsTest {
protected:
    void SetUp() override {
        // Registering builds nothing yet. Home is built when loadHome switches to it, which leaves
        // a test room to fill preferences and shown. The second scene is empty and serves as a
        // place to leave Home for.
        registerScenes([this](engine::Engine& e) { buildHome(e); }, [](engine::Engine&) {});
    }

    // Entries written while the scene is being put together do not reach the tests, because
    // loadHome clears the journal at its end.
    GameObject& watched(engine::Engine& e, const std::string& name, GameObject* parent = nullptr) {
        GameObject& object = e.createObject(name, parent ? &parent->transform() : nullptr);
        object.addComponent<Watcher>(journal, name);
        return object;
    }
    Ref<Toggle> toggle(engine::Engine& e, GameObject& parent, const std::string& name, bool on) {
        Toggle& t = e.createObject(name, &parent.transform()).addComponent<Toggle>();
        // Set without notice, so that the scene's starting state cannot be mistaken for a user's
        // change and store a preference.
        t.setIsOnWithoutNotify(on);
        return Ref<Toggle>::to(t);
    }

    // "Home" as far as the settings screen sees it: the music keeper with the menu track and the settings object
    // linked to it, the main menu, and the settings screen (two canvases, inactive until the menu opens them; the
    // toggles on the second), its tabs and the panels that closing resets.
    void buildHome(engine::Engine& e) {
        GameObject& keeperObject = e.createObject("BackSound");
        auto& track = e.createObject("menu track", &keeperObject.transform()).addComponent<engine::AudioSource>();
        track.clip = &clip;
        track.loop = true;
        auto& keeper = keeperObject.addComponent<BackSoundManipulate>();
        keeper.soundManage = flag;
        keeper.backAudioArray = {Ref<engine::AudioSource>::to(track), Ref<engine::AudioSource>()};
        auto& settings = e.createObject("GameSettings").addComponent<GameSettings>();
        // The same SoundsManager as the keeper's, or the two would each follow a flag of their
        // own.
        settings.scriptableSoundsObj = flag;
        settings.backSoundobj = Ref<BackSoundManipulate>::to(keeper);
        musicTrack = Ref<engine::AudioSource>::to(track);

        GameObject& menu = watched(e, "MainMenu");
        GameObject& canvas = watched(e, "Settings");
        GameObject& canvas2 = watched(e, "Settings2");
        // The screen component sits on the first canvas while the toggles hang under the second.
        // Destroying the first canvas therefore leaves working toggles without a screen, which one
        // of the tests below relies on.
        auto& screen = canvas.addComponent<SettingsUI>();
        screen.mainMenuCanvas = menu.ref();
        screen.settingsMenuCanvas = canvas.ref();
        screen.settingsMenuCanvas2 = canvas2.ref();
        screen.settingsSettingPanel = e.createObject("SettingTab", &canvas.transform()).ref();
        screen.settingsBackgroundPanel = e.createObject("BackgroundTab", &canvas.transform()).ref();
        screen.settingsSkinsPanel = e.createObject("SkinsTab", &canvas.transform()).ref();
        screen.toggleBgSound = toggle(e, canvas2, "Music", shown.music);
        screen.toggleSoundEffects = toggle(e, canvas2, "Effects", true);
        screen.togglePreferenceLeft = toggle(e, canvas2, "Left", shown.left);
        screen.togglePreferenceRight = toggle(e, canvas2, "Right", shown.right);
        // These four are root objects outside both canvases, so hiding a canvas does not switch
        // them and their journal entries come from calls on the panels themselves.
        screen.settingPanel = watched(e, "SettingPanel").ref();
        screen.skinsPanel = watched(e, "SkinsPanel").ref();
        screen.groundPanel = watched(e, "GroundPanel").ref();
        screen.skinsPanelNewReference = watched(e, "SkinsPanelNew").ref();
        ui = Ref<SettingsUI>::to(screen);
        // Both canvases go inactive before any frame has run, so the screen's first-frame work
        // waits for open(). The "off" entries this writes are cleared by loadHome.
        canvas.setActive(false);
        canvas2.setActive(false);
    }

    // "Home" loaded and one frame run, with the screen still closed.
    void loadHome() {
        // Scene 1 is Home. Preferences and shown have to be in place by now, since this call leads
        // to buildHome and the step lets the scene start with them.
        engine.scenes().switchTo(1);
        engine.step();
        journal.clear();
    }
    // The menu opens the screen; its first frame comes with the next step.
    void open() {
        // The order of these two calls is visible in the journal as "Settings on", "Settings2 on".
        ui->settingsMenuCanvas->setActive(true);
        ui->settingsMenuCanvas2->setActive(true);
        engine.step();
    }
    void click(const Ref<Toggle>& t) { t->pointerClick(); }
    // Keeps an absent key apart from a stored 0. For "MusicOn" both mean that the music plays, yet
    // tests must tell whether anything was written.
    std::optional<int> stored(const char* key) {
        if (!engine.preferences().hasKey(key)) return std::nullopt;
        return engine.preferences().getInt(key);
    }

    // Every object of the scene by name, and whether it is set active.
    using Shows = std::vector<std::pair<std::string, bool>>;
    // Walks the trees with an explicit stack, so the last child pushed comes out first. The order
    // is odd but repeatable, which is enough to compare two snapshots with ==. It reads
    // activeSelf, so a child of a hidden parent still counts by its own switch.
    Shows shows() {
        Shows out;
        std::vector<engine::Transform*> pending;
        for (const auto& root : engine.world().roots()) {
            // The list of roots may hold empty entries or objects already marked as destroyed, and
            // neither belongs in a snapshot.
            if (root && !root->isDestroyed()) pending.push_back(&root->transform());
        }
        while (!pending.empty()) {
            engine::Transform* t = pending.back();
            pending.pop_back();
            out.emplace_back(t->gameObject().name(), t->gameObject().activeSelf());
            for (int i = 0; i < t->childCount(); ++i) pending.push_back(&t->child(i));
        }
        return out;
    }

    Shown shown;
    // Set anew by each buildHome, so it is valid only after loadHome.
    Ref<SettingsUI> ui;
    Ref<engine::AudioSource> musicTrack;
};

TEST_F(SettingsScreenTest, FirstOpeningHidesTheMainMenu) {
    loadHome();
    EXPECT_TRUE(ui->mainMenuCanvas->activeSelf());
    open();
    EXPECT_FALSE(ui->mainMenuCanvas->activeSelf());
    // The main menu comes last because it is hidden in the screen's first frame, when both
    // canvases are already on, and not at the moment the first canvas is enabled.
    EXPECT_EQ(journal, (Journal{"Settings on", "Settings2 on", "MainMenu off"}));
}

// "MusicOn" runs against its name: 1 means the music is off, while 0 or no key means it is on.
struct MusicOpeningCase {
    const char* what;
    std::optional<int> musicOn;
    bool shownOn;
    bool toggleAfter;
    bool playingAfter;
    std::optional<int> storedAfter;
    const char* line;  // nullptr: the handler does not run
};

class FirstOpeningMusic : public SettingsScreenTest, public testing::WithParamInterface<MusicOpeningCase> {};

TEST_P(FirstOpeningMusic, TheToggleShowsTheStoredChoiceAndAChangeIsApplied) {
    const MusicOpeningCase& c = GetParam();
    if (c.musicOn) engine.preferences().setInt("MusicOn", *c.musicOn);
    shown.music = c.shownOn;
    loadHome();
    // An absent key counts as on here as well: an empty optional compares unequal to 1, so the
    // track is expected to play.
    ASSERT_EQ(musicTrack->isPlaying(), c.musicOn != 1) << "the stored switch holds from the start";
    LogCapture log;
    open();
    EXPECT_EQ(ui->toggleBgSound->isOn(), c.toggleAfter);
    EXPECT_EQ(musicTrack->isPlaying(), c.playingAfter);
    EXPECT_EQ(flag->backAudioPlaying, c.playingAfter);
    EXPECT_EQ(stored("MusicOn"), c.storedAfter);
    // The handler logs one line per run. A count of 0 shows that a toggle already in the right
    // position was not notified, and a count of 1 that it was notified just once.
    EXPECT_EQ(log.countContaining("ToggleBackgroundMusic == "), c.line ? 1 : 0);
    if (c.line) {
        EXPECT_TRUE(log.contains(c.line));
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// In "absent shown off" no key means music on, so the toggle turns from off to on; that change
// runs the handler, which writes 0. In "absent shown on" nothing changes, so the handler stays
// quiet and the key stays absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstOpeningMusic,
    testing::Values(MusicOpeningCase{"stored off shown on", 1, true, false, false, 1, "ToggleBackgroundMusic == 1"},
                    MusicOpeningCase{"absent shown on", std::nullopt, true, true, true, std::nullopt, nullptr},
                    MusicOpeningCase{"stored on shown on", 0, true, true, true, 0, nullptr},
                    MusicOpeningCase{"absent shown off", std::nullopt, false, true, true, 0,
                                     "ToggleBackgroundMusic == 0"},
                    MusicOpeningCase{"stored off shown off", 1, false, false, false, 1, nullptr}),
    testing_support::CaseName{});

TEST_F(SettingsScreenTest, TheMusicToggleSwitchesTheMusicBothWays) {
    loadHome();
    open();
    struct Step {
        bool on;
        int stored;
        const char* line;
    };
    // Nothing is stored at first, so the toggle starts on and three clicks give off, on, off. The
    // stored number is the reverse of the toggle: off writes 1, on writes 0.
    for (const Step& step : {Step{false, 1, "ToggleBackgroundMusic == 1"}, Step{true, 0, "ToggleBackgroundMusic == 0"},
                             Step{false, 1, "ToggleBackgroundMusic == 1"}}) {
        LogCapture log;
        click(ui->toggleBgSound);
        EXPECT_EQ(ui->toggleBgSound->isOn(), step.on);
        EXPECT_EQ(stored("MusicOn"), step.stored);
        EXPECT_EQ(musicTrack->isPlaying(), step.on);
        EXPECT_EQ(log.countContaining("ToggleBackgroundMusic == "), 1);
        EXPECT_TRUE(log.contains(step.line)) << step.line;
    }
}

TEST_F(SettingsScreenTest, TheSoundEffectsToggleSilencesTheEffectsOnlyUnderItsOwnKey) {
    loadHome();
    open();
    ASSERT_TRUE(ui->toggleSoundEffects->isOn()) << "effects are on unless stored off";
    const auto effects = engine::AudioSource::Group::Effects;
    // The toggle starts on, so the clicks lead to off, on, off. "EffectsMuted" holds 1 while the
    // toggle is off.
    for (const bool on : {false, true, false}) {
        LogCapture log;
        click(ui->toggleSoundEffects);
        EXPECT_EQ(ui->toggleSoundEffects->isOn(), on);
        EXPECT_EQ(stored("EffectsMuted"), on ? 0 : 1);
        EXPECT_EQ(engine.audio().groupMuted(effects), !on);
        EXPECT_FALSE(engine.audio().groupMuted(engine::AudioSource::Group::Music));
        // This asks whether the optional is empty, so a stored 0 would fail here too.
        EXPECT_FALSE(stored("MusicOn")) << "the music switch is not touched";
        EXPECT_TRUE(musicTrack->isPlaying());
        EXPECT_EQ(log.countContaining("ToggleBackgroundMusic == "), 0);
    }
}

TEST_F(SettingsScreenTest, TheControlTogglesStoreTheSideOfTheRightToggle) {
    loadHome();
    open();
    // From left on and right off: clicking right turns it on and stores 1; clicking left turns
    // left off, but right is still on, so 1 again; right goes off and stores 0; left comes on and
    // stores 0; right comes on and stores 1.
    struct Step {
        bool right;  // which toggle is clicked
        int stored;
    };
    // The two toggles are independent here: each click stores what the right-hand one now shows.
    for (const Step& step : {Step{true, 1}, Step{false, 1}, Step{true, 0}, Step{false, 0}, Step{true, 1}}) {
        click(step.right ? ui->togglePreferenceRight : ui->togglePreferenceLeft);
        EXPECT_EQ(stored("ControlPref"), step.stored)
            << "left " << ui->togglePreferenceLeft->isOn() << " right " << ui->togglePreferenceRight->isOn();
        // Checks the rule apart from the table: the key is 1 exactly when the right toggle is on,
        // whichever one was clicked.
        EXPECT_EQ(stored("ControlPref") == 1, ui->togglePreferenceRight->isOn());
    }
}

// "ControlPref" is 1 for the right side; another value or no key gives left.
struct ControlOpeningCase {
    const char* what;
    std::optional<int> controlPref;
    Shown shown;
    bool leftAfter;
    bool rightAfter;
    std::optional<int> storedAfter;
};

class FirstOpeningControls : public SettingsScreenTest, public testing::WithParamInterface<ControlOpeningCase> {};

TEST_P(FirstOpeningControls, TheTogglesShowTheStoredSide) {
    const ControlOpeningCase& c = GetParam();
    if (c.controlPref) engine.preferences().setInt("ControlPref", *c.controlPref);
    // Has to come before loadHome, which builds the toggles from it.
    shown = c.shown;
    loadHome();
    open();
    EXPECT_EQ(ui->togglePreferenceLeft->isOn(), c.leftAfter);
    EXPECT_EQ(ui->togglePreferenceRight->isOn(), c.rightAfter);
    EXPECT_EQ(stored("ControlPref"), c.storedAfter);
}

// A key is written only as a side effect of a toggle that changes. With 2 stored and left already
// shown nothing changes, so the 2 stays; with 0 stored and both shown, right turns off and its
// handler writes 0 again.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstOpeningControls,
    testing::Values(
        ControlOpeningCase{"right stored, left shown", 1, {.left = true, .right = false}, false, true, 1},
        ControlOpeningCase{"right stored, right shown", 1, {.left = false, .right = true}, false, true, 1},
        ControlOpeningCase{
            "absent, left shown", std::nullopt, {.left = true, .right = false}, true, false, std::nullopt},
        // Left turns on first (storing the right toggle, still on), then right turns off: 0 in the end.
        ControlOpeningCase{"absent, right shown", std::nullopt, {.left = false, .right = true}, true, false, 0},
        ControlOpeningCase{"left stored, both shown", 0, {.left = true, .right = true}, true, false, 0},
        ControlOpeningCase{"another value counts as left", 2, {.left = true, .right = false}, true, false, 2}),
    testing_support::CaseName{});

struct TabCase {
    const char* what;
    // A pointer to the tab's handler, so that one test body can serve all three tabs.
    void (SettingsUI::*operation)();
    bool setting, background, skins;
};

class Tabs : public SettingsScreenTest, public testing::WithParamInterface<TabCase> {};

TEST_P(Tabs, EachTabShowsItsPanelAndHidesTheOthers) {
    const TabCase& c = GetParam();
    loadHome();
    open();
    // From every starting arrangement the result is the same.
    for (int start = 0; start < 8; ++start) {
        // Each bit of start stands for one panel, so 0 to 7 covers all eight arrangements. For
        // example 5 is binary 101: settings and skins shown, background hidden.
        ui->settingsSettingPanel->setActive((start & 1) != 0);
        ui->settingsBackgroundPanel->setActive((start & 2) != 0);
        ui->settingsSkinsPanel->setActive((start & 4) != 0);
        LogCapture log;
        ((*ui).*c.operation)();
        EXPECT_EQ(ui->settingsSettingPanel->activeSelf(), c.setting);
        EXPECT_EQ(ui->settingsBackgroundPanel->activeSelf(), c.background);
        EXPECT_EQ(ui->settingsSkinsPanel->activeSelf(), c.skins);
        // The capture is made anew in each round, so this is one line per press and not a running
        // total.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, "calling");
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, Tabs,
                         testing::Values(TabCase{"settings", &SettingsUI::settingsPanelSetting, true, false, false},
                                         TabCase{"background", &SettingsUI::settinngsBackPanel, false, true, false},
                                         TabCase{"skins", &SettingsUI::settingsSkinPanel, false, false, true}),
                         testing_support::CaseName{});

TEST_F(SettingsScreenTest, ClosingResetsThePanelsInOrderAndShowsTheMainMenu) {
    loadHome();
    open();
    // The panels are put in the state opposite to the one closing leaves them in. A watcher writes
    // only on a real change, so a panel already in its final state would be missing from the
    // journal.
    ui->skinsPanel->setActive(true);
    ui->groundPanel->setActive(true);
    ui->settingPanel->setActive(false);
    journal.clear();
    ui->OnCloseGUI();
    // No step runs between the call and this check, so the whole reset has to happen inside
    // OnCloseGUI, in this order.
    EXPECT_EQ(journal, (Journal{"Settings off", "Settings2 off", "SettingPanel on", "SkinsPanel off", "GroundPanel off",
                                "MainMenu on", "SkinsPanelNew off"}));
    // Opening again later keeps the toggles as they were and leaves the main menu showing.
    const bool music = ui->toggleBgSound->isOn();
    journal.clear();
    open();
    // No "MainMenu off" this time: hiding the main menu belongs to the first opening and is not
    // repeated.
    EXPECT_EQ(journal, (Journal{"Settings on", "Settings2 on"}));
    EXPECT_EQ(ui->toggleBgSound->isOn(), music);
}

struct QuietCase {
    const char* what;
    void (SettingsUI::*operation)();
    // The complete log expected from the press, in order; an empty list means that it logs
    // nothing.
    std::vector<std::string> lines;
};

class QuietButtons : public SettingsScreenTest, public testing::WithParamInterface<QuietCase> {};

TEST_P(QuietButtons, OpenNothingAndChangeNothing) {
    const QuietCase& c = GetParam();
    loadHome();
    open();
    // Taken after open(), so that the changes of the first opening are not blamed on the button.
    const Shows before = shows();
    const std::optional<int> musicOn = stored("MusicOn"), controlPref = stored("ControlPref");
    LogCapture log;
    ((*ui).*c.operation)();
    // Gives anything the button may have put off until the next frame a chance to show up.
    engine.step();
    EXPECT_EQ(shows(), before);
    EXPECT_EQ(stored("MusicOn"), musicOn);
    EXPECT_EQ(stored("ControlPref"), controlPref);
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QuietButtons,
                         testing::Values(QuietCase{"rate", &SettingsUI::onRate, {"yes"}},
                                         QuietCase{"check login", &SettingsUI::OnCheckLogin, {}}),
                         testing_support::CaseName{});

TEST_F(SettingsScreenTest, ATogglePressedAfterTheScreenIsGoneDoesNothing) {
    loadHome();
    open();
    // Copied now, because the way to the toggle through ui ends with the screen.
    const Ref<Toggle> music = ui->toggleBgSound;
    // The second canvas, with the toggles, outlives the screen's own object.
    engine.destroy(ui->gameObject());
    // The destruction is carried through by the step, after which references to the screen read as
    // empty.
    engine.step();
    ASSERT_FALSE(ui);
    ui.reset();
    ASSERT_TRUE(music);
    LogCapture log;
    const std::optional<int> musicOn = stored("MusicOn");
    click(music);
    // The toggle itself still flips. What must not happen is the screen's reaction, which would
    // store a value and write a log line.
    EXPECT_FALSE(music->isOn());
    EXPECT_EQ(stored("MusicOn"), musicOn);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsScreenTest, TheScreensObjectsAreFreedWhenHomeGoesOpenedOrNot) {
    // The second round loads Home again from the empty scene, so both rounds start with a freshly
    // built screen.
    for (const bool opened : {false, true}) {
        loadHome();
        if (opened) open();
        // The screen sits on the canvas it points at; nothing else here holds that canvas.
        const engine::Ref<GameObject> canvas = ui->settingsMenuCanvas;
        const engine::Ref<GameObject> menu = ui->mainMenuCanvas;
        // The fixture lets go of its own reference first, so that it plays no part in what keeps
        // the screen alive.
        ui.reset();
        // Scene 2 is the empty one; the step after this call completes the change before the
        // references are checked.
        engine.scenes().loadScene(2);
        engine.step();
        EXPECT_EQ(canvas.get(), nullptr) << (opened ? "opened" : "never opened");
        EXPECT_EQ(menu.get(), nullptr) << (opened ? "opened" : "never opened");
    }
}

TEST_F(SettingsScreenTest, AToggleLeftUnlinkedIsTheBuildersMistake) {
    // Registers again over what SetUp registered. The link is removed inside the builder, after
    // buildHome has set it, so the scene arrives with the toggle already missing.
    registerScenes(
        [this](engine::Engine& e) {
            buildHome(e);
            ui->togglePreferenceRight.reset();
        },
        [](engine::Engine&) {});
    loadHome();
    // Loading passes without complaint, since the closed screen has not touched its toggles yet;
    // the first opening is what needs the link.
    EXPECT_LINK_MISUSE(open());
}

}  // namespace
