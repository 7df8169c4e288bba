/*
 * Adds up what the sources played in this frame as one stereo block. Each source reports a span of
 * clip frames, which is read at even steps to fill the asked number of output frames, blending
 * neighbouring samples. The sum is clamped after the last source, so that opposite signals can
 * still cancel out.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace engine {

namespace {

void MixSource(const AudioSource& source, const AudioSource::Span& span, std::vector<float>& out,
               int frames) {
    // Asked for before the frame count: the first call decodes, and a tone put in place of a
    // broken file may be shorter than the length announced.
    const auto& samples = source.Clip()->Samples();
    const int clipFrames = source.Clip()->SampleFrames();
    if (clipFrames == 0 || span.Length <= 0.0) {
        return;
    }
    // 1600 clip frames over 800 output frames give a step of 2, an octave up.
    const double step = span.Length / frames;
    const float volume = source.Volume();
    for (int i = 0; i < frames; ++i) {
        double position = span.Start + step * i;
        if (position >= clipFrames) {
            if (!source.Loop()) {
                break;
            }
            position = std::fmod(position, static_cast<double>(clipFrames));
        }
        const int first = static_cast<int>(position);
        // The last frame blends into the first when looping, otherwise into itself.
        const int second = first + 1 < clipFrames ? first + 1 : (source.Loop() ? 0 : first);
        const float t = static_cast<float>(position - first);
        for (int channel = 0; channel < 2; ++channel) {
            const float a = samples[static_cast<size_t>(first) * 2 + channel];
            const float b = samples[static_cast<size_t>(second) * 2 + channel];
            out[static_cast<size_t>(i) * 2 + channel] += (a + (b - a) * t) * volume;
        }
    }
}

}  // namespace

std::vector<float> AudioMixer::Mix(const std::vector<AudioSource*>& sources, int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (frames <= 0) {
        return out;
    }
    for (const AudioSource* source : sources) {
        AudioSource::Span span;
        if (source->Clip() && source->PlayedThisFrame(span)) {
            MixSource(*source, span, out, frames);
        }
    }
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return out;
}

}  // namespace engine
