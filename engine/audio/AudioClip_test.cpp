/*
 * Loads real files from a temporary directory and checks the clips that come back, then checks the
 * tone generator alone. The WAV files are built byte by byte from a known rate and sample value,
 * so length and loudness after conversion can be worked out beforehand. The captured log tells a
 * decoded clip from a tone that took its place.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A 16-bit mono PCM WAV file.
void WriteWav(const fs::path& path, int rate, const std::vector<std::int16_t>& samples) {
    // Writes the number as it lies in memory, which matches the little-endian WAV layout only on a
    // little-endian machine.
    auto u32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts all that follows this field: 36 bytes of header and the data, so 24036 for 12000
    // samples.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, static_cast<std::uint32_t>(rate));
    u32(out, static_cast<std::uint32_t>(rate * 2));
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's files.
        _dir = fs::temp_directory_path() / ("catgame_audio_clip_test_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

TEST_F(AudioClipFiles, AWavFileIsConvertedToStereoAtTheMixRate) {
    // Half a second of a constant value: 16384 of 32768 must come out as 0.5 in both channels.
    WriteWav(_dir / "Meow.wav", 24000, std::vector<std::int16_t>(12000, 16384));
    LogCapture log;
    const auto clip = AudioClip::Load(_dir / "Meow.wav");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(clip->Name(), "Meow");
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    const int framesBeforeDecoding = clip->SampleFrames();
    const auto& samples = clip->Samples();
    EXPECT_EQ(clip->SampleFrames(), framesBeforeDecoding) << "the length read up front is the decoded one";
    EXPECT_EQ(samples.size(), static_cast<size_t>(framesBeforeDecoding) * AudioClip::CHANNELS);
    // Clearing the lowest bit lands on a left sample. The middle is far from both ends, where the
    // resampler blends with silence.
    const size_t middle = samples.size() / 2 & ~size_t{1};
    EXPECT_NEAR(samples[middle], 0.5f, 0.01f);
    EXPECT_NEAR(samples[middle + 1], 0.5f, 0.01f);
}

TEST_F(AudioClipFiles, MissingOrUndecodableFilesGiveAToneAndAWarning) {
    std::ofstream(_dir / "Broken.ogg") << "OggS but not really";
    std::ofstream(_dir / "Song.mp3") << "ID3";
    // Each fails in Load itself: the first cannot be opened, the second has the right four bytes
    // but no valid stream, and the third is only three bytes long.
    for (const char* name : {"Absent.wav", "Broken.ogg", "Song.mp3"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        const auto clip = AudioClip::Load(_dir / name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, name));
    }
}

TEST(AudioClip, ToneHasTheAskedLength) {
    const auto tone = AudioClip::Tone("beep", 0.25f);
    EXPECT_EQ(tone->SampleFrames(), 12000);
    EXPECT_FLOAT_EQ(tone->Length(), 0.25f);
    EXPECT_THROW(AudioClip("odd", std::vector<float>(3)), std::invalid_argument);
}

}  // namespace
}  // namespace engine
