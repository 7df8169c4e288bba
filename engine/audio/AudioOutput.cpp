/*
 * Pushes sound to the device from the game loop instead of using an audio callback. The
 * constructor opens the device and hooks MixFrame into LateUpdate, where elapsed time becomes a
 * whole number of sample frames to mix and queue. An empty queue gets a lead of silence first, and
 * an overfull one is dropped.
 */
#include "engine/audio/AudioOutput.h"

#include <cmath>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr Uint32 BYTES_PER_FRAME = sizeof(float) * AudioClip::CHANNELS;
constexpr Uint32 LEAD_FRAMES = AudioClip::FREQUENCY / 20;       // 50 ms queued ahead
constexpr Uint32 MAX_QUEUED_FRAMES = AudioClip::FREQUENCY / 5;  // 200 ms: beyond that the queue is dropped

}  // namespace

struct AudioOutput::Impl {
    SDL_AudioDeviceID Device = 0;
    bool SubsystemStarted = false;
    // The part of a sample frame left over from the last mix, kept so that rounding does not add
    // up to drift.
    double Carry = 0.0;
    LoopHookHandle Hook;

    ~Impl() {
        // Goes first, as the hook calls into this object. The device is then closed before its
        // subsystem is shut down.
        Hook.Remove();
        if (Device != 0) {
            SDL_CloseAudioDevice(Device);
        }
        if (SubsystemStarted) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    void Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("No sound: {0}", std::string(SDL_GetError()));
            return;
        }
        SubsystemStarted = true;
        // The callback stays null, which SDL requires for queued audio.
        SDL_AudioSpec want{};
        want.freq = AudioClip::FREQUENCY;
        want.format = AUDIO_F32SYS;
        want.channels = AudioClip::CHANNELS;
        want.samples = 1024;
        SDL_AudioSpec have{};
        // The final 0 allows no deviation from the wanted format, so SDL converts if the hardware
        // differs.
        Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (Device == 0) {
            Log::Warning("No sound: {0}", std::string(SDL_GetError()));
            return;
        }
        // SDL opens devices paused.
        SDL_PauseAudioDevice(Device, 0);
    }

    void MixFrame() {
        // A frame of 1/60 s asks for about 800 sample frames; one of 1/144 s for 333, carrying
        // about a third.
        Carry += static_cast<double>(Time::UnscaledDeltaTime()) * AudioClip::FREQUENCY;
        const int frames = static_cast<int>(Carry);
        Carry -= frames;
        if (Device == 0 || frames <= 0) {
            return;
        }
        Uint32 queued = SDL_GetQueuedAudioSize(Device) / BYTES_PER_FRAME;
        // A long queue would be heard as delay behind the picture.
        if (queued > MAX_QUEUED_FRAMES) {
            SDL_ClearQueuedAudio(Device);
            queued = 0;
        }
        if (queued == 0) {
            const std::vector<float> silence(static_cast<size_t>(LEAD_FRAMES) * AudioClip::CHANNELS, 0.0f);
            SDL_QueueAudio(Device, silence.data(), LEAD_FRAMES * BYTES_PER_FRAME);
        }
        const std::vector<float> mixed = AudioMixer::Mix(AudioSource::EnabledSources(), frames);
        SDL_QueueAudio(Device, mixed.data(), static_cast<Uint32>(mixed.size() * sizeof(float)));
    }
};

AudioOutput::AudioOutput(Runtime& runtime) : _impl(std::make_unique<Impl>()) {
    _impl->Open();
    // Points at the heap object, which stays in place and removes the hook in its own destructor.
    Impl* impl = _impl.get();
    _impl->Hook = runtime.Loop().Add(LoopPhase::LateUpdate, LOOP_ORDER, [impl] { impl->MixFrame(); });
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
AudioOutput::~AudioOutput() = default;

bool AudioOutput::HasDevice() const {
    return _impl->Device != 0;
}

}  // namespace engine
