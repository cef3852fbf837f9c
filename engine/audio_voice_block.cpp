#include "audio_voice_block.h"

#include <algorithm>
#include <cstring>

#include "audio_waveforms.h"
#include "samples.h"
#include "tone_buffers.h"

namespace {

// Below this every frame count is an exact float, so the float time of a voice and its
// integer frame count agree and envelope stages fall on whole frames.
constexpr uint64_t kExactFloatLimit = uint64_t{1} << 24;

bool sameBits(const ListenerView& a, const ListenerView& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool fitsExactPath(const Voice& v, int frames) {
    const uint64_t end = uint64_t{v.delay} + v.attack + v.hold + v.release;
    return v.renderedFrames + uint64_t(frames) <= kExactFloatLimit && end < kExactFloatLimit &&
           v.time == static_cast<float>(v.renderedFrames);
}

void addFrame(MixBus& bus, int i, StereoFrame out, float echo) {
    bus.dryLeft[i] = wrapAdd(bus.dryLeft[i], out.left);
    bus.dryRight[i] = wrapAdd(bus.dryRight[i], out.right);
    bus.sendLeft[i] = wrapAdd(bus.sendLeft[i], truncWrap(out.left * echo));
    bus.sendRight[i] = wrapAdd(bus.sendRight[i], truncWrap(out.right * echo));
}

// The frame-by-frame way, for voices whose times are too long for exact floats.
bool mixVoiceFrames(Voice& v, const ListenerTrack& track, int frames, MixBus& bus) {
    for (int i = 0; i < frames; ++i) {
        addFrame(bus, i, renderVoiceFor(v, track.at(i)), v.echoSend);
        const uint32_t end = v.delay + v.attack + v.hold + v.release;  // wraps as a uint32
        if (static_cast<float>(end) <= v.time) return true;
    }
    return false;
}

int clampFrame(int64_t i, int k) { return static_cast<int>(std::clamp<int64_t>(i, 0, k)); }

// gain[i] *= the envelope at frame n0 + i, for i in [from, to) (the frames after the delay).
void applyEnvelope(const Voice& v, uint32_t n0, int from, int to, float* __restrict gain) {
    const int64_t start = int64_t{v.delay} - n0;
    const int attackEnd = std::max(from, clampFrame(start + v.attack, to));
    const int holdEnd = std::max(attackEnd, clampFrame(start + v.attack + v.hold, to));
    const float a = static_cast<float>(v.attack), r = static_cast<float>(v.release);
    const int32_t attackBase = static_cast<int32_t>(n0 - v.delay);
    for (int i = from; i < attackEnd; ++i) {
        gain[i] *= static_cast<float>(attackBase + i) / a;
    }
    const int32_t releaseBase = static_cast<int32_t>(n0 - (v.delay + v.attack + v.hold));
    for (int i = holdEnd; i < to; ++i) {
        gain[i] *= 1 - static_cast<float>(releaseBase + i) / r;
    }
}

// w[i] = the tone-buffer value of frame n0 + i. The index advances by the octave each
// frame instead of a division per frame; a negative octave takes the general way.
void readTone(const StereoFrame* buffer, int8_t octave, uint32_t n0, int from, int to,
              int16_t* __restrict w) {
    if (!buffer) {
        std::fill(w + from, w + to, int16_t{0});
        return;
    }
    const uint32_t step = static_cast<uint32_t>(static_cast<int32_t>(octave));
    if (octave < 0) {
        for (int i = from; i < to; ++i) w[i] = buffer[(step * (n0 + i)) % kToneBufferLength].left;
        return;
    }
    // Between two wraps of the buffer the index grows by the octave each frame.
    uint32_t index = (step * (n0 + from)) % kToneBufferLength;
    for (int i = from; i < to;) {
        const uint32_t left = kToneBufferLength - index;
        const int run = step == 0 ? to - i
                                  : static_cast<int>(std::min<uint32_t>(to - i, (left + step - 1) / step));
        const StereoFrame* at = buffer + index;
        for (int j = 0; j < run; ++j) w[i + j] = at[step * j].left;
        i += run;
        index = (index + step * static_cast<uint32_t>(run)) % kToneBufferLength;
    }
}

// value[i] = trunc(w[i] x gain[i]) where the gain is above 0, else silence.
void applyGain(const int16_t* __restrict w, const float* __restrict gain, int from, int to,
               int16_t* __restrict value) {
    for (int i = from; i < to; ++i) {
        const float g = gain[i];
        const int16_t scaled = truncWrap(w[i] * g);
        value[i] = g > 0 ? scaled : int16_t{0};
    }
}

// value[i] = the synthesized frame value times gain[i], for i in [from, to).
void synthesize(const Voice& v, uint32_t n0, int from, int to, const float* gain,
                int16_t* value) {
    int16_t w[kMaxSegment];
    switch (v.instrument) {
        case 2:
            readTone(toneBuffer(v.note), v.octave, n0, from, to, w);
            break;
        case 3: {
            readTone(toneBuffer(v.note), v.octave, n0, from, to, w);
            const float drive = v.frequency;
            for (int i = from; i < to; ++i) {
                const int16_t d = truncWrap(w[i] * drive);
                w[i] = d < -8191 ? -8191 : d > 8191 ? 8191 : d;
            }
            break;
        }
        case 1: {
            const double step = phaseStep(v.frequency);
            for (int i = from; i < to; ++i) {
                w[i] = static_cast<int16_t>(sineOfPhase(step * static_cast<int32_t>(n0 + i)));
            }
            break;
        }
        case 7: {
            const double step = phaseStep(v.frequency), innerStep = phaseStep(v.frequency / 64);
            for (int i = from; i < to; ++i) {
                const int32_t n = static_cast<int32_t>(n0 + i);
                const float inner = sineOfFloat(static_cast<float>(innerStep * n));
                w[i] = static_cast<int16_t>(sineOfPhase(step * n + (kPiD / 8) * inner));
            }
            break;
        }
        case 9: {
            const uint32_t f = truncToUnsigned(v.frequency);
            for (int i = from; i < to; ++i) {
                w[i] = static_cast<int16_t>(squareOfPosition((f * (n0 + i)) % 44100u));
            }
            break;
        }
        default:
            // Computed only where the voice sounds: the noise draws nothing in silence.
            for (int i = from; i < to; ++i) {
                const uint32_t n = n0 + i;
                w[i] = gain[i] > 0 ? static_cast<int16_t>(computedWave(v, n, static_cast<float>(n)))
                                   : int16_t{0};
            }
            break;
    }
    applyGain(w, gain, from, to, value);
}

// Adds a centred voice: the frames as they are, the echo scaled.
void mixCentred(const int16_t* __restrict left, const int16_t* __restrict right, int from,
                int to, float echo, MixBus& __restrict bus) {
    for (int i = from; i < to; ++i) {
        const int16_t l = left[i], r = right[i];
        bus.dryLeft[i] = wrapAdd(bus.dryLeft[i], l);
        bus.dryRight[i] = wrapAdd(bus.dryRight[i], r);
        bus.sendLeft[i] = wrapAdd(bus.sendLeft[i], truncWrap(l * echo));
        bus.sendRight[i] = wrapAdd(bus.sendRight[i], truncWrap(r * echo));
    }
}

void mixCentredMono(const int16_t* __restrict value, int from, int to, float echo,
                    MixBus& __restrict bus) {
    for (int i = from; i < to; ++i) {
        const int16_t m = value[i], e = truncWrap(m * echo);
        bus.dryLeft[i] = wrapAdd(bus.dryLeft[i], m);
        bus.dryRight[i] = wrapAdd(bus.dryRight[i], m);
        bus.sendLeft[i] = wrapAdd(bus.sendLeft[i], e);
        bus.sendRight[i] = wrapAdd(bus.sendRight[i], e);
    }
}

// Adds frames [from, to) of one pan block, frame i lying offset + i - first frames into it.
void mixPanned(const int16_t* __restrict left, const int16_t* __restrict right, int from,
               int to, int first, int32_t offset, float panFrom, float panTo, float echo,
               MixBus& __restrict bus) {
    for (int i = from; i < to; ++i) {
        const float t = static_cast<float>(offset + (i - first)) / static_cast<float>(kPanBlock);
        float p = (1 - t) * panFrom + t * panTo;
        p = p < -1 ? -1 : p;
        p = p > 1 ? 1 : p;
        const int16_t l = truncWrap(left[i] * ((1 - p) * 0.75f + 0.25f));
        const int16_t r = truncWrap(right[i] * ((1 + p) * 0.75f + 0.25f));
        bus.dryLeft[i] = wrapAdd(bus.dryLeft[i], l);
        bus.dryRight[i] = wrapAdd(bus.dryRight[i], r);
        bus.sendLeft[i] = wrapAdd(bus.sendLeft[i], truncWrap(l * echo));
        bus.sendRight[i] = wrapAdd(bus.sendRight[i], truncWrap(r * echo));
    }
}

}  // namespace

void MixBus::clear(int frames) {
    std::fill(dryLeft, dryLeft + frames, int16_t{0});
    std::fill(dryRight, dryRight + frames, int16_t{0});
    std::fill(sendLeft, sendLeft + frames, int16_t{0});
    std::fill(sendRight, sendRight + frames, int16_t{0});
}

void advanceListener(ListenerTrack& track, int frames) {
    Camera l = listener;
    Vec3 right = listenerRight;
    track.frames = frames;
    track.still = false;
    bool settled = false;
    for (int i = 0; i < frames; ++i) {
        track.view[i] = listenerView(l, right);
        if (settled) continue;
        const Camera next = easeListener(l, 0.0001f);
        const Vec3 nextRight = cross(next.direction, next.up);
        // Once easing no longer changes a bit, it never will again in this segment.
        settled = sameBits(listenerView(next, nextRight), track.view[i]);
        if (settled && i == 0) {
            track.still = true;
            return;
        }
        l = next;
        right = nextRight;
    }
    listener = l;
    listenerRight = right;
}

bool mixVoiceBlock(Voice& v, const ListenerTrack& track, int frames, MixBus& bus) {
    if (frames <= 0) return false;
    if (!fitsExactPath(v, frames)) return mixVoiceFrames(v, track, frames, bus);

    const uint32_t n0 = v.renderedFrames;
    const uint32_t end = v.delay + v.attack + v.hold + v.release;
    const int k = end > n0 ? static_cast<int>(std::min<uint32_t>(frames, end - n0)) : 1;

    // Frames outside [from, to) are silent.
    const int from = clampFrame(int64_t{v.delay} - n0, k);
    int to = k;
    const bool sample = isSampleInstrument(v.instrument);
    const Sample* s = sample ? bankSample(v.instrument) : nullptr;
    if (sample) {
        const uint32_t length = s && s->data ? std::min(v.hold, s->frames) : 0;
        to = std::max(from, clampFrame(int64_t{v.delay} + length - n0, k));
    }

    float gain[kMaxSegment];
    if (v.nonPositional) {
        std::fill(gain + from, gain + to, voiceDistanceGainFrom(v, {}) * v.volume);
    } else if (track.still) {
        std::fill(gain + from, gain + to, voiceDistanceGainFrom(v, track.view[0].position) * v.volume);
    } else {
        for (int i = from; i < to; ++i) {
            gain[i] = voiceDistanceGainFrom(v, track.view[i].position) * v.volume;
        }
    }

    int16_t left[kMaxSegment], right[kMaxSegment];
    const int16_t* rightChannel = left;
    if (sample) {
        // Samples play whole from their first frame, without an envelope.
        const StereoFrame* data = s ? s->data : nullptr;
        const int64_t shift = int64_t{n0} - v.delay;  // frame i plays data[shift + i]
        for (int i = from; i < to; ++i) {
            left[i] = truncWrap(data[shift + i].left * gain[i]);
            right[i] = truncWrap(data[shift + i].right * gain[i]);
        }
        rightChannel = right;
    } else {
        applyEnvelope(v, n0, from, to, gain);
        synthesize(v, n0, from, to, gain, left);
    }

    if (v.nonPositional) {
        // The pan of a non-positional voice stays centred, which leaves frames unchanged.
        if (sample) mixCentred(left, rightChannel, from, to, v.echoSend, bus);
        else mixCentredMono(left, from, to, v.echoSend, bus);
    } else {
        for (int i = 0; i < k;) {
            const uint32_t n = n0 + i;
            advancePan(v, n, track.at(i));
            const uint32_t offset = n % kPanBlock;
            const int blockEnd = std::min<int>(k, i + static_cast<int>(kPanBlock - offset));
            mixPanned(left, rightChannel, std::max(i, from), std::min(blockEnd, to), i,
                      static_cast<int32_t>(offset),
                      v.panFrom, v.panTo, v.echoSend, bus);
            i = blockEnd;
        }
    }

    v.renderedFrames = n0 + k;
    v.time = static_cast<float>(v.renderedFrames);
    return v.renderedFrames >= end;
}
