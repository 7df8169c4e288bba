#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sound: interleaved stereo float samples at FREQUENCY.
class AudioClip {
public:
    static constexpr int FREQUENCY = 48000;
    static constexpr int CHANNELS = 2;

    AudioClip(std::string name, std::vector<float> samples);
    // A clip of `frames` sample frames whose samples `decode` makes when they are first asked for.
    AudioClip(std::string name, int frames, std::function<std::vector<float>()> decode);

    // A WAV or Ogg Vorbis file, read up to its format and length; its samples are decoded when first
    // asked for (a run without an audio device never asks). A file that is missing or cannot be read
    // gives a short tone and a warning; one whose samples then fail to decode, the same on the first ask.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // A sine tone that fades out, for clips that are not shipped.
    static std::shared_ptr<AudioClip> Tone(std::string name, float seconds = 0.25f, float frequency = 440.0f);

    // Clips by content key, for fields that name one (AudioSource's "_clip"); the asset store sets the
    // loader. Without one, or for an empty key, the answer is null.
    using KeyLoader = std::function<std::shared_ptr<AudioClip>(std::string_view key)>;
    static void SetKeyLoader(KeyLoader loader);
    static std::shared_ptr<AudioClip> ByKey(std::string_view key);

    const std::string& Name() const { return _name; }
    // Seconds.
    float Length() const { return static_cast<float>(SampleFrames()) / static_cast<float>(FREQUENCY); }
    int SampleFrames() const { return _decode ? _frames : static_cast<int>(_samples.size() / CHANNELS); }
    const std::vector<float>& Samples() const;

private:
    std::string _name;
    int _frames = 0;
    mutable std::function<std::vector<float>()> _decode;
    mutable std::vector<float> _samples;
};

}  // namespace engine
