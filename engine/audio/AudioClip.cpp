/*
 * Turns sound files into stereo float samples at one fixed rate, in two stages. Load picks the
 * format from the first four bytes, works out the length and gives the clip a closure, which the
 * first call of Samples runs to decode the file. Both stages scale the length by the same
 * rounding, so that it stays the same once the samples are there. Standard exceptions in either
 * stage end in a warning and a generated tone. Lookup by key goes through one loader shared by the
 * whole process.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <utility>

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Converts any SDL sample format, channel count and rate to interleaved stereo float at FREQUENCY.
std::vector<float> Convert(SDL_AudioFormat format, int channels, int rate, const void* data, size_t bytes) {
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                                 AudioClip::CHANNELS, AudioClip::FREQUENCY);
    if (stream == nullptr) {
        throw std::runtime_error(std::string("unsupported sample format: ") + SDL_GetError());
    }
    // The resampler holds back the tail of the input: feed silence after it, then cut at the exact length.
    const size_t inputFrameBytes =
        static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<size_t>(channels);
    // Bytes to frames: 24000 bytes of 16-bit mono are 12000 frames. An incomplete last frame is
    // not counted.
    const size_t inputFrames = bytes / inputFrameBytes;
    // 12000 frames at 24000 Hz become 24000. The product is taken in 64 bits, since 48000 times
    // 90000 frames is already too large for 32.
    const size_t outputFrames = static_cast<size_t>(static_cast<std::uint64_t>(inputFrames) *
                                                    AudioClip::FREQUENCY / static_cast<std::uint64_t>(rate));
    // About a tenth of a second, 2401 frames at 24000 Hz; the added one keeps it from being empty
    // at very low rates.
    const std::vector<Uint8> padding(inputFrameBytes * static_cast<size_t>(rate / 10 + 1), 0);
    std::vector<float> samples;
    if (SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) != 0 ||
        SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) != 0 ||
        SDL_AudioStreamFlush(stream) != 0) {
        SDL_FreeAudioStream(stream);
        throw std::runtime_error(std::string("conversion failed: ") + SDL_GetError());
    }
    size_t used = 0;
    for (int available = SDL_AudioStreamAvailable(stream); available > 0;
         available = SDL_AudioStreamAvailable(stream)) {
        // `available` counts bytes and `used` counts floats. The extra element leaves room for a
        // byte count that is no multiple of four; the last resize trims it.
        samples.resize(used + static_cast<size_t>(available) / sizeof(float) + 1);
        const int got = SDL_AudioStreamGet(stream, samples.data() + used, available);
        if (got <= 0) {
            break;
        }
        used += static_cast<size_t>(got) / sizeof(float);
    }
    SDL_FreeAudioStream(stream);
    // The first limit drops half a stereo frame, the second the sound of the padding: 24000 output
    // frames leave 48000 floats. A stream that gave less makes a shorter clip.
    samples.resize(std::min(used - used % AudioClip::CHANNELS, outputFrames * AudioClip::CHANNELS));
    return samples;
}

// Sample frames at FREQUENCY of `inputFrames` at `rate`: the length Convert cuts at.
int OutputFrames(std::uint64_t inputFrames, int rate) {
    if (rate <= 0) {
        throw std::runtime_error("no sample rate");
    }
    // Rounds down as Convert does: 1000 frames at 44100 Hz give 1088.
    return static_cast<int>(inputFrames * AudioClip::FREQUENCY / static_cast<std::uint64_t>(rate));
}

int WavFrames(const std::filesystem::path& file) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &buffer, &length) == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    // The whole file was loaded just to learn its length. The samples can go at once, as the
    // format and byte count are in locals.
    SDL_FreeWAV(buffer);
    const Uint32 frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    // Guards the division below against a format without channels or whole bytes.
    if (frameBytes == 0) {
        throw std::runtime_error("no sample format");
    }
    return OutputFrames(length / frameBytes, spec.freq);
}

int VorbisFrames(const std::filesystem::path& file) {
    int error = 0;
    stb_vorbis* stream = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
    if (stream == nullptr) {
        throw std::runtime_error("not a valid Ogg Vorbis stream");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream);
    // Counted per channel, so unlike the WAV length it needs no division by the channel count.
    const unsigned int frames = stb_vorbis_stream_length_in_samples(stream);
    stb_vorbis_close(stream);
    if (info.channels <= 0) {
        throw std::runtime_error("not a valid Ogg Vorbis stream");
    }
    return OutputFrames(frames, static_cast<int>(info.sample_rate));
}

std::vector<float> LoadWav(const std::filesystem::path& file) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &buffer, &length) == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    // Convert returns a vector of its own and may throw, so SDL's buffer is released on both ways
    // out.
    try {
        auto samples = Convert(spec.format, spec.channels, spec.freq, buffer, length);
        SDL_FreeWAV(buffer);
        return samples;
    } catch (...) {
        SDL_FreeWAV(buffer);
        throw;
    }
}

std::vector<float> LoadVorbis(const std::filesystem::path& file) {
    int channels = 0;
    int rate = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &data);
    // The data comes from malloc in the decoder and goes back through free, which accepts the null
    // of a failed decode.
    if (frames < 0 || data == nullptr || channels <= 0) {
        std::free(data);
        throw std::runtime_error("not a valid Ogg Vorbis stream");
    }
    try {
        // `frames` counts per channel, while Convert wants bytes: 1000 stereo frames are 4000
        // bytes.
        auto samples = Convert(AUDIO_S16SYS, channels, rate, data,
                               static_cast<size_t>(frames) * static_cast<size_t>(channels) * sizeof(short));
        std::free(data);
        return samples;
    } catch (...) {
        std::free(data);
        throw;
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _samples(std::move(samples)) {
    // An odd count would leave the last frame without its right channel. No samples at all is
    // accepted.
    if (_samples.size() % CHANNELS != 0) {
        throw std::invalid_argument("AudioClip: samples must be interleaved stereo");
    }
}

AudioClip::AudioClip(std::string name, int frames, std::function<std::vector<float>()> decode)
    : _name(std::move(name)), _frames(std::max(0, frames)), _decode(std::move(decode)) {}

const std::vector<float>& AudioClip::Samples() const {
    if (_decode) {
        // Taking the function out first makes SampleFrames count the real samples from here on,
        // and means a decode that throws is not tried again. This writes to a const clip, so the
        // first call must not run on two threads at once.
        const auto decode = std::exchange(_decode, nullptr);
        _samples = decode();
    }
    return _samples;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    const std::string name = file.stem().string();
    std::string reason;
    try {
        std::ifstream in(file, std::ios::binary);
        char magic[4] = {};
        // A file shorter than four bytes fails here as well, whatever its name.
        if (!in || !in.read(magic, 4)) {
            throw std::runtime_error("cannot be read");
        }
        const std::string kind(magic, 4);
        const bool wav = kind == "RIFF";
        if (!wav && kind != "OggS") {
            throw std::runtime_error("neither WAV nor Ogg Vorbis");
        }
        // Throws for a damaged header, so such a file becomes a tone now and not on the first ask.
        const int frames = wav ? WavFrames(file) : VorbisFrames(file);
        // Captures copies, because the closure may run long after Load has returned.
        return std::make_shared<AudioClip>(name, frames, [file, name, wav]() -> std::vector<float> {
            try {
                return wav ? LoadWav(file) : LoadVorbis(file);
            } catch (const std::exception& e) {
                Log::Warning("Audio clip {0} could not be decoded ({1}); a tone plays instead", file.string(),
                             e.what());
                // Returned by value, so the samples are copied before the temporary clip dies. The
                // clip then reports the tone's 12000 frames instead of the length read from the
                // file.
                return Tone(name)->Samples();
            }
        });
    } catch (const std::exception& e) {
        reason = e.what();
    }
    Log::Warning("Audio clip {0} could not be loaded ({1}); a tone plays instead", file.string(), reason);
    return Tone(name);
}

namespace {

AudioClip::KeyLoader& Loader() {
    // Made on first use, so a loader can be set even while other statics are still being
    // initialized.
    static AudioClip::KeyLoader loader;
    return loader;
}

}  // namespace

void AudioClip::SetKeyLoader(KeyLoader loader) {
    // Replaces the earlier loader; an empty one makes ByKey answer null again.
    Loader() = std::move(loader);
}

std::shared_ptr<AudioClip> AudioClip::ByKey(std::string_view key) {
    if (key.empty() || !Loader()) {
        return nullptr;
    }
    return Loader()(key);
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float seconds, float frequency) {
    // 0.25 s gives 12000 frames; a negative length gives an empty clip.
    const int frames = std::max(0, static_cast<int>(std::lround(seconds * FREQUENCY)));
    std::vector<float> samples(static_cast<size_t>(frames) * CHANNELS);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / FREQUENCY;
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(std::max(frames, 1));
        // The peak of 0.25 lets four such tones sound together at full volume before the mixer has
        // to clamp. Halfway through, the fade has brought it to 0.125.
        const float value = 0.25f * fade * std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
        samples[static_cast<size_t>(i) * 2] = value;
        samples[static_cast<size_t>(i) * 2 + 1] = value;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

}  // namespace engine
