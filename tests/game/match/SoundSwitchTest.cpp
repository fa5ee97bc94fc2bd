// The sound-effects switch in a match: the stored choice silences the effects (the eating sound among them) from
// the start of the match, and only them.
#include "tests/support/MatchFixture.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"

namespace {

using match_testing::MatchTest;

TEST_F(MatchTest, StoredEffectsOffSilenceTheEatingSoundAndNothingElse) {
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off ? "effects stored off" : "effects on");
        match_testing::Match m;
        m.engine.preferences().setInt("EffectsMuted", off ? 1 : 0);
        // The eating sound as the art makes it at start-up (the fixture makes no art).
        engine::PcmBuffer pcm;
        pcm.sampleRate = 8000;
        pcm.channels = 1;
        pcm.samples.assign(4000, 1000);
        m.engine.audioClips().add("eat", pcm);
        m.start();
        m.frames(1);
        engine::AudioSource& eating = *m.player().foodEatenSound;
        m.player().playFoodEatenSound();
        m.frames(1);
        const engine::SilentAudioBackend* backend = m.engine.audio().silentBackend();
        ASSERT_NE(backend, nullptr);
        const auto* voice = backend->voice(m.engine.audio().voiceOf(eating));
        ASSERT_NE(voice, nullptr) << "the sound is started either way, so it keeps its place in time";
        if (off) {
            EXPECT_EQ(voice->volume, 0.0f);
        } else {
            EXPECT_GT(voice->volume, 0.0f);
        }
        EXPECT_FALSE(m.engine.audio().groupMuted(engine::AudioSource::Group::Music));
    }
}

}  // namespace
