#pragma once

#include <vector>

namespace engine {

class AudioSource;

// Mixes what audio sources played during one frame into interleaved stereo float samples.
class AudioMixer {
public:
    // `frames` output sample frames at AudioClip::FREQUENCY; the result is clamped to -1..1.
    static std::vector<float> Mix(const std::vector<AudioSource*>& sources, int frames);
};

}  // namespace engine
