// The game from start-up, with the real scenes: splash, "Home", a match and back, and what a second start of the
// game finds in the same data folder.
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/services/AdvertisingService.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/arena/Snake.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/progress/SkinsGroundManager.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GameScenes.h"
#include "game/settings/BackSoundManipulate.h"
#include "game/settings/GameSettings.h"
#include "game/tools/Autopilot.h"
#include "game/tools/LifeEnder.h"
#include "tests/support/FirstStart.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One start of the game: the records, an engine over the data folder (empty: in memory), every scene.
class GameStart {
public:
    // The order matters: the data folder goes into the configuration before the engine is made,
    // and the scenes are registered before switchTo(0) asks for the first of them, the splash.
    explicit GameStart(const std::filesystem::path& folder = {}) {
        engine::EngineConfig config = testing_support::testConfig();
        config.dataFolder = folder;
        engine = std::make_unique<testing_support::TestEngine>(config);
        engine->deployment().localAds.offline = true;  // no advertisement covers the screens
        GameScenes::registerAll(*engine, assets);
        engine->scenes().switchTo(0);
    }
    // Not copyable, because the engine's objects point into this very object's assets.
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    std::string scene() const { return engine->scenes().activeScene().name; }
    void runSeconds(double seconds) {
        // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, so a product such as
        // 125.9999 becomes 126 and is not cut to 125.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) engine->step();
    }
    // Runs until the scene is `name`, at most `seconds`; true if it got there.
    bool runUntilScene(const std::string& name, double seconds) {
        return testing_support::runUntilScene(*engine, name, seconds);
    }
    bool reachMenuPastTheCalendar() { return testing_support::reachMenuPastTheCalendar(*engine); }
    engine::GameObject* object(const std::string& name) { return engine->find(name); }
    // Relies on find() passing over inactive objects: a closed panel such as DailyGifts counts as
    // not shown although the menu already holds it.
    bool shown(const std::string& name) { return object(name) != nullptr; }
    // Presses a button on screen as the pointer would: selected, then clicked. False when it is not there.
    bool press(const std::string& name) {
        engine::GameObject* o = object(name);
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button) return false;
        engine->ui().setSelected(o);
        // The result is kept before the frame runs, since that frame may hide the button or leave
        // the scene.
        const bool clicked = button->click();
        engine->step();
        return clicked;
    }
    // Flips the toggle and runs one frame, so that a test can look at the effects straight away.
    // False means that no such toggle was found.
    bool toggle(const std::string& name) {
        engine::GameObject* o = object(name);
        auto* t = o ? o->getComponent<engine::Toggle>() : nullptr;
        if (!t) return false;
        t->setIsOn(!t->isOn());
        engine->step();
        return true;
    }
    // Also false for a toggle that is not on screen, so the tests open the toggle's own tab before
    // they ask.
    bool isOn(const std::string& name) {
        engine::GameObject* o = object(name);
        auto* t = o ? o->getComponent<engine::Toggle>() : nullptr;
        return t && t->isOn();
    }

    // For use while the menu scene is loaded, since the search result is dereferenced directly.
    MainMenuGUI& menu() { return *engine->world().findObjectOfType<MainMenuGUI>(); }
    // The two music loops as the art makes them at start-up (this fixture makes no art).
    void addMusic() {
        // One second of sound: 8000 samples of one channel at 8000 a second, all of the same
        // value. What matters is that a clip exists under each name, so that isPlaying() can
        // become true.
        engine::PcmBuffer pcm;
        pcm.sampleRate = 8000;
        pcm.channels = 1;
        pcm.samples.assign(8000, 500);
        engine->audioClips().add("musicMenu", pcm);
        engine->audioClips().add("musicMatch", pcm);
    }
    // The instance and its source are tested first, so this can be asked in a scene where neither
    // exists yet; the answer is then false.
    bool musicPlaying() {
        return BackSoundManipulate::instance && BackSoundManipulate::instance->backAudio &&
               BackSoundManipulate::instance->backAudio->isPlaying();
    }

    DataAssets assets;  // before the engine: its objects point into it
    // Members are destroyed in reverse order, so the engine goes first, while the assets its
    // objects point into still exist.
    std::unique_ptr<testing_support::TestEngine> engine;
};

// The pointer and the keys as a player works them, through the engine's scripted input: a click is a press and
// a release, Enter one frame held.
class Hands {
public:
    explicit Hands(testing_support::TestEngine& engine) : engine_(engine), input_(engine.scriptedInput()) {
        // A fixed screen, so that the rectangles click() aims at do not depend on the machine
        // running the test.
        engine_.screen() = {1920, 1080, 1.0f};
    }

    void click(engine::GameObject& object) {
        const glm::vec2 at = object.getComponent<engine::RectTransform>()->screenRect().center();
        // Three frames: the pointer arrives with the button up, presses, and lets go. The first
        // makes the press a fresh one over the object, and the last completes the click.
        for (const bool held : {false, true, false}) {
            input_.setPointer(held, at);
            engine_.step();
        }
    }
    void enter() {
        input_.setButton(engine::UiSystem::kSubmit, true);
        engine_.step();
        // Released for a frame of its own, so that the next enter() counts as a new press and not
        // as the same one still held.
        input_.setButton(engine::UiSystem::kSubmit, false);
        engine_.step();
    }

private:
    engine::Engine& engine_;
    engine::ScriptedInput& input_;
};

// The destructor turns stderr back on, which also covers a test that an ASSERT ends early.
class GameFlow : public testing::Test {
protected:
    GameFlow() { engine::log::setStderrEnabled(false); }
    ~GameFlow() override { engine::log::setStderrEnabled(true); }
};

TEST_F(GameFlow, ANewPlayerSeesTheSplashThenTheMenuThenTheFirstGift) {
    GameStart run;
    EXPECT_EQ(run.scene(), "Splash");
    // Still the splash after 1.5 s and the menu within one second more, so the change has to fall
    // between 1.5 and 2.5 s.
    run.runSeconds(1.5);
    EXPECT_EQ(run.scene(), "Splash");
    ASSERT_TRUE(run.runUntilScene("Home", 1.0));
    EXPECT_TRUE(run.shown("MainMenuCanvas"));
    EXPECT_FALSE(run.shown("DailyGifts"));

    // By now the calendar has opened by itself and claimed day 1: its overlay is up and its 120
    // coins are in the balance without a button having been pressed.
    run.runSeconds(2.1);
    EXPECT_TRUE(run.shown("DailyGifts"));
    EXPECT_TRUE(run.shown("Congrats1"));
    EXPECT_EQ(run.assets.coins.persistantCoins, 120);
    EXPECT_EQ(run.assets.coins.daysPassed, 0);
    EXPECT_TRUE(run.assets.coins.oneTimeChecker);

    ASSERT_TRUE(run.press("Day1Close"));
    EXPECT_TRUE(run.shown("Claimed1"));
    EXPECT_FALSE(run.shown("Day1"));
    ASSERT_TRUE(run.press("GiftsClose"));
    EXPECT_TRUE(run.shown("MainMenuCanvas"));
    // The main balance follows the gift once the calendar is closed.
    EXPECT_EQ(run.object("Balance")->getComponent<engine::Text>()->text, "120");
}

TEST_F(GameFlow, EachModeButtonStartsItsMatchAndLeavingReturnsToTheMenu) {
    for (const char* button : {"EndlessButton", "TimedButton"}) {
        SCOPED_TRACE(button);
        // A new start in memory for each mode, so the first mode's match is not counted in the
        // second's total of one.
        GameStart run;
        ASSERT_TRUE(run.runUntilScene("Home", 3.0));
        ASSERT_TRUE(run.press(button));
        // press() has run a single frame, so both covers must be up by the first frame after the
        // click, well before the match scene is there.
        EXPECT_TRUE(run.shown("DummyBlack"));
        EXPECT_TRUE(run.shown("LoaderCanvas"));
        ASSERT_TRUE(run.runUntilScene("GameScene", 3.0));
        // The right-hand side is true for the timed button alone, so one line checks both modes.
        EXPECT_EQ(GameSettings::instance->timeMode, std::string(button) == "TimedButton");

        // The life ends at once; the autopilot leaves from the game-over screen.
        run.engine->createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = 1.0;
        auto& pilot = run.engine->createObject("Autopilot").addComponent<Autopilot>();
        pilot.choice = Autopilot::GameOverChoice::Leave;
        ASSERT_TRUE(run.runUntilScene("Home", 30.0));
        EXPECT_EQ(run.assets.coins.totalGamesPlayed, 1);
        // Every opening of the menu starts the next match fresh.
        run.runSeconds(0.1);
        EXPECT_EQ(run.assets.coins.gameOverCoins, 0);
        EXPECT_EQ(run.assets.coins.gameOverScore, 0);
    }
}

TEST_F(GameFlow, TheAutopilotGoesFromTheSplashThroughAMatchAndBackToTheMenu) {
    GameStart run;
    // One autopilot, added on the splash, does the whole round: it must live through each scene
    // change, since no other is created later.
    run.engine->createObject("Autopilot").addComponent<Autopilot>().choice = Autopilot::GameOverChoice::Leave;
    ASSERT_TRUE(run.runUntilScene("GameScene", 15.0));
    // Added once the match scene is up, so that its three seconds are those of the match.
    run.engine->createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = 3.0;
    ASSERT_TRUE(run.runUntilScene("Home", 40.0));
    EXPECT_EQ(run.assets.coins.totalGamesPlayed, 1);
    // A lower bound: the first gift gives 120, and what the match itself earns is not fixed.
    EXPECT_GE(run.assets.coins.persistantCoins, 120);
}

TEST_F(GameFlow, ChoicesAndProgressSurviveARestart) {
    progress_test::TempFolder folder;
    {
        // The inner scope destroys the first engine before the second opens the same folder, so
        // the second start can know only what was written to disk.
        GameStart run(folder.path());
        ASSERT_TRUE(run.reachMenuPastTheCalendar());
        run.assets.coins.persistantCoins = 1500;  // as if after several matches

        // A locked skin unlocked for coins, then worn; a ground chosen.
        ASSERT_TRUE(run.press("SkinsButton"));
        EXPECT_TRUE(run.shown("SkinsPanel"));
        // The entries of the collection are named by their number, which is also their index in
        // UnlockedSkins.
        engine::GameObject* five = run.object("5");
        ASSERT_NE(five, nullptr);
        EXPECT_FALSE(five->getComponent<engine::Button>()->interactable());
        // The lock is the entry's second child and has a button of its own. It is reached through
        // its parent, so the steps of press() are written out here.
        engine::GameObject& lock = five->transform().child(1).gameObject();
        run.engine->ui().setSelected(&lock);
        ASSERT_TRUE(lock.getComponent<engine::Button>()->click());
        run.engine->step();
        EXPECT_TRUE(run.shown("SkinUnlocker"));
        ASSERT_TRUE(run.press("CoinUnlockButton"));
        // The skin costs 1000: 1500 - 1000 = 500.
        EXPECT_EQ(run.assets.coins.persistantCoins, 500);
        EXPECT_TRUE(run.assets.skinsGround.UnlockedSkins[5]);
        EXPECT_FALSE(run.shown("SkinUnlocker"));
        ASSERT_TRUE(run.press("5"));
        EXPECT_EQ(run.assets.skinsGround.skinPrefValue, 5);
        ASSERT_TRUE(run.press("ArenasTab"));
        // Grounds are named by number just as skins are, so the tab has to be changed first for
        // "2" to mean a ground.
        ASSERT_TRUE(run.press("2"));
        EXPECT_EQ(run.assets.skinsGround.groundValue, 2);
        ASSERT_TRUE(run.press("CollectionClose"));

        // The settings: music off, the right-hand controls.
        ASSERT_TRUE(run.press("SettingsButton"));
        ASSERT_TRUE(run.isOn("MusicToggle"));
        ASSERT_TRUE(run.toggle("MusicToggle"));
        ASSERT_TRUE(run.press("ControlsTab"));
        ASSERT_TRUE(run.toggle("RightHandToggle"));
        // The two hands exclude each other: turning the right one on turned the left one off, with
        // no second press.
        EXPECT_FALSE(run.isOn("LeftHandToggle"));
        EXPECT_EQ(run.engine->preferences().getInt("ControlPref"), 1);
        // The stored value runs against its name: 1 under "MusicOn" means that the music has been
        // switched off.
        EXPECT_EQ(run.engine->preferences().getInt("MusicOn"), 1);
        ASSERT_TRUE(run.press("SettingsClose"));
        ASSERT_TRUE(run.press("SaveButton"));
        run.runSeconds(0.1);
    }
    GameStart again(folder.path());
    ASSERT_TRUE(again.runUntilScene("Home", 3.0));
    EXPECT_EQ(again.assets.coins.persistantCoins, 500);
    EXPECT_TRUE(again.assets.coins.oneTimeChecker);
    EXPECT_TRUE(again.assets.skinsGround.UnlockedSkins[5]);
    EXPECT_EQ(again.assets.skinsGround.skinPrefValue, 5);
    EXPECT_EQ(again.assets.skinsGround.groundValue, 2);
    // The worn skin is held in two places, the progress record and the "Skin" preference, and the
    // two must agree after a restart.
    EXPECT_EQ(again.engine->preferences().getInt("Skin"), 5);
    // Not a first start any more: no gift opens by itself.
    again.runSeconds(2.5);
    EXPECT_FALSE(again.shown("DailyGifts"));
    ASSERT_TRUE(again.press("SettingsButton"));
    EXPECT_FALSE(again.isOn("MusicToggle"));
    ASSERT_TRUE(again.press("ControlsTab"));
    EXPECT_TRUE(again.isOn("RightHandToggle"));
    EXPECT_FALSE(again.isOn("LeftHandToggle"));
}

TEST_F(GameFlow, QuittingFromTheMenuKeepsWhatWasJustBought) {
    progress_test::TempFolder folder;
    {
        GameStart run(folder.path());
        ASSERT_TRUE(run.reachMenuPastTheCalendar());
        // Added to the 120 of the first gift, which makes 1120. The skin takes 1000, and the 120
        // left over is what the next start must find.
        run.assets.coins.persistantCoins += 1000;
        ASSERT_TRUE(run.press("SkinsButton"));
        engine::GameObject& lock = run.object("3")->transform().child(1).gameObject();
        run.engine->ui().setSelected(&lock);
        ASSERT_TRUE(lock.getComponent<engine::Button>()->click());
        run.engine->step();
        ASSERT_TRUE(run.press("CoinUnlockButton"));
        run.engine->quit();  // the window closed, no save pressed
        // Quitting is followed by one more frame before the scope destroys the engine.
        run.engine->step();
    }
    GameStart again(folder.path());
    ASSERT_TRUE(again.runUntilScene("Home", 3.0));
    EXPECT_EQ(again.assets.coins.persistantCoins, 120);
    // Checked together with the balance: the coins spent and the skin they bought have to be kept
    // as a pair, or a restart would lose one of them.
    EXPECT_TRUE(again.assets.skinsGround.UnlockedSkins[3]);
    EXPECT_TRUE(again.assets.coins.oneTimeChecker);  // no second first start
}

TEST_F(GameFlow, ThreeStartsOnOneDayPayTheDaysGiftOnce) {
    progress_test::TempFolder folder;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        GameStart run(folder.path());
        ASSERT_TRUE(run.runUntilScene("Home", 3.0));
        run.runSeconds(2.2);  // the welcome gift on the first start
        // The calendar opens by itself on the first start alone; on the later ones the button has
        // to open it.
        if (!run.shown("DailyGifts")) {
            ASSERT_TRUE(run.press("GiftsButton"));
        }
        // The result is ignored on purpose. On the first start the gift is already claimed, and on
        // later ones the marker stands in the button's place, so there may be nothing to press.
        run.press("Day1");  // pressable again as long as the day is not kept as paid
        if (run.shown("Day1Close")) run.press("Day1Close");
        EXPECT_TRUE(run.shown("Claimed1"));
        // The same 120 on each start; 240 on the second would mean that day 1 had been paid again.
        EXPECT_EQ(run.assets.coins.persistantCoins, 120);
        run.engine->quit();
        run.engine->step();
    }
}

TEST_F(GameFlow, EnterAndAOnAGiftBehindItsCongratulationPanelPayNothing) {
    progress_test::TempFolder folder;
    {
        GameStart first(folder.path());
        ASSERT_TRUE(first.runUntilScene("Home", 3.0));
        first.runSeconds(2.2);
        ASSERT_TRUE(first.press("Day1Close"));
        // Set directly in the record, so the test needs no change of the clock; quitting then
        // carries it over to the next start.
        first.assets.coins.daysPassed = 1;  // a day later: day 2 is there to claim
        first.engine->quit();
        first.engine->step();
    }
    GameStart run(folder.path());
    // Made before the menu loads, so that the menu is laid out for the screen size the clicks are
    // aimed at.
    Hands hands(*run.engine);
    ASSERT_TRUE(run.runUntilScene("Home", 3.0));
    ASSERT_EQ(run.assets.coins.persistantCoins, 120);
    run.runSeconds(0.5);
    hands.click(*run.object("GiftsButton"));
    ASSERT_TRUE(run.shown("DailyGifts"));
    // A real pointer click and not press(), so that the selection afterwards is the one a player
    // would have.
    hands.click(*run.object("Day2"));
    ASSERT_TRUE(run.shown("Day2Close")) << "the congratulation panel is up";
    // Day 1's 120 from the earlier start and day 2's 180.
    EXPECT_EQ(run.assets.coins.persistantCoins, 300);
    // Submit goes to the selected widget, and the gift was the last one clicked. Without
    // protection Enter would press it again behind the panel.
    for (int i = 0; i < 3; ++i) hands.enter();
    EXPECT_EQ(run.assets.coins.persistantCoins, 300) << "the covered gift is not pressed again";
}

TEST_F(GameFlow, StoredBestsSurviveARestartAndOpeningTheProfile) {
    progress_test::TempFolder folder;
    {
        GameStart run(folder.path());
        ASSERT_TRUE(run.runUntilScene("Home", 3.0));
        run.assets.coins.bestScore = 620;  // as an earlier run left them
        run.assets.coins.bestSurvivaltime = 95.5f;
        ASSERT_TRUE(run.press("SaveButton"));
    }
    // Two further starts: the first shows that the bests were stored, the second that opening the
    // profile and quitting did not store something else over them.
    for (int start = 0; start < 2; ++start) {
        GameStart again(folder.path());
        ASSERT_TRUE(again.runUntilScene("Home", 3.0));
        again.runSeconds(2.5);
        // The panels are closed only if they are up, because the test does not depend on whether
        // the calendar has opened.
        if (again.shown("Day1Close")) again.press("Day1Close");
        if (again.shown("GiftsClose")) again.press("GiftsClose");
        ASSERT_TRUE(again.press("ProfileButton"));
        EXPECT_EQ(again.assets.coins.bestScore, 620);
        EXPECT_FLOAT_EQ(again.assets.coins.bestSurvivaltime, 95.5f);
        again.engine->quit();
        again.engine->step();
    }
}

TEST_F(GameFlow, TheSkinANewPlayerWearsIsHisAndTheCollectionsBalanceFollowsAPurchase) {
    GameStart run;
    ASSERT_TRUE(run.reachMenuPastTheCalendar());
    EXPECT_TRUE(run.assets.skinsGround.UnlockedSkins[0]);
    // Set before the collection is opened, since opening it is what brings the label to 1500.
    run.assets.coins.persistantCoins = 1500;
    ASSERT_TRUE(run.press("SkinsButton"));
    engine::GameObject* zero = run.object("0");
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(zero->getComponent<engine::Button>()->interactable()) << "skin 0 is not for sale";
    // Child 1 is the lock sign, the same child that is clicked on a locked skin further down.
    EXPECT_FALSE(zero->transform().child(1).gameObject().activeSelf()) << "no lock sign on it";
    EXPECT_EQ(run.menu().coinsSkinsMenu->text, "1500");
    engine::GameObject& lock = run.object("4")->transform().child(1).gameObject();
    run.engine->ui().setSelected(&lock);
    ASSERT_TRUE(lock.getComponent<engine::Button>()->click());
    run.engine->step();
    ASSERT_TRUE(run.press("CoinUnlockButton"));
    EXPECT_EQ(run.menu().coinsSkinsMenu->text, "500") << "the collection's balance shows the purchase at once";
}

TEST_F(GameFlow, MusicSwitchedOffStaysOffAfterARestartAndInTheMatch) {
    progress_test::TempFolder folder;
    {
        GameStart run(folder.path());
        // Added before the menu is reached, so that the clips are there when the menu starts its
        // music.
        run.addMusic();
        ASSERT_TRUE(run.reachMenuPastTheCalendar());
        // Proves that the music can be heard at all here; without it the silence checked later
        // would mean nothing.
        EXPECT_TRUE(run.musicPlaying());
        ASSERT_TRUE(run.press("SettingsButton"));
        ASSERT_TRUE(run.toggle("MusicToggle"));
        EXPECT_FALSE(run.musicPlaying());
        ASSERT_TRUE(run.press("SettingsClose"));
        ASSERT_TRUE(run.press("EndlessButton"));
        ASSERT_TRUE(run.runUntilScene("GameScene", 3.0));
        run.runSeconds(0.5);
        EXPECT_FALSE(run.musicPlaying()) << "a scene change keeps the switch";
        run.engine->quit();
        run.engine->step();
    }
    GameStart again(folder.path());
    // The clips belong to the engine, so the new one needs them again. Otherwise it would be
    // silent for want of a clip and not because of the stored switch.
    again.addMusic();
    ASSERT_TRUE(again.runUntilScene("Home", 3.0));
    again.runSeconds(0.5);
    EXPECT_FALSE(again.musicPlaying()) << "from the first scene of the next run, before the settings are opened";
    ASSERT_TRUE(again.press("EndlessButton"));
    ASSERT_TRUE(again.runUntilScene("GameScene", 3.0));
    again.runSeconds(0.5);
    EXPECT_FALSE(again.musicPlaying());
}

}  // namespace

namespace {

// The advertising stand-in online, as a deployment has it, with its default pacing.
class OnlineStart : public GameStart {
public:
    // The base constructor has turned the advertisements off; this turns them on again before the
    // test steps its first frame.
    OnlineStart() { engine->deployment().localAds.offline = false; }
    bool advertisementShown() const { return engine->adOverlay().showing(); }
    // Every toast shown so far.
    const std::vector<std::string>& toasts() const { return engine->toasts().history(); }
};

// Steps until the condition holds, at most `seconds`; true if it did.
template <class Condition>
bool runUntil(GameStart& run, double seconds, Condition condition) {
    // The condition is tested before each frame, so none runs if it holds already. It is asked
    // once more for the result, so it should be a plain query without side effects.
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && !condition(); ++i) run.engine->step();
    return condition();
}

}  // namespace

TEST_F(GameFlow, ANewPlayerSeesNoFullScreenAdvertisementBeforeHisFirstMatchHasEndedAndNoToastForOnesHeDidNotAskFor) {
    OnlineStart run;
    bool everShown = false;
    auto watch = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            run.engine->step();
            // Once true it stays true, so an advertisement that came and went between two checks
            // is still caught.
            everShown = everShown || run.advertisementShown();
        }
    };
    ASSERT_TRUE(run.runUntilScene("Home", 4.0));
    watch(6.0);  // the calendar opens by itself and asks for an interstitial
    EXPECT_TRUE(run.shown("DailyGifts"));
    EXPECT_FALSE(everShown) << "no advertisement over the first gift";
    ASSERT_TRUE(run.press("Day1Close"));
    ASSERT_TRUE(run.press("GiftsClose"));
    ASSERT_TRUE(run.press("EndlessButton"));
    ASSERT_TRUE(run.runUntilScene("GameScene", 3.0));
    run.engine->createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = 2.0;
    // The match is ended after two seconds; ten leave room for the game-over screen to appear.
    ASSERT_TRUE(runUntil(run, 10.0, [&] { return run.shown("GameOverCanvas"); }));
    watch(1.0);
    EXPECT_FALSE(everShown) << "none at the first game over either";
    // Toasts about advertisements are known by the text "Ad ", as in "Ad not ready Yet!"; others
    // are allowed.
    for (const std::string& toast : run.toasts()) {
        EXPECT_EQ(toast.find("Ad "), std::string::npos) << "a toast for an advertisement nobody asked for: " << toast;
    }

    // Once that match is over, a game over may bring one.
    ASSERT_TRUE(run.press("LeaveButton"));
    ASSERT_TRUE(run.runUntilScene("Home", 3.0));
    run.runSeconds(1.0);
    ASSERT_TRUE(run.press("EndlessButton"));
    ASSERT_TRUE(run.runUntilScene("GameScene", 3.0));
    // The same steps as in the first match, now with the opposite result expected, which shows
    // that the earlier silence came from the first-match rule and not from a service that had
    // nothing to show.
    run.engine->createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = 2.0;
    EXPECT_TRUE(runUntil(run, 10.0, [&] { return run.advertisementShown(); })) << "the second match's game over";
}

TEST_F(GameFlow, WithinThreeMinutesOfTheLastAdvertisementAGameOverBringsNoneAndNoToast) {
    OnlineStart run;
    ASSERT_TRUE(run.runUntilScene("Home", 4.0));
    run.assets.coins.ScoreLevel.push_back(100);  // a player who has finished a match before
    // Both the player's record and the advertising service are told of the earlier match. This has
    // to happen before the calendar opens by itself, because its request would otherwise be held
    // back as a new player's.
    run.engine->advertising().setFirstMatchEnded(true);
    // The calendar's interstitial shows, and is closed once it may be.
    ASSERT_TRUE(runUntil(run, 5.0, [&] { return run.advertisementShown(); }));
    // The overlay accepts close() only after it has been up for a while, and the assertion below
    // fails if it is still refused.
    run.runSeconds(3.5);
    ASSERT_TRUE(run.engine->adOverlay().close());
    run.runSeconds(0.5);
    ASSERT_TRUE(run.press("Day1Close"));
    ASSERT_TRUE(run.press("GiftsClose"));
    // Counted from here, so that toasts from before the match are left out of the check at the
    // end.
    const std::size_t toastsBefore = run.toasts().size();

    ASSERT_TRUE(run.press("EndlessButton"));
    ASSERT_TRUE(run.runUntilScene("GameScene", 3.0));
    run.engine->createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = 2.0;
    bool everShown = false;
    // At most 600 frames, or ten seconds. From the closing of the advertisement to the last check
    // no more than about 0.5 + 3 + 10 + 1 = 14.5 s pass, far inside the three minutes.
    for (int i = 0; i < 10 * 60 && !run.shown("GameOverCanvas"); ++i) {
        run.engine->step();
        everShown = everShown || run.advertisementShown();
    }
    ASSERT_TRUE(run.shown("GameOverCanvas"));
    run.runSeconds(1.0);
    EXPECT_FALSE(everShown || run.advertisementShown()) << "the cap holds the game over's interstitial back";
    for (std::size_t i = toastsBefore; i < run.toasts().size(); ++i) {
        EXPECT_EQ(run.toasts()[i].find("Ad "), std::string::npos) << "a toast nobody asked for: " << run.toasts()[i];
    }
}

TEST_F(GameFlow, PlayAgainRecordsTheMatchAndStartsANewOneOfTheSameModeAfresh) {
    GameStart run;
    ASSERT_TRUE(run.reachMenuPastTheCalendar());
    ASSERT_TRUE(run.press("TimedButton"));
    ASSERT_TRUE(run.runUntilScene("GameScene", 3.0));
    run.engine->createObject("LifeEnder").addComponent<LifeEnder>().atSceneSeconds = 2.0;
    ASSERT_TRUE(runUntil(run, 10.0, [&] { return run.shown("PlayAgainButton"); }));
    // Read at the game-over screen, when the finished match is already counted, so the new match
    // alone accounts for the later rise by one.
    const int played = run.assets.coins.totalGamesPlayed;
    ASSERT_TRUE(run.press("PlayAgainButton"));
    EXPECT_TRUE(runUntil(run, 1.0, [&] { return run.shown("LoaderCanvas"); })) << "the loading screen";
    EXPECT_EQ(run.assets.coins.ScoreLevel.size(), 1u) << "the match is recorded as leaving records it";
    // The scene's name is the same before and after, so it cannot show that a new match has begun.
    // The game-over canvas gone and the in-game canvas back can.
    ASSERT_TRUE(runUntil(run, 5.0, [&] { return !run.shown("GameOverCanvas") && run.shown("InGameCanvas"); }));
    EXPECT_EQ(run.scene(), "GameScene");
    EXPECT_TRUE(GameSettings::instance->timeMode) << "the same mode";
    EXPECT_EQ(run.assets.coins.gameOverScore, 0) << "a new match, not a respawn";
    run.runSeconds(0.2);
    EXPECT_EQ(run.assets.coins.totalGamesPlayed, played + 1);
    ASSERT_TRUE(Snake::player);
    // A new snake starts with 300 points, so nothing of the last match's growth has come along.
    EXPECT_EQ(Snake::player->points, 300);
}
