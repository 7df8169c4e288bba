/*
 * Drives a video player through a headless runtime frame by frame and checks its timing, looping,
 * sound routing and stopping, then checks how a clip is loaded from a folder of images. The
 * fixture advances time only when a test asks for frames, and the expected values count each of
 * them as 1/60 s. Positions and frame numbers can therefore be worked out exactly. The loading
 * test needs no runtime: it writes its own images to a temporary folder and reads them back.
 */
#include "engine/render/VideoPlayer.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Image.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VideoClip.h"

namespace engine {
namespace {

// Six frames at 30 per second (0.2 s); frame i is plain grey of level 40 * i.
std::shared_ptr<VideoClip> Steps() {
    // The picture lasts 6 / 30 = 0.2 s and the tone is given the same length, so sound and picture
    // end together.
    std::vector<std::shared_ptr<Texture2D>> frames;
    for (int i = 0; i < 6; ++i) {
        auto frame = std::make_shared<Texture2D>(2, 2);
        // p runs over the four pixels of the 2x2 texture: p % 2 is the column and p / 2 the row.
        for (int p = 0; p < 4; ++p)
            frame->SetPixel(p % 2, p / 2, Color(0.16f * i, 0.16f * i, 0.16f * i, 1));
        frames.push_back(frame);
    }
    return std::make_shared<VideoClip>("Steps", std::move(frames), 30.0f, AudioClip::Tone("Beep", 0.2f));
}

class VideoPlayerTest : public ::testing::Test {
protected:
    // The player is made in the constructor body, after the runtime, platform and driver members
    // have been built.
    VideoPlayerTest() : _platform(HeadlessPlatformSettings{}), _driver(_runtime, _platform) {
        _player = &GameObject::Create("Tv").AddComponent<VideoPlayer>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _driver.RunFrame();
    }

    // Declaration order matters: the driver is constructed from the runtime and the platform, so
    // both must come before it, and they are destroyed after it.
    Runtime _runtime;
    HeadlessPlatform _platform;
    PlatformDriver _driver;
    VideoPlayer* _player = nullptr;
};

TEST_F(VideoPlayerTest, PreparesPlaysFramesOnTimeAndStopsAtTheEnd) {
    EXPECT_FALSE(_player->IsPrepared());
    _player->Prepare();
    // Without a clip, Prepare leaves the player unprepared instead of failing.
    EXPECT_FALSE(_player->IsPrepared());  // nothing to prepare
    _player->SetClip(Steps());
    _player->Prepare();
    EXPECT_TRUE(_player->IsPrepared());
    EXPECT_TRUE(_player->CanSetTime());
    _player->SetTime(0);
    _player->Play();
    // 5/60 s at 30 frames per second is 2.5 frames, which rounds down to frame 2. Stopping halfway
    // through a frame keeps the check clear of rounding at a frame boundary.
    Frames(5);  // 5/60 s: frame 2 of the clip
    EXPECT_TRUE(_player->IsPlaying());
    EXPECT_NEAR(_player->Time(), 5.0 / 60.0, 1e-4);
    EXPECT_EQ(_player->Frame(), 2);
    EXPECT_EQ(_player->Texture(), _player->Clip()->Frame(2));
    // 15 frames in total make 0.25 s, past the clip's 0.2 s, so a player that doesn't loop has
    // ended by now.
    Frames(10);
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_EQ(_player->Frame(), 5);  // the last frame stays

    // Unlike reaching the end, Stop drops the preparation and rewinds to 0.
    _player->Stop();
    EXPECT_FALSE(_player->IsPrepared());
    EXPECT_EQ(_player->Time(), 0.0);
}

TEST_F(VideoPlayerTest, LoopingStartsOverAndANewClipStopsThePlayer) {
    _player->SetClip(Steps());
    _player->SetIsLooping(true);
    _player->Play();
    // The time wraps to 0.25 - 0.2 = 0.05 s, which is 1.5 clip frames and so shows frame 1.
    Frames(15);  // 0.25 s into a 0.2 s clip
    EXPECT_TRUE(_player->IsPlaying());
    EXPECT_NEAR(_player->Time(), 0.05, 1e-4);
    EXPECT_EQ(_player->Frame(), 1);

    // Setting a clip during playback stops the player, even though looping is still on.
    _player->SetClip(Steps());
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_FALSE(_player->IsPrepared());
    // The time is clamped to the clip's length, and this works on a player that isn't prepared.
    _player->SetTime(99);
    EXPECT_NEAR(_player->Time(), 0.2, 1e-9);
    _player->SetClip(nullptr);
    // The capture has to exist before Play, the call whose warning is checked.
    LogCapture log;
    _player->Play();
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "without a clip"));
}

TEST_F(VideoPlayerTest, SoundGoesThroughTheTrackZeroSourceWhileEnabled) {
    AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    _player->SetClip(Steps());
    _player->EnableAudioTrack(0, true);
    _player->SetDirectAudioVolume(0, 1.0f);
    _player->SetTargetAudioSource(0, &source);
    _player->SetTargetAudioSource(1, nullptr);  // only track 0 exists
    EXPECT_EQ(_player->GetTargetAudioSource(0), &source);
    // No frame is run between Play and the checks, so the source must be started, with the clip's
    // audio, inside Play itself.
    _player->Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), _player->Clip()->Audio());
    _player->Stop();
    EXPECT_FALSE(source.IsPlaying());
    // The source stays assigned to track 0; switching the track off is enough to keep it silent on
    // the next Play.
    _player->EnableAudioTrack(0, false);
    _player->Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(VideoPlayerTest, DisablingStopsThePlayer) {
    _player->SetClip(Steps());
    _player->Play();
    // No frame follows, so the player has to stop within SetEnabled rather than on its next
    // update.
    _player->SetEnabled(false);
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_EQ(_player->Time(), 0.0);
}

TEST(VideoClipLoad, FramesOfAFolderInNameOrderElseColourBarsWithAWarning) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("catgame_video_clip_test_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, since an extra image
    // would change the frame count.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Written out of order; "b" is red, "a" green, "c" blue; a stray text file is not a frame.
    const std::pair<const char*, std::uint32_t> files[] = {
        {"b.png", 0xff0000ff}, {"a.png", 0x00ff00ff}, {"c.png", 0x0000ffff}};
    for (const auto& [name, rgba] : files) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 4 * 3; ++i) {
            // The colours are packed with red in the top byte: 0xff0000ff gives 255, 0, 0. The low
            // byte is not read, as alpha is written as 255.
            pixels.insert(pixels.end(),
                          {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                           static_cast<std::uint8_t>(rgba >> 8), 255});
        }
        Image(4, 3, pixels).SavePng(dir / name);
    }
    std::ofstream(dir / "notes.txt") << "not a frame";

    auto clip = VideoClip::Load(dir, 10.0f);
    // Three frames at 10 per second last 0.3 s. The count is asserted because the checks below
    // read frames 0 to 2.
    ASSERT_EQ(clip->FrameCount(), 3);
    EXPECT_EQ(clip->Width(), 4);
    EXPECT_EQ(clip->Height(), 3);
    EXPECT_NEAR(clip->Length(), 0.3, 1e-6);
    // Name order puts green "a" first, then red "b" and blue "c", although "b" was written first.
    EXPECT_GT(clip->Frame(0)->GetPixel(0, 0).g, 0.9f);
    EXPECT_GT(clip->Frame(1)->GetPixel(0, 0).r, 0.9f);
    EXPECT_GT(clip->Frame(2)->GetPixel(0, 0).b, 0.9f);
    // An index past the end gives the last frame.
    EXPECT_EQ(clip->Frame(7), clip->Frame(2));

    LogCapture log;
    // A missing folder still yields a clip that can be played, with more than one frame, plus a
    // warning.
    auto missing = VideoClip::Load(dir / "missing");
    EXPECT_GT(missing->FrameCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "colour bars"));
    // Consecutive bar frames differ: the pattern moves.
    EXPECT_NE(missing->Frame(0)->RawData(), missing->Frame(missing->FrameCount() / 2)->RawData());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
