/*
 * Checks how clips, sources and the silent backend work together. The clip tests drive a clip
 * table of their own; the others share a fixture with a half-second clip and one source. A test
 * sets fields on the source or calls play, pause or stop, steps the engine so that the change
 * reaches the backend, and then reads the voice kept for that source. A null voice means that the
 * source is not sounding.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"

#include "tests/support/EngineFixture.h"

#include <future>
#include <thread>

using engine::AudioSource;
using engine::PcmBuffer;
using engine::SilentAudioBackend;

namespace {

// The buffer holds frames times channels: 0.25 s at 8000 Hz in stereo is 2000 frames and 4000
// samples, so the length in seconds does not depend on the channel count. Zero channels give an
// empty buffer that cannot be played.
PcmBuffer tone(double seconds, int rate = 8000, int channels = 1) {
    PcmBuffer pcm;
    pcm.sampleRate = rate;
    pcm.channels = channels;
    pcm.samples.assign(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels), 1000);
    return pcm;
}

// A clip still being made is no clip until its name is first looked up; that look-up waits for the samples, once.
TEST(AudioClips, APendingClipIsFinishedByItsFirstLookUpAndUnplayableSamplesAreStillRefused) {
    engine::AudioClips clips;
    engine::LogCapture log;
    std::promise<PcmBuffer> slow;
    clips.addPending("music", slow.get_future());
    int made = 0;
    // A deferred task runs on the thread that first waits for it, so the counter needs no lock and
    // shows exactly when the samples were made.
    clips.addPending("deferred", std::async(std::launch::deferred, [&made] {
                         ++made;
                         return tone(0.5);
                     }));
    clips.addPending("broken", std::async(std::launch::deferred, [] { return tone(0.5, 0); }));
    // A default-constructed future has no shared state, so there is no result to wait for.
    clips.addPending("nothing", std::future<PcmBuffer>());
    EXPECT_EQ(clips.count(), 0u) << "nothing is registered before it is done";

    // The samples come from another thread because the look-up below blocks until they are set;
    // setting them after it on this thread would never be reached.
    std::thread maker([&slow] { slow.set_value(tone(2.0, 8000, 2)); });
    const engine::AudioClip* music = clips.load("music");
    // Joined before the assertion, which returns from the test when it fails: destroying a thread
    // that is still joinable ends the program.
    maker.join();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->lengthSeconds, 2.0f);
    EXPECT_EQ(clips.load("music"), music) << "the second look-up finds the same clip";

    EXPECT_EQ(made, 0) << "a deferred clip is made at its first look-up, not before";
    // Finishes what is still pending without a look-up by name, so the counter goes from 0 to 1
    // here and the later look-up finds the clip ready.
    clips.finishPending();
    EXPECT_EQ(made, 1);
    ASSERT_NE(clips.load("deferred"), nullptr);
    EXPECT_EQ(made, 1) << "made once";
    EXPECT_EQ(clips.load("broken"), nullptr) << "samples that cannot be played are refused as add() refuses them";
    EXPECT_EQ(clips.load("nothing"), nullptr);
    // Counted after the failed look-ups as well, so asking again for a refused name must not log
    // another line.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2) << "one line for the broken clip, one for the one never made";
    EXPECT_EQ(clips.count(), 2u);
}

// Members are built in the order they are declared, after the engine in the base class: the object
// has to come before the source that is added to it.
class Audio : public testing_support::EngineTest {
protected:
    const engine::AudioClip* beep = engine.audioClips().add("beep", tone(0.5));
    engine::GameObject& object = engine.createObject("speaker");
    AudioSource& source = object.addComponent<AudioSource>();

    Audio() { source.clip = beep; }
    // Looks the voice up afresh on each call, since it appears and disappears as the engine steps.
    // Check for null before reading through it.
    const SilentAudioBackend::VoiceState* heard() {
        return engine.audio().silentBackend()->voice(engine.audio().voiceOf(source));
    }
};

TEST(AudioClips, HoldSamplesByNameAndRefuseUnplayableOnes) {
    engine::AudioClips clips;
    engine::LogCapture log;
    const engine::AudioClip* a = clips.add("a", tone(0.25, 8000, 2));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(clips.load("a"), a);
    EXPECT_EQ(clips.load("b"), nullptr);
    EXPECT_FLOAT_EQ(a->lengthSeconds, 0.25f);
    EXPECT_EQ(a->pcm.channels, 2);

    // The same address is handed back, so a source that already holds the clip sees the new
    // samples; the revision is what tells a holder that they changed.
    const engine::AudioClip* again = clips.add("a", tone(1.0));
    EXPECT_EQ(again, a) << "replacing keeps the handle";
    EXPECT_FLOAT_EQ(a->lengthSeconds, 1.0f);
    EXPECT_EQ(a->revision, 1u);

    struct Bad {
        const char* what;
        int rate, channels;
        std::size_t samples;
    };
    // Each row breaks one rule. In the last, 11 samples over 2 channels leave one sample without
    // its partner.
    for (const Bad& b :
         {Bad{"no rate", 0, 1, 10}, Bad{"five channels", 8000, 5, 10}, Bad{"half a stereo frame", 8000, 2, 11}}) {
        PcmBuffer pcm;
        pcm.sampleRate = b.rate;
        pcm.channels = b.channels;
        pcm.samples.assign(b.samples, 0);
        EXPECT_EQ(clips.add("a", pcm), nullptr) << b.what;
    }
    EXPECT_FLOAT_EQ(a->lengthSeconds, 1.0f) << "a refused replacement leaves the clip alone";
    // One line for each refused buffer; the earlier look-up of the unknown name adds none.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3);
    EXPECT_EQ(clips.count(), 1u);
}

TEST_F(Audio, ThePlayStateReachesTheSilentBackendAtTheEndOfTheFrame) {
    EXPECT_TRUE(engine.audio().isSilent()) << "tests never open a device";
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // Playing changes only the source at first. The backend has no voice for it until the step
    // below.
    EXPECT_EQ(heard(), nullptr);
    engine.step();
    ASSERT_NE(heard(), nullptr);
    EXPECT_EQ(heard()->clip, beep);
    EXPECT_FALSE(heard()->paused);
    EXPECT_FLOAT_EQ(heard()->volume, 1.0f);

    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    engine.step();
    EXPECT_TRUE(heard()->paused);
    const double pausedAt = source.time();
    // 60 frames are one second, twice the clip's length, so a position that kept running would
    // have reached the end.
    engine.runFrames(60);
    EXPECT_DOUBLE_EQ(source.time(), pausedAt) << "a paused clip keeps its place";
    EXPECT_TRUE(source.isPaused()) << "and does not run out while paused";

    source.unPause();
    engine.step();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(heard()->paused);

    source.stop();
    engine.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(heard(), nullptr);
}

TEST_F(Audio, VolumeIsTheSourcesTimesTheMasterVolume) {
    source.volume = 0.5f;
    source.play();
    engine.step();
    EXPECT_FLOAT_EQ(heard()->volume, 0.5f);
    engine.audio().setMasterVolume(0.4f);
    engine.step();
    EXPECT_FLOAT_EQ(heard()->volume, 0.2f);
    // The source's 3 counts as 1 and the master's -1 as 0, giving 0; with the master at 7, both
    // count as 1 and the voice gets 1.
    source.volume = 3.0f;
    engine.audio().setMasterVolume(-1.0f);
    engine.step();
    EXPECT_FLOAT_EQ(heard()->volume, 0.0f) << "both are kept within 0..1";
    engine.audio().setMasterVolume(7.0f);
    engine.step();
    EXPECT_FLOAT_EQ(heard()->volume, 1.0f);
    EXPECT_FLOAT_EQ(source.volume, 3.0f) << "the source's own field is left as set";
}

TEST_F(Audio, MusicAndEffectsHaveTheirOwnVolumeUnderTheMaster) {
    AudioSource& music = engine.createObject("music").addComponent<AudioSource>();
    music.clip = beep;
    music.group = AudioSource::Group::Music;
    music.loop = true;
    music.play();
    source.play();
    engine.audio().setMasterVolume(0.5f);
    // The three factors multiply: music gets 1 * 0.8 * 0.5 = 0.4 and the fixture's source 1 * 0.25
    // * 0.5 = 0.125. That source never sets a group, so this also shows that effects are the
    // default.
    engine.audio().setGroupVolume(AudioSource::Group::Music, 0.8f);
    engine.audio().setGroupVolume(AudioSource::Group::Effects, 0.25f);
    engine.step();
    const auto* silent = engine.audio().silentBackend();
    EXPECT_FLOAT_EQ(silent->voice(engine.audio().voiceOf(music))->volume, 0.4f);
    EXPECT_FLOAT_EQ(heard()->volume, 0.125f);
}

TEST_F(Audio, AOneShotEndsAfterItsLengthAndALoopGoesOn) {
    source.play();
    engine.step();  // starts here: 0.5 s of clip is 30 more frames
    // 29 of the 30 frames leave the clip just short of its end; the single step after the check is
    // the one that finishes it.
    engine.runFrames(29);
    EXPECT_TRUE(source.isPlaying());
    engine.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(heard(), nullptr);

    source.loop = true;
    source.play();
    // 200 frames are about 3.3 s, more than six rounds of the clip, yet the position has to stay
    // within one round.
    engine.runFrames(200);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_NE(heard(), nullptr);
    EXPECT_TRUE(heard()->loop);
    EXPECT_LT(source.time(), 0.5);
}

TEST_F(Audio, SoundsRunOnWallTimeWhileTheGameIsPaused) {
    source.play();
    engine.time().setTimeScale(0.0f);
    // 40 frames are more than the 31 a one-shot needs, so it can only still be playing if it
    // followed the stopped game time.
    engine.runFrames(40);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, PlayingAgainRestartsAndWithoutAClipNothingPlays) {
    source.play();
    engine.runFrames(10);
    // The restart reuses the voice, whose start count goes to 2. The frame that starts a clip does
    // not advance it, so the position reads exactly 0 after the step.
    source.play();
    engine.step();
    EXPECT_EQ(heard()->starts, 2u);
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    EXPECT_EQ(source.playCount(), 2u);

    // The step notices the changed clip and stops the source, whereas playing without a clip is
    // refused inside the call itself.
    source.clip = nullptr;
    engine.step();
    EXPECT_FALSE(source.isPlaying()) << "changing the clip stops the source";
    source.play();
    EXPECT_FALSE(source.isPlaying());
    engine.step();
    EXPECT_EQ(heard(), nullptr);
}

TEST_F(Audio, DeactivatingStopsAndPlayOnAwakePlaysOnEachActivation) {
    // Set after the source was added and still honoured, because the flag is looked at when a
    // frame first sees the source active.
    source.playOnAwake = true;
    engine.step();
    EXPECT_TRUE(source.isPlaying()) << "played when first seen active";
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    engine.step();
    EXPECT_EQ(heard(), nullptr);
    object.setActive(true);
    engine.step();
    EXPECT_TRUE(source.isPlaying());
    source.setEnabled(false);
    engine.step();
    EXPECT_EQ(heard(), nullptr);
    // One play for each of the two activations; disabling the source adds none.
    EXPECT_EQ(source.playCount(), 2u);
}

TEST_F(Audio, AnInactiveSourceDoesNotSound) {
    object.setActive(false);
    source.play();
    engine.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(heard(), nullptr);
}

TEST_F(Audio, AllPausedHoldsEverySoundWithoutTouchingTheSources) {
    source.play();
    engine.step();
    engine.audio().setAllPaused(true);
    // One second passes, longer than the clip. The source still counts as playing afterwards, so
    // its position was held along with the voice.
    engine.runFrames(60);
    EXPECT_TRUE(heard()->paused);
    EXPECT_TRUE(source.isPlaying()) << "the game's view of the source is unchanged";
    engine.audio().setAllPaused(false);
    engine.step();
    EXPECT_FALSE(heard()->paused);
}

TEST_F(Audio, ARemovedSourceFallsSilent) {
    source.play();
    engine.step();
    // The voice is noted while the source exists. After the removal the fixture's reference is
    // dead, so heard() must not be called.
    const auto voice = engine.audio().voiceOf(source);
    EXPECT_EQ(engine.audio().sourceCount(), 1u);
    engine.destroy(object);
    engine.step();
    EXPECT_EQ(engine.audio().silentBackend()->voice(voice), nullptr);
    EXPECT_EQ(engine.audio().sourceCount(), 0u);
}

}  // namespace
