#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/json/Fields.h"

namespace engine {

// Plays a clip. Playback advances with the unscaled frame time, with or without a sound device, so that the
// end of a non-looping clip comes at the same frame headless and in a window. Disabling the component or
// deactivating its object stops the sound. In templates "_clip" names a clip of content/audio by key, loaded
// at Awake, beside "_loop", "_volume" and "_pitch".
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
    ENGINE_FIELDS(AudioSource);

public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clipAsset; }
    // Changing the clip stops the sound.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // 0..1.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // Playback speed, 0..3; 1 is normal.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);

    // From the start of the clip; without a clip nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

    // The stretch of the clip played during the current frame, in sample frames, for the mixer.
    struct Span {
        double Start = 0.0;
        double Length = 0.0;
    };
    // False when the source played nothing this frame.
    bool PlayedThisFrame(Span& span) const;

    // Enabled sources, for the mixer.
    static const std::vector<AudioSource*>& EnabledSources();

    // Instantiate copies the clip and the settings, not the playback.
    std::unique_ptr<Component> NewInstance() const override;
    void CopyTo(Component& copy, const CloneMap& map) const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Unregister();

    std::string _clip;  // content key of the clip set in the template
    std::shared_ptr<AudioClip> _clipAsset;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _playing = false;
    double _position = 0.0;  // sample frames
    Span _span;
    std::int64_t _spanFrame = -1;
    bool _registered = false;
};

}  // namespace engine
