/*
 * Runs the SDL mixer backend for real, on a driver that needs no hardware, and checks what a
 * source's state becomes on a mixer channel. The first test opens the device, steps the engine
 * after each change and reads the channel back, then closes the device and finds the voice in the
 * silent backend. The second makes opening fail and checks that playing still works.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"

#include "tests/support/EngineFixture.h"

#include <SDL_hints.h>

using engine::AudioSource;
using engine::MixerAudioBackend;

namespace {

// SDL's "dummy" audio driver mixes into nothing, so the real mixer path runs without a sound card.
class Mixer : public testing_support::EngineTest {
protected:
    // Call this before opening the device: SDL reads the hint when it starts its audio.
    void useDriver(const char* driver) { SDL_SetHint(SDL_HINT_AUDIODRIVER, driver); }
    // Runs before the base class destroys the engine, so the device can still be closed through
    // it. The hint is global to the process and would otherwise carry over to later tests.
    ~Mixer() override {
        engine.audio().closeDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
};

TEST_F(Mixer, PlaysPausesAndSetsTheVolumeOfARealMixerChannel) {
    useDriver("dummy");
    ASSERT_TRUE(engine.audio().openDevice());
    ASSERT_FALSE(engine.audio().isSilent());
    // The cast to a reference throws if another backend is in use, so the test cannot go on with
    // the wrong one.
    auto& mixer = dynamic_cast<MixerAudioBackend&>(engine.audio().backend());

    engine::PcmBuffer pcm;
    pcm.sampleRate = 22050;  // not the device's rate: converted on the way in
    pcm.channels = 1;
    // Ten seconds of sound, so that the source without a loop does not run out during the test.
    pcm.samples.assign(22050 * 10, 500);
    const engine::AudioClip* clip = engine.audioClips().add("hum", pcm);
    AudioSource& a = engine.createObject("a").addComponent<AudioSource>();
    AudioSource& b = engine.createObject("b").addComponent<AudioSource>();
    a.clip = b.clip = clip;
    a.loop = true;
    a.volume = 0.5f;
    a.play();
    b.play();
    engine.step();
    const auto voiceA = engine.audio().voiceOf(a), voiceB = engine.audio().voiceOf(b);
    EXPECT_TRUE(mixer.isSounding(voiceA));
    EXPECT_TRUE(mixer.isSounding(voiceB));
    EXPECT_NE(mixer.channelOf(voiceA), mixer.channelOf(voiceB)) << "a channel per source";
    // SDL_mixer volumes run from 0 to 128: 0.5 * 128 = 64 here, and 32 once the master volume is
    // halved too.
    EXPECT_EQ(mixer.volumeOf(voiceA), 64);

    a.pause();
    engine.step();
    EXPECT_TRUE(mixer.isPaused(voiceA));
    a.unPause();
    engine.audio().setMasterVolume(0.5f);
    engine.step();
    EXPECT_FALSE(mixer.isPaused(voiceA));
    EXPECT_EQ(mixer.volumeOf(voiceA), 32);

    b.stop();
    engine.step();
    EXPECT_FALSE(mixer.isSounding(voiceB));
    EXPECT_TRUE(mixer.isSounding(voiceA));

    engine.audio().closeDevice();
    EXPECT_TRUE(engine.audio().isSilent());
    EXPECT_TRUE(a.isPlaying()) << "the state carries over to the silent backend";
    // The voice handle from the mixer is still valid here, so a change of backend does not
    // renumber the voices.
    ASSERT_NE(engine.audio().silentBackend()->voice(voiceA), nullptr);
}

TEST_F(Mixer, AFailedDeviceIsOneErrorLineAndTheGameGoesOnSilent) {
    // SDL knows no driver by this name, so starting its audio fails on any machine.
    useDriver("no-such-driver");
    engine::LogCapture log;
    EXPECT_FALSE(engine.audio().openDevice());
    EXPECT_TRUE(engine.audio().isSilent());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("no sound"));

    AudioSource& source = engine.createObject("s").addComponent<AudioSource>();
    engine::PcmBuffer pcm;
    pcm.samples.assign(44100, 0);
    source.clip = engine.audioClips().add("quiet", pcm);
    source.play();
    engine.step();
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
