#pragma once

#include <memory>

namespace engine {

class Runtime;

// The sound device: at the end of every frame's LateUpdate it mixes what the enabled audio sources played
// during the frame and queues it. Without a device (none present, or SDL_AUDIODRIVER=dummy) it logs a
// warning once and stays silent; the sources keep their timing either way.
class AudioOutput {
public:
    explicit AudioOutput(Runtime& runtime);
    ~AudioOutput();

    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasDevice() const;

    // Hook order in LateUpdate: after the late tweens.
    static constexpr int LOOP_ORDER = 1000;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
