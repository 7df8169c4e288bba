#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr float MAX_PITCH = 3.0f;

std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() {
    Unregister();
}

std::unique_ptr<Component> AudioSource::NewInstance() const {
    return std::make_unique<AudioSource>();
}

void AudioSource::CopyTo(Component& copy, const CloneMap& /*map*/) const {
    auto& target = static_cast<AudioSource&>(copy);
    target._clip = _clip;
    target._loop = _loop;
    target._volume = _volume;
    target._pitch = _pitch;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, MAX_PITCH);
}

void AudioSource::Play() {
    _position = 0.0;
    _spanFrame = -1;
    _playing = _clip != nullptr;
}

void AudioSource::Stop() {
    _playing = false;
    _position = 0.0;
    _spanFrame = -1;
}

float AudioSource::Time() const {
    return static_cast<float>(_position / AudioClip::FREQUENCY);
}

void AudioSource::SetTime(float seconds) {
    const double frames = _clip ? static_cast<double>(_clip->SampleFrames()) : 0.0;
    const double position = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * AudioClip::FREQUENCY;
    _position = std::clamp(position, 0.0, frames);
}

bool AudioSource::PlayedThisFrame(Span& span) const {
    if (_spanFrame != Time::FrameCount()) {
        return false;
    }
    span = _span;
    return true;
}

const std::vector<AudioSource*>& AudioSource::EnabledSources() {
    return Registry();
}

void AudioSource::OnEnable() {
    if (!_registered) {
        Registry().push_back(this);
        _registered = true;
    }
}

void AudioSource::OnDisable() {
    Stop();
    Unregister();
}

void AudioSource::Unregister() {
    if (_registered) {
        auto& sources = Registry();
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
        _registered = false;
    }
}

void AudioSource::Update() {
    if (!_playing || !_clip) {
        return;
    }
    const double frames = static_cast<double>(_clip->SampleFrames());
    const double advance = static_cast<double>(Time::UnscaledDeltaTime()) * _pitch * AudioClip::FREQUENCY;
    _span.Start = _position;
    _span.Length = advance;
    _spanFrame = Time::FrameCount();
    _position += advance;
    if (_position < frames) {
        return;
    }
    if (_loop && frames > 0.0) {
        _position = std::fmod(_position, frames);
        return;
    }
    _span.Length = frames - _span.Start;
    _playing = false;
    _position = 0.0;
}

}  // namespace engine
