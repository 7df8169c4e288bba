#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class Texture2D;

// Frames of a film, with an optional sound track, shared by the players that show it.
class VideoClip {
public:
    static constexpr float DEFAULT_FRAME_RATE = 30.0f;

    // A clip needs at least one frame; a frame rate that is not positive counts as DEFAULT_FRAME_RATE.
    VideoClip(std::string name, std::vector<std::shared_ptr<Texture2D>> frames, float frameRate,
              std::shared_ptr<AudioClip> audio = nullptr);

    // The PNG pictures of a folder, in the order of their file names, with the sound of "audio.wav" or
    // "audio.ogg" in it when there is one. A folder that is missing or holds no readable picture gives
    // the colour bars pattern and a warning.
    static std::shared_ptr<VideoClip> Load(const std::filesystem::path& folder,
                                           float frameRate = DEFAULT_FRAME_RATE);
    // Generated clips, for films that are not shipped: flickering grey noise (the same frames on every
    // run), and colour bars that scroll once through the clip.
    static std::shared_ptr<VideoClip> Noise(std::string name, int width, int height, int frameCount,
                                            float frameRate = DEFAULT_FRAME_RATE);
    static std::shared_ptr<VideoClip> ColorBars(std::string name, int width, int height, int frameCount,
                                                float frameRate = DEFAULT_FRAME_RATE);

    const std::string& Name() const noexcept { return _name; }
    int FrameCount() const noexcept { return static_cast<int>(_frames.size()); }
    float FrameRate() const noexcept { return _frameRate; }
    // Seconds.
    double Length() const noexcept { return static_cast<double>(_frames.size()) / _frameRate; }
    int Width() const;
    int Height() const;
    // Clamped to the frames there are.
    const std::shared_ptr<Texture2D>& Frame(int index) const;
    const std::shared_ptr<AudioClip>& Audio() const noexcept { return _audio; }

private:
    std::string _name;
    std::vector<std::shared_ptr<Texture2D>> _frames;
    float _frameRate;
    std::shared_ptr<AudioClip> _audio;
};

}  // namespace engine
