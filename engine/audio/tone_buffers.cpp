#include "engine/audio/tone_buffers.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/waveforms.h"
#include "engine/core/profile.h"

float noteFrequencies[12] = {};
std::vector<std::vector<StereoFrame>> toneBuffers;

namespace {
int32_t notesInUse = 0;
// The frequencies the buffers were rendered at, so a rebuild can be skipped.
std::vector<float> renderedFrequencies;
}  // namespace

int32_t buildNoteFrequencies() {
    const auto& semitones = profile.audio.pitchSemitones;
    notesInUse = static_cast<int32_t>(std::min<size_t>(semitones.size(), 12));
    for (int32_t k = 0; k < 12; ++k) {
        noteFrequencies[k] =
            k < notesInUse ? 440.0f * std::pow(2.0f, static_cast<float>(semitones[k]) / 12.0f)
                           : 0.0f;
    }
    return notesInUse;
}

int32_t noteCount() { return notesInUse; }

void buildToneBuffers() {
    std::vector<float> wanted(noteFrequencies, noteFrequencies + notesInUse);
    if (wanted == renderedFrequencies && toneBuffers.size() == wanted.size()) return;
    toneBuffers.assign(wanted.size(), {});
    for (size_t k = 0; k < wanted.size(); ++k) {
        auto& buffer = toneBuffers[k];
        buffer.resize(kToneBufferLength);
        const double step = phaseStep(wanted[k]);
        for (uint32_t i = 0; i < kToneBufferLength; ++i) {
            int16_t v = static_cast<int16_t>(sineOfPhase(step * i));
            buffer[i] = {v, v};
        }
    }
    renderedFrequencies = wanted;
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
