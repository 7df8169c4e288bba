/*
 * Runs the output with SDL's dummy driver as the default and checks that a source still ends on
 * time.
 */
#include "engine/audio/AudioOutput.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

TEST(AudioOutput, MixesPlayingSourcesIntoTheDeviceFrameByFrame) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Runtime runtime;
    AudioOutput output(runtime);
    ASSERT_TRUE(output.HasDevice());
    auto& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.SetClip(AudioClip::Tone("tone", 0.1f));
    source.Play();
    // Ten frames last about 0.167 s, longer than the tone of 0.1 s.
    for (int i = 0; i < 10; ++i) {
        runtime.Frame(1.0f / 60.0f);
    }
    EXPECT_FALSE(source.IsPlaying());  // the device does not change the timing
}

}  // namespace
}  // namespace engine
