#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class RenderTexture;
class Texture2D;
class VideoClip;

// Plays a VideoClip into a render texture, in unscaled time. Prepare() gets the clip ready
// (IsPrepared() and CanSetTime() then hold); Play() prepares when needed and starts from Time();
// Stop() goes back to the start and unprepares. At the end a looping player starts over, another
// stops there. A new clip stops the player. The current frame is drawn into TargetTexture() before
// the cameras of each frame (when there are graphics) and is also Texture(). The clip's sound plays
// through the audio source set for track 0 while that track is enabled. Disabling the player stops it.
class VideoPlayer : public Component {
public:
    ENGINE_COMPONENT(VideoPlayer)

    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    const std::shared_ptr<VideoClip>& Clip() const noexcept { return _clip; }
    void SetClip(std::shared_ptr<VideoClip> clip);
    const std::shared_ptr<RenderTexture>& TargetTexture() const noexcept { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }
    bool IsLooping() const noexcept { return _isLooping; }
    void SetIsLooping(bool loop) noexcept { _isLooping = loop; }
    bool PlayOnAwake() const noexcept { return _playOnAwake; }
    void SetPlayOnAwake(bool play) noexcept { _playOnAwake = play; }

    void Prepare();
    bool IsPrepared() const noexcept { return _prepared; }
    bool CanSetTime() const noexcept { return _prepared; }
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const noexcept { return _playing; }

    // Seconds from the start of the clip; set values are clamped to the clip.
    double Time() const noexcept { return _time; }
    void SetTime(double seconds);
    // The frame shown now (0 without a clip).
    int Frame() const;
    const std::shared_ptr<Texture2D>& Texture() const;

    // Only track 0 exists.
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const noexcept { return track == 0 && _audioEnabled; }
    void SetDirectAudioVolume(int track, float volume);
    float GetDirectAudioVolume(int track) const noexcept { return track == 0 ? _audioVolume : 0.0f; }
    void SetTargetAudioSource(int track, AudioSource* source);
    AudioSource* GetTargetAudioSource(int track) const;

    ENGINE_FIELDS(VideoPlayer);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<VideoPlayer>(*this); }
    void CopyTo(Component& copy, const CloneMap& map) const override;

    // Draws the frames of the enabled players into their targets (a Render hook; needs graphics).
    static void DrawTargets();

private:
    void StartSound();
    void StopSound();

    std::shared_ptr<VideoClip> _clip;
    std::shared_ptr<RenderTexture> _target;
    bool _isLooping = false;
    bool _playOnAwake = false;
    bool _prepared = false;
    bool _playing = false;
    double _time = 0.0;
    bool _audioEnabled = true;
    float _audioVolume = 1.0f;
    Ref<AudioSource> _audioSource;
};

}  // namespace engine
