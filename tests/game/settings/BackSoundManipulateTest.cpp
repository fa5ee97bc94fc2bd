/*
 * Checks the background music over scene changes: which of two tracks plays, how the stored switch
 * silences it, and that one keeper outlives every reload of Home. The fixture's Home builds a
 * keeper, its tracks and a settings object, while its match scene is empty. Tests build the first
 * scene with switchTo, move on with change, and then read the tracks through the keeper's static
 * instance. Keeper and settings share one flag object, and the stored "MusicOn" value runs from 0
 * for playing to non-zero for silent.
 */
#include "tests/support/SettingsFixture.h"

#include "engine/services/Preferences.h"

namespace {

using settings_test::SettingsTest;

engine::AudioClip clipNamed(const char* name, int id) {
    engine::AudioClip clip;
    clip.name = name;
    clip.id = id;
    clip.lengthSeconds = 30.0f;
    return clip;
}
// The audio sources keep the addresses of these clips, so they live at namespace scope and not
// inside buildHome.
const engine::AudioClip menuClip = clipNamed("menu loop", 1);
const engine::AudioClip matchClip = clipNamed("match loop", 2);

class MusicTest : public SettingsTest {
protected:
    // "Home" as the game has it: the music keeper with its two tracks and the settings object linked to it.
    // "GameScene" brings nothing musical.
    void SetUp() override {
        // The empty match scene means that a keeper found there can only have come along from
        // Home.
        registerScenes([this](engine::Engine& e) { buildHome(e); }, [](engine::Engine&) {});
    }

    // Both tracks are children of the keeper's object, so they travel with it when it survives a
    // scene change. Links may be set after addComponent because creation hooks wait for the end of
    // a scene build.
    void buildHome(engine::Engine& e) {
        engine::GameObject& keeperObject = e.createObject("BackSound");
        auto& menu = e.createObject("menu track", &keeperObject.transform()).addComponent<engine::AudioSource>();
        menu.clip = &menuClip;
        menu.loop = true;
        auto& match = e.createObject("match track", &keeperObject.transform()).addComponent<engine::AudioSource>();
        match.clip = &matchClip;
        match.loop = true;
        auto& keeper = keeperObject.addComponent<BackSoundManipulate>();
        keeper.soundManage = flag;
        // The order is fixed: 0 is the menu's track and 1 the match's, and the accessors below
        // count on it.
        keeper.backAudioArray = {engine::Ref<engine::AudioSource>::to(menu),
                                 engine::Ref<engine::AudioSource>::to(match)};
        auto& settings = e.createObject("GameSettings").addComponent<GameSettings>();
        // The same flag object as the keeper's, so that a switch made through the settings reaches
        // the keeper.
        settings.scriptableSoundsObj = flag;
        settings.backSoundobj = engine::Ref<BackSoundManipulate>::to(keeper);
        ++homeLoads;
    }

    // Follows the instance without a check, so a keeper must be alive. Tests that expect none read
    // the instance itself.
    BackSoundManipulate& keeper() { return *BackSoundManipulate::instance; }
    engine::AudioSource& menuTrack() { return *keeper().backAudioArray[0]; }
    engine::AudioSource& matchTrack() { return *keeper().backAudioArray[1]; }
    // loadScene only asks for the change and the step carries it out, whereas switchTo has built
    // its scene by the time it returns.
    void change(int scene) {
        engine.scenes().loadScene(scene);
        engine.step();
    }

    std::shared_ptr<SoundsManager> flag = std::make_shared<SoundsManager>();
    int homeLoads = 0;
};

TEST_F(MusicTest, TheMenuTrackStartsWithHomeAndTheKeeperSurvivesSceneChanges) {
    engine.scenes().switchTo(1);
    ASSERT_TRUE(BackSoundManipulate::instance);
    EXPECT_TRUE(menuTrack().isPlaying()) << "on creation, before the first frame";
    EXPECT_FALSE(matchTrack().isPlaying());
    engine.step();
    change(2);
    EXPECT_TRUE(BackSoundManipulate::instance.exists());
    // The same keeper now points at its other track, so the change of scene, not a new object,
    // chose the music.
    EXPECT_EQ(keeper().backAudio.get(), &matchTrack());
    EXPECT_TRUE(matchTrack().isPlaying());
    EXPECT_FALSE(menuTrack().isPlaying()) << "the unload paused it";
}

struct SwitchCase {
    int enabled;
    bool flagAfter;
    bool playing;
};

class MusicSwitch : public MusicTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(MusicSwitch, SetSoundEnabledStoresMusicOnSetsTheFlagAndPlaysOrPauses) {
    engine.scenes().switchTo(1);
    engine.step();
    GameSettings::Instance(engine).SetSoundEnabled(GetParam().enabled);
    EXPECT_EQ(engine.preferences().getInt("MusicOn"), GetParam().enabled);
    EXPECT_EQ(flag->backAudioPlaying, GetParam().flagAfter);
    EXPECT_EQ(menuTrack().isPlaying(), GetParam().playing);
}

// 0 plays, 1 silences, and 7 silences like 1 yet is stored as 7, not folded to 1.
INSTANTIATE_TEST_SUITE_P(Values, MusicSwitch,
                         testing::Values(SwitchCase{1, false, false}, SwitchCase{0, true, true},
                                         SwitchCase{7, false, false}));

TEST_F(MusicTest, WithTheMusicSwitchedOffEveryLaterScenesTrackStaysSilent) {
    engine.scenes().switchTo(1);
    engine.step();
    GameSettings::Instance(engine).SetSoundEnabled(1);
    ASSERT_FALSE(menuTrack().isPlaying());
    change(2);
    EXPECT_FALSE(flag->backAudioPlaying);
    EXPECT_FALSE(matchTrack().isPlaying()) << "the switch holds across the scene change";
    change(1);
    EXPECT_FALSE(menuTrack().isPlaying());
    // No scene change follows before the check: switching on again must resume the current track
    // at once.
    GameSettings::Instance(engine).SetSoundEnabled(0);
    EXPECT_TRUE(menuTrack().isPlaying());
    change(2);
    EXPECT_TRUE(matchTrack().isPlaying());
}

TEST_F(MusicTest, AStoredSwitchOffHoldsFromTheFirstSceneOfTheRun) {
    // Stored before any scene is built, as if left by an earlier run. SetSoundEnabled is not
    // called here, so the silence has to come from the stored value.
    engine.preferences().setInt("MusicOn", 1);
    engine.scenes().switchTo(1);
    engine.step();
    EXPECT_FALSE(flag->backAudioPlaying);
    EXPECT_FALSE(menuTrack().isPlaying());
    change(2);
    EXPECT_FALSE(matchTrack().isPlaying());
}

TEST_F(MusicTest, AKeeperBroughtByALaterLoadOfHomeRemovesItselfAndTheFirstPlaysTheMenuTrack) {
    engine.scenes().switchTo(1);
    engine.step();
    BackSoundManipulate* first = BackSoundManipulate::instance.get();
    change(2);
    change(1);
    // One more frame, so that the second keeper's removal is complete before objects are counted.
    engine.step();
    EXPECT_EQ(homeLoads, 2);
    EXPECT_EQ(BackSoundManipulate::instance.get(), first);
    EXPECT_EQ(countOf<BackSoundManipulate>(), 1u);
    EXPECT_EQ(countOf<GameSettings>(), 1u);
    EXPECT_TRUE(menuTrack().isPlaying());
    EXPECT_FALSE(matchTrack().isPlaying());
    EXPECT_EQ(engine.scenes().sceneLoaded.handlerCount(), 1u) << "only the first keeper listens";
}

// The expected volume alternates between 0.1 and 1.0 from call to call, so no check can pass on
// the value left by the one before it.
TEST_F(MusicTest, VolumeUpSetsTheLowVolumeAndVolumeDownTheFullOne) {
    engine.scenes().switchTo(1);
    engine.step();
    keeper().volumeUp();
    EXPECT_FLOAT_EQ(menuTrack().volume, 0.1f);
    keeper().volumeDown();
    EXPECT_FLOAT_EQ(menuTrack().volume, 1.0f);
    GameSettings::Instance(engine).SetSoundVolume(false);
    EXPECT_FLOAT_EQ(menuTrack().volume, 0.1f);
    GameSettings::Instance(engine).SetSoundVolume(true);
    EXPECT_FLOAT_EQ(menuTrack().volume, 1.0f);
}

TEST_F(MusicTest, AKeeperOutsideTheMenuSceneFindsNoTrackAndSaysSo) {
    engine::LogCapture log;
    // Puts Home's objects into scene 0, for which the keeper has no track. The later change to
    // scene 1 builds them again, but the first keeper stays and receives the menu track.
    engine.scenes().registerScene(0, "Splash", [this](engine::Engine& e) { buildHome(e); });
    engine.scenes().switchTo(0);
    engine.step();
    EXPECT_TRUE(log.contains("no music track for scene 0"));
    EXPECT_FALSE(menuTrack().isPlaying());
    change(1);
    EXPECT_TRUE(BackSoundManipulate::instance->backAudio.exists()) << "the menu scene gives it its track";
}

TEST_F(MusicTest, ARemovedKeeperStopsListeningAndClearsItsInstance) {
    engine.scenes().switchTo(1);
    engine.step();
    // Makes the zero below meaningful: the handler was there before the keeper was destroyed.
    ASSERT_EQ(engine.scenes().sceneLoaded.handlerCount(), 1u);
    engine.destroy(keeper().gameObject());
    engine.step();
    EXPECT_FALSE(BackSoundManipulate::instance);
    EXPECT_EQ(engine.scenes().sceneLoaded.handlerCount(), 0u);
    EXPECT_EQ(engine.scenes().sceneUnloaded.handlerCount(), 0u);
}

}  // namespace
