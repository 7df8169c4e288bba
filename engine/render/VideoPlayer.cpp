/*
 * Advances a clip's time in Update and, in one shared render hook, draws the matching frame for
 * every enabled player that has a clip and a target. The picture is derived from _time alone, so
 * seeking, pausing and looping need only change that value. Sound runs separately in an
 * AudioSource, which is started, stopped or moved when the player's state changes. OnEnable and
 * OnDisable keep the shared player list that the hook walks.
 */
#include "engine/render/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/FrameHooks.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VideoClip.h"

namespace engine {

namespace {

// Holds plain pointers without owning them, so a player must leave the list before it dies.
std::vector<VideoPlayer*>& Players() {
    static std::vector<VideoPlayer*> players;
    return players;
}

}  // namespace

// Copies the settings only; _prepared, _playing and _time keep their defaults, so a copy starts
// out stopped at 0.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      _clip(other._clip),
      _target(other._target),
      _isLooping(other._isLooping),
      _playOnAwake(other._playOnAwake),
      _audioEnabled(other._audioEnabled),
      _audioVolume(other._audioVolume),
      _audioSource(other._audioSource) {}

VideoPlayer::~VideoPlayer() {
    auto& all = Players();
    // Covers a player destroyed while still listed, which would leave DrawTargets a dangling
    // pointer.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    if (clip == _clip)
        return;
    // Must come before the new clip is stored: StopSound recognises its sound by comparing it with
    // the old clip's audio.
    Stop();
    _clip = std::move(clip);
}

void VideoPlayer::Prepare() {
    _prepared = _clip != nullptr;
}

void VideoPlayer::Play() {
    if (!_clip) {
        Log::Warning("VideoPlayer on {0}: Play without a clip", Name());
        return;
    }
    Prepare();
    // A second Play while running must not restart the sound. After Pause, _time is unchanged, so
    // playback resumes there.
    if (_playing)
        return;
    _playing = true;
    StartSound();
}

void VideoPlayer::Pause() {
    if (!_playing)
        return;
    _playing = false;
    StopSound();
}

void VideoPlayer::Stop() {
    const bool wasPlaying = _playing;
    _playing = false;
    _prepared = false;
    _time = 0.0;
    if (wasPlaying)
        StopSound();
}

void VideoPlayer::SetTime(double seconds) {
    if (!std::isfinite(seconds))
        seconds = 0.0;
    // Without a clip the length is 0, so any requested time becomes 0.
    const double length = _clip ? _clip->Length() : 0.0;
    _time = std::clamp(seconds, 0.0, length);
    AudioSource* source = _audioSource.Get();
    if (_playing && source != nullptr && source->IsPlaying())
        source->SetTime(static_cast<float>(_time));
}

int VideoPlayer::Frame() const {
    if (!_clip)
        return 0;
    // At 30 frames per second, 1.25 s is 37.5, so frame 37. A finished clip of 60 frames has time
    // 2.0, which gives 60 and is clamped to 59.
    const int frame = static_cast<int>(std::floor(_time * _clip->FrameRate()));
    return std::clamp(frame, 0, _clip->FrameCount() - 1);
}

const std::shared_ptr<Texture2D>& VideoPlayer::Texture() const {
    // A lasting null pointer, so that a reference can be returned even without a clip.
    static const std::shared_ptr<Texture2D> none;
    return _clip ? _clip->Frame(Frame()) : none;
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (track != 0)
        return;
    _audioEnabled = enabled;
    if (!enabled)
        StopSound();
    else if (_playing)
        StartSound();
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
    if (track == 0)
        _audioVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (track != 0)
        return;
    // The old source is stopped while _audioSource still refers to it; afterwards this player
    // could no longer reach it.
    StopSound();
    _audioSource = source;
    if (_playing)
        StartSound();
}

AudioSource* VideoPlayer::GetTargetAudioSource(int track) const {
    return track == 0 ? _audioSource.Get() : nullptr;
}

void VideoPlayer::StartSound() {
    AudioSource* source = _audioSource.Get();
    if (source == nullptr || !_audioEnabled || !_clip || !_clip->Audio())
        return;
    source->SetClip(_clip->Audio());
    source->SetLoop(_isLooping);
    source->Play();
    // Lines the sound up with the picture when playback resumes or the track is enabled midway.
    source->SetTime(static_cast<float>(_time));
}

void VideoPlayer::StopSound() {
    AudioSource* source = _audioSource.Get();
    // A source that has since been given another clip is left playing.
    if (source != nullptr && _clip && source->Clip() == _clip->Audio())
        source->Stop();
}

void VideoPlayer::Update() {
    if (!_playing || !_clip)
        return;
    const double length = _clip->Length();
    _time += static_cast<double>(engine::Time::UnscaledDeltaTime());
    if (_time < length)
        return;
    if (_isLooping) {
        // The remainder keeps the overshoot: 2.03 s in a 2 s clip goes on at 0.03, and a long
        // frame may skip whole rounds. The length is above zero because a clip has at least one
        // frame.
        _time = std::fmod(_time, length);
        return;
    }
    // The last frame stays in the target.
    _time = length;
    // Ends playback without Stop, which would rewind to the first frame and unprepare.
    _playing = false;
    StopSound();
}

void VideoPlayer::OnEnable() {
    Players().push_back(this);
    // Its address is the same on each call, giving the hook one stable key for all players.
    static const int key = 0;
    FrameHooks::EnsureInstalled(&key, LoopPhase::Render, FrameHooks::VIDEO_ORDER, [] { DrawTargets(); });
    // Applies at each enabling, and since OnDisable rewinds, the clip then starts from the
    // beginning.
    if (_playOnAwake && _clip)
        Play();
}

void VideoPlayer::OnDisable() {
    auto& all = Players();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    Stop();
}

void VideoPlayer::DrawTargets() {
    if (!RenderContext::Available())
        return;
    bool drew = false;
    for (VideoPlayer* player : Players()) {
        const RenderTexture* target = player->_target.get();
        // _playing is not tested, so paused and finished players go on showing their current
        // frame.
        if (target == nullptr || !player->_clip)
            continue;
        RenderContext::BeginTarget(target, 0, 0, target->Width(), target->Height());
        // Maps 0..1 on both axes to the whole target, so the unit quad fills it at any size,
        // stretching the frame if the proportions differ.
        RenderContext context(Matrix4x4::identity, Matrix4x4::Ortho(0, 1, 0, 1, -1, 1));
        const ColorVertex quad[4] = {
            {{0, 0, 0}, {0, 0}, {1, 1, 1, 1}},
            {{0, 1, 0}, {0, 1}, {1, 1, 1, 1}},
            {{1, 1, 0}, {1, 1}, {1, 1, 1, 1}},
            {{1, 0, 0}, {1, 0}, {1, 1, 1, 1}},
        };
        const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        // The quad is alpha blended, so black shows through where a frame is transparent.
        RenderContext::Clear(true, false, 0, 0, 0, 1);
        context.DrawTriangles(quad, indices, player->Texture().get(), BlendMode::Alpha, false);
        drew = true;
    }
    // Hands drawing back to the screen, but only if a target was bound above.
    if (drew)
        RenderContext::BeginTarget(nullptr, 0, 0, Screen::Width(), Screen::Height());
}

void VideoPlayer::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_isLooping));
    visitor(ENGINE_FIELD(_playOnAwake));
    visitor(ENGINE_FIELD(_audioSource));
}

void VideoPlayer::CopyTo(Component& copy, const CloneMap& map) const {
    auto& player = static_cast<VideoPlayer&>(copy);
    // The copy constructor took over the original's reference; the map gives the one that belongs
    // to the clone.
    player._audioSource = map.Map(_audioSource);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::VideoPlayer);
