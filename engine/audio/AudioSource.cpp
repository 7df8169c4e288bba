/*
 * Moves a playback position along with unscaled time, whether or not a device listens. Update
 * records the span of clip frames it covered, tagged with the frame number, and the mixer fetches
 * it later in the same frame. Enabled sources stand in one process-wide list of raw pointers,
 * which they leave when disabled or destroyed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/FieldVisitor.h"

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
    // Only settings are copied: the clip is shared, and the copy starts out stopped and
    // unregistered.
    target._clip = _clip;
    target._clipAsset = _clipAsset;
    target._loop = _loop;
    target._volume = _volume;
    target._pitch = _pitch;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // The old position means nothing in the new clip.
    Stop();
    _clipAsset = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught apart because clamp would let it through.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, MAX_PITCH);
}

void AudioSource::Play() {
    _position = 0.0;
    // Matches no frame, so a span recorded earlier in this frame is no longer mixed.
    _spanFrame = -1;
    _playing = _clipAsset != nullptr;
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
    const double frames = _clipAsset ? static_cast<double>(_clipAsset->SampleFrames()) : 0.0;
    const double position = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * AudioClip::FREQUENCY;
    // Without a clip only 0 is left. Play resets the position, so a start in the middle needs
    // SetTime after Play.
    _position = std::clamp(position, 0.0, frames);
}

bool AudioSource::PlayedThisFrame(Span& span) const {
    // Does not ask whether the source still plays, so one that ended in this frame has its last
    // span heard.
    if (_spanFrame != Time::FrameCount()) {
        return false;
    }
    span = _span;
    return true;
}

const std::vector<AudioSource*>& AudioSource::EnabledSources() {
    return Registry();
}

void AudioSource::OwnFields(FieldVisitor& v) {
    v(ENGINE_FIELD(_clip));
    v(ENGINE_FIELD(_loop));
    v(ENGINE_FIELD(_volume), Range(0, 1));
    v(ENGINE_FIELD(_pitch), Range(0, MAX_PITCH));
}

void AudioSource::Awake() {
    // A clip set in code wins over the key.
    if (_clipAsset || _clip.empty()) {
        return;
    }
    _clipAsset = AudioClip::ByKey(_clip);
    if (!_clipAsset) {
        Log::Warning("AudioSource on '{0}': no clip \"{1}\" (no asset store)", Name(), _clip);
    }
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
    if (!_playing || !_clipAsset) {
        return;
    }
    const double frames = static_cast<double>(_clipAsset->SampleFrames());
    const double advance = static_cast<double>(Time::UnscaledDeltaTime()) * _pitch * AudioClip::FREQUENCY;
    _span.Start = _position;
    _span.Length = advance;
    _spanFrame = Time::FrameCount();
    _position += advance;
    if (_position < frames) {
        return;
    }
    if (_loop && frames > 0.0) {
        // Starting at 4700 of 4800 frames, an advance of 800 ends at 700. The span keeps its full
        // length, as the mixer wraps by itself; fmod also covers several rounds in one long frame.
        _position = std::fmod(_position, frames);
        return;
    }
    // Cuts the span at the clip's end: from 4700 of 4800 only 100 frames remain.
    _span.Length = frames - _span.Start;
    _playing = false;
    _position = 0.0;
}

}  // namespace engine
