/*
 * Makes clips from a folder of pictures or from generated patterns. Load and the two generators
 * all end in the constructor, which drops null frames and refuses an empty list, so the accessors
 * can use the first frame without checking. Load falls back to ColorBars when no picture can be
 * read, and both generators take their frames from Blank and fill them in.
 */
#include "engine/render/VideoClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr int FALLBACK_WIDTH = 160;
constexpr int FALLBACK_HEIGHT = 90;
constexpr int FALLBACK_FRAMES = 60;

// Returns null both when the file cannot be opened and when it cannot be decoded; Load skips the
// file either way.
std::shared_ptr<Texture2D> ReadPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return Texture2D::FromBytes(bytes);
}

std::vector<std::shared_ptr<Texture2D>> Blank(int width, int height, int frameCount) {
    std::vector<std::shared_ptr<Texture2D>> frames;
    // Sizes and counts below 1 are raised to 1, so generated clips have a frame and ColorBars
    // never divides by zero.
    const int count = std::max(frameCount, 1);
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_shared<Texture2D>(std::max(width, 1), std::max(height, 1));
        frame->SetWrapMode(TextureWrapMode::Clamp);
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace

VideoClip::VideoClip(std::string name, std::vector<std::shared_ptr<Texture2D>> frames, float frameRate,
                     std::shared_ptr<AudioClip> audio)
    : _name(std::move(name)),
      _frames(std::move(frames)),
      _frameRate(std::isfinite(frameRate) && frameRate > 0.0f ? frameRate : DEFAULT_FRAME_RATE),
      _audio(std::move(audio)) {
    // Nulls go before the emptiness check, so a list holding only nulls also throws.
    _frames.erase(std::remove(_frames.begin(), _frames.end(), nullptr), _frames.end());
    if (_frames.empty())
        throw std::invalid_argument("a video clip needs at least one frame");
}

std::shared_ptr<VideoClip> VideoClip::Load(const std::filesystem::path& folder, float frameRate) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With an error code, a folder that cannot be opened yields an empty range instead of an
    // exception, which leads to the colour bars below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The comparison is case-sensitive: "a.PNG" is passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting sets the playing order. It compares text, not
    // numbers: "10.png" comes before "2.png", so numbered frames need leading zeros.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<Texture2D>> frames;
    for (const auto& file : files) {
        if (auto frame = ReadPicture(file)) {
            frame->SetWrapMode(TextureWrapMode::Clamp);
            frames.push_back(std::move(frame));
        } else {
            Log::Warning("Video {0}: {1} is no picture, skipped", folder.string(), file.filename().string());
        }
    }
    const std::string name = folder.filename().string();
    if (frames.empty()) {
        Log::Warning("Video {0}: no frames, showing colour bars", folder.string());
        return ColorBars(name, FALLBACK_WIDTH, FALLBACK_HEIGHT, FALLBACK_FRAMES, frameRate);
    }
    std::shared_ptr<AudioClip> audio;
    // The first file found wins, so "audio.wav" is taken when both exist.
    for (const char* track : {"audio.wav", "audio.ogg"}) {
        if (std::filesystem::is_regular_file(folder / track, error)) {
            audio = AudioClip::Load(folder / track);
            break;
        }
    }
    return std::make_shared<VideoClip>(name, std::move(frames), frameRate, std::move(audio));
}

std::shared_ptr<VideoClip> VideoClip::Noise(std::string name, int width, int height, int frameCount,
                                            float frameRate) {
    auto frames = Blank(width, height, frameCount);
    // A fixed seed makes each run identical. It must not be zero, because the shifts and xors
    // below would then yield only zeros. The state carries on from frame to frame, so the frames
    // differ.
    std::uint32_t state = 0x2545F491u;
    for (auto& frame : frames) {
        auto& data = frame->RawData();
        // Steps of four bytes rely on the RGBA32 format that Blank's textures have by default.
        for (std::size_t i = 0; i < data.size(); i += 4) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // The top byte modulo 180 is 0 to 179, so greys lie between 40 and 219; a top byte of
            // 200 gives 60.
            const auto grey = static_cast<std::uint8_t>(40 + (state >> 24) % 180);
            data[i] = data[i + 1] = data[i + 2] = grey;
            data[i + 3] = 255;
        }
        // Writing through RawData does not change the texture's version, so Apply must follow.
        frame->Apply();
    }
    return std::make_shared<VideoClip>(std::move(name), std::move(frames), frameRate);
}

std::shared_ptr<VideoClip> VideoClip::ColorBars(std::string name, int width, int height, int frameCount,
                                                float frameRate) {
    static const Color bars[] = {{0.75f, 0.75f, 0.75f, 1}, {0.75f, 0.75f, 0, 1}, {0, 0.75f, 0.75f, 1},
                                 {0, 0.75f, 0, 1},         {0.75f, 0, 0.75f, 1}, {0.75f, 0, 0, 1},
                                 {0, 0, 0.75f, 1}};
    constexpr int BARS = static_cast<int>(std::size(bars));
    auto frames = Blank(width, height, frameCount);
    const int count = static_cast<int>(frames.size());
    for (int f = 0; f < count; ++f) {
        Texture2D& frame = *frames[static_cast<std::size_t>(f)];
        const int w = frame.Width();
        // At width 160 with 60 frames, frame 30 shifts by 80 and frame 59 by 157, so a loop back
        // to frame 0 continues the scroll.
        const int shift = w * f / count;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < w; ++x) {
                // Multiplying before dividing keeps the fraction: x 80 of 160 without shift gives
                // 560 / 160 = 3, the fourth bar. The wrapped position is below w, so the index
                // stays below BARS.
                frame.SetPixel(x, y, bars[((x + shift) % w) * BARS / w]);
            }
        }
        frame.Apply();
    }
    return std::make_shared<VideoClip>(std::move(name), std::move(frames), frameRate);
}

int VideoClip::Width() const {
    return _frames.front()->Width();
}

int VideoClip::Height() const {
    return _frames.front()->Height();
}

const std::shared_ptr<Texture2D>& VideoClip::Frame(int index) const {
    const int last = static_cast<int>(_frames.size()) - 1;
    return _frames[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

}  // namespace engine
