#include "engine/audio/tone_buffers.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/waveforms.h"
#include "engine/audio/scales.h"
#include "engine/audio/audio_profile.h"

std::vector<std::vector<StereoFrame>> toneBuffers;

namespace {
// The frequencies the buffers were rendered at, so a rebuild can be skipped.
std::vector<float> renderedFrequencies;
double renderedTwoPi = 0;
}  // namespace

void buildToneBuffers() {
    std::vector<float> wanted(noteFrequencies, noteFrequencies + noteCount());
    const double twoPi = audioSettings.toneTwoPi;
    if (wanted == renderedFrequencies && twoPi == renderedTwoPi && toneBuffers.size() == wanted.size()) return;
    toneBuffers.assign(wanted.size(), {});
    for (size_t k = 0; k < wanted.size(); ++k) {
        auto& buffer = toneBuffers[k];
        buffer.resize(kToneBufferLength);
        // The same association as phaseStep, so the album's 2 pi gives its buffers' bits.
        const double step = wanted[k] * (twoPi / kOutputRate);
        for (uint32_t i = 0; i < kToneBufferLength; ++i) {
            int16_t v = static_cast<int16_t>(sineOfPhase(step * i));
            buffer[i] = {v, v};
        }
    }
    renderedFrequencies = wanted;
    renderedTwoPi = twoPi;
}

void freeToneBuffers() {
    toneBuffers.clear();
    toneBuffers.shrink_to_fit();
    renderedFrequencies.clear();
}

const StereoFrame* toneBuffer(int32_t note) {
    if (note < 0 || static_cast<size_t>(note) >= toneBuffers.size()) return nullptr;
    return toneBuffers[note].data();
}
