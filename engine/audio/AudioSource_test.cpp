/*
 * Steps a Runtime by hand at a fixed 1/60 s and checks what audio sources report after each frame.
 * The fixture owns that Runtime and supplies helpers that build a source with a generated tone and
 * count the frames until it stops. The clips timed to their end or wrap last a whole number of
 * frames, so the tests can expect exact counts. The last test passes sources straight to the mixer
 * and reads the samples it returns.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource& MakeSource(float seconds) {
        auto& source = GameObject::Create("Source").AddComponent<AudioSource>();
        source.SetClip(AudioClip::Tone("tone", seconds));
        return source;
    }

    // Frames run until the source stops, at most `limit`.
    int FramesUntilStopped(const AudioSource& source, int limit = 1000) {
        // Counts from 1, so the result includes the frame in which playback ended; -1 means the
        // source was still playing after `limit` frames.
        for (int frame = 1; frame <= limit; ++frame) {
            _runtime.Frame(FRAME);
            if (!source.IsPlaying()) {
                return frame;
            }
        }
        return -1;
    }

    // Google Test builds a new fixture for each test, so no test inherits another's Runtime.
    Runtime _runtime;
};

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLengthOfUnscaledTime) {
    auto& source = MakeSource(0.1f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // With scaled time frozen, the clip can only end if playback follows unscaled time. The scale
    // stays 0 for the second run below.
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(FramesUntilStopped(source), 6);  // 6 x 1/60 s = 0.1 s
    // Running out rewinds the source: Time() reads 0, not the clip's length.
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);

    source.SetPitch(2.0f);
    source.Play();
    // At pitch 2 each frame uses up 2/60 s of the clip, so 0.1 s lasts 3 frames.
    EXPECT_EQ(FramesUntilStopped(source), 3);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndKeepsPlaying) {
    auto& source = MakeSource(0.05f);
    source.SetLoop(true);
    source.Play();
    for (int i = 0; i < 4; ++i) {
        _runtime.Frame(FRAME);
    }
    EXPECT_TRUE(source.IsPlaying());
    // Four frames make about 0.0667 s, which passes the 0.05 s end once and leaves about 0.0167 s.
    EXPECT_NEAR(source.Time(), 4 * FRAME - 0.05f, 1e-4);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound) {
    auto& source = MakeSource(1.0f);
    source.Play();
    _runtime.Frame(FRAME);
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.GetGameObject().SetActive(true);
    _runtime.Frame(FRAME);
    EXPECT_FALSE(source.IsPlaying());
    // Exactly one entry shows that reactivation listed the source again without duplicating it.
    EXPECT_EQ(AudioSource::EnabledSources().size(), 1u);
}

TEST_F(AudioSourceTest, PlayWithoutAClipPlaysNothingAndChangingTheClipStops) {
    auto& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(AudioClip::Tone("a", 1.0f));
    source.Play();
    source.SetClip(AudioClip::Tone("b", 1.0f));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, InstantiateCopiesClipAndSettingsButNotPlayback) {
    auto& source = MakeSource(1.0f);
    source.SetLoop(true);
    source.SetVolume(0.3f);
    source.SetPitch(1.5f);
    source.Play();
    // The original is playing at this point, so a silent copy proves that playback is not carried
    // over. The clip check compares pointers: both share one clip object.
    const auto& copy = *Instantiate(source.GetGameObject()).GetComponent<AudioSource>();
    EXPECT_EQ(copy.Clip(), source.Clip());
    EXPECT_TRUE(copy.Loop());
    EXPECT_FLOAT_EQ(copy.Volume(), 0.3f);
    EXPECT_FLOAT_EQ(copy.Pitch(), 1.5f);
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_TRUE(ComponentRegistry::Contains("AudioSource"));
}

TEST_F(AudioSourceTest, MixerAddsWhatEachSourcePlayedThisFrame) {
    auto constant = [](float value, int frames) {
        // Two samples per frame for two channels. A constant value makes the expected mix
        // independent of the playback position.
        return std::make_shared<AudioClip>("c", std::vector<float>(static_cast<size_t>(frames) * 2, value));
    };
    auto& a = GameObject::Create("A").AddComponent<AudioSource>();
    auto& b = GameObject::Create("B").AddComponent<AudioSource>();
    auto& silent = GameObject::Create("C").AddComponent<AudioSource>();
    a.SetClip(constant(0.5f, 48000));
    a.SetVolume(0.5f);
    b.SetClip(constant(0.9f, 48000));
    silent.SetClip(constant(0.9f, 48000));
    a.Play();
    b.Play();
    _runtime.Frame(FRAME);

    // `silent` is enabled and has a clip but was never played, so only 0.5 x 0.5 = 0.25 remains.
    // 800 frames of two channels give 1600 samples, and checking both ends shows the source fills
    // the whole buffer.
    const auto both = AudioMixer::Mix({&a, &silent}, 800);
    ASSERT_EQ(both.size(), 1600u);
    EXPECT_FLOAT_EQ(both.front(), 0.25f);
    EXPECT_FLOAT_EQ(both.back(), 0.25f);
    EXPECT_FLOAT_EQ(AudioMixer::Mix({&a, &b}, 800)[0], 1.0f);  // 0.25 + 0.9, clamped
    b.Stop();
    // Stopping also withdraws the stretch already played in this frame.
    EXPECT_FLOAT_EQ(AudioMixer::Mix({&b}, 800)[0], 0.0f);
}

}  // namespace
}  // namespace engine
