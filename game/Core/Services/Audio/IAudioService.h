#pragma once

#include <functional>
#include <string>

namespace game::Core::Services::Audio {

// Named sound clips on pooled audio sources.
class IAudioService {
public:
    virtual ~IAudioService() = default;

    // Plays the clip; a clip that does not loop returns its source when it ends, then runs `callback`
    // (which may be empty). A looping clip never runs it. A name the clip table lacks plays nothing.
    virtual void PlaySound(const std::string& audioClipName, float volume, bool isLoop, float pitch,
                           std::function<void()> callback) = 0;
    // Stops every source playing the clip, then runs `callback` once; nothing when none plays it.
    virtual void StopSound(const std::string& audioClipName, std::function<void()> callback) = 0;
    // Fades the first source playing the clip to silence over `smoothDuration` seconds, then stops it
    // and runs `callback`; nothing when none plays it.
    virtual void SmoothStopSound(const std::string& audioClipName, float smoothDuration,
                                 std::function<void()> callback) = 0;
};

}  // namespace game::Core::Services::Audio
