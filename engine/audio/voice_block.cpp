#include "engine/audio/voice_block.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/audio/samples.h"
#include "engine/audio/tone_buffers.h"
#include "engine/audio/waveforms.h"

// On x86-64 the block renderer is built twice, for AVX2 and for the baseline, and the
// loader picks the one the processor runs (two thirds of the time per voice where AVX2 is
// there). Everything it calls is inlined into each copy. Both copies give the same bits:
// the loops use no fused multiply-add, and every other operation is exact IEEE
// arithmetic. ThreadSanitizer's instrumented loader hook would run before its runtime
// starts, so that build keeps one copy. The cloned function is local to this file and the
// exported one calls it: clang resolves the clones only for calls from the file that
// defines them.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VOICE_BLOCK_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define VOICE_BLOCK_TSAN 1
#endif
#if defined(__x86_64__) && defined(__has_attribute) && !defined(VOICE_BLOCK_TSAN)
#if __has_attribute(target_clones)
#if defined(__clang__)
// clang refuses flatten beside target_clones; it inlines the helpers at -O3 on its own.
#define VOICE_BLOCK_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VOICE_BLOCK_CLONES __attribute__((target_clones("avx2", "default"), flatten))
#endif
#endif
#endif
#ifndef VOICE_BLOCK_CLONES
#define VOICE_BLOCK_CLONES
#endif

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

bool mixOneFrame(Voice& v, const ListenerTrack& track, int i, MixBus& bus) {
    addFrame(bus, i, renderVoiceFor(v, track.at(i)), v.echoSend);
    const uint32_t end = v.delay + v.attack + v.hold + v.release;  // wraps as a uint32
    return static_cast<float>(end) <= v.time;
}

// The frame-by-frame way, for voices whose times are too long for exact floats.
bool mixVoiceFrames(Voice& v, const ListenerTrack& track, int frames, MixBus& bus) {
    for (int i = 0; i < frames; ++i) {
        if (mixOneFrame(v, track, i, bus)) return true;
    }
    return false;
}

int clampFrame(int64_t i, int k) { return static_cast<int>(std::clamp<int64_t>(i, 0, k)); }

// A product of a 16-bit value and a factor no larger than this always fits 32 bits, so
// its conversion needs no range check (NaN fails the comparison and keeps the check).
bool factorFits(float f) { return (f >= -65535.0f) & (f <= 65535.0f); }
bool factorsFit(const float* f, int from, int to) {
    int fit = 1;
    for (int i = from; i < to; ++i) fit &= factorFits(f[i]);
    return fit;
}
// truncWrap, with the range check only where the factor may not fit.
template <bool kChecked>
int16_t scaled(float x) {
    if constexpr (kChecked) return truncWrap(x);
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(x))));
}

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

// The gain of each frame of a run: one value for all of it (a voice holding its level with
// the listener still, the common case), or one per frame.
struct ConstantGain {
    float g;
    float operator[](int) const { return g; }
    bool fits(int, int) const { return factorFits(g); }
};
struct FrameGains {
    const float* __restrict g;
    float operator[](int i) const { return g[i]; }
    bool fits(int from, int to) const { return factorsFit(g, from, to); }
};

// value[i] = trunc(w x gain[i]) where the gain is above 0, else silence.
template <bool kChecked>
int16_t gained(int16_t w, float g) {
    const int16_t v = scaled<kChecked>(w * g);
    return g > 0 ? v : int16_t{0};
}

// value[i] = the tone-buffer value of frame n0 + i (driven and clipped when drive is set)
// times gain[i]. The index advances by the octave each frame instead of a division per
// frame; a negative octave takes the general way.
template <bool kChecked, bool kDriven, typename Gain>
void toneFrames(const StereoFrame* buffer, int8_t octave, float drive, uint32_t n0, int from,
                int to, Gain gain, int16_t* __restrict value) {
    auto shape = [drive](int16_t w) -> int16_t {
        if constexpr (!kDriven) return w;
        const int16_t d = scaled<kChecked>(w * drive);
        return d < -8191 ? -8191 : d > 8191 ? 8191 : d;
    };
    if (!buffer) {
        std::fill(value + from, value + to, int16_t{0});
        return;
    }
    const uint32_t step = static_cast<uint32_t>(static_cast<int32_t>(octave));
    if (octave < 0) {
        for (int i = from; i < to; ++i) {
            value[i] = gained<kChecked>(shape(buffer[(step * (n0 + i)) % kToneBufferLength].left), gain[i]);
        }
        return;
    }
    // Between two wraps of the buffer the index grows by the octave each frame.
    uint32_t index = (step * (n0 + from)) % kToneBufferLength;
    for (int i = from; i < to;) {
        const uint32_t left = kToneBufferLength - index;
        const int run = step == 0 ? to - i
                                  : static_cast<int>(std::min<uint32_t>(to - i, (left + step - 1) / step));
        const StereoFrame* at = buffer + index;
        int16_t* out = value + i;
        const int base = i;
        // The usual octaves as constant strides, which vectorise.
        auto sweep = [&](auto stride) {
            for (int j = 0; j < run; ++j) {
                out[j] = gained<kChecked>(shape(at[stride() * j].left), gain[base + j]);
            }
        };
        switch (step) {
            case 1: sweep(std::integral_constant<uint32_t, 1>{}); break;
            case 2: sweep(std::integral_constant<uint32_t, 2>{}); break;
            case 3: sweep(std::integral_constant<uint32_t, 3>{}); break;
            case 4: sweep(std::integral_constant<uint32_t, 4>{}); break;
            default:
                for (int j = 0; j < run; ++j) {
                    out[j] = gained<kChecked>(shape(at[step * j].left), gain[base + j]);
                }
                break;
        }
        i += run;
        index = (index + step * static_cast<uint32_t>(run)) % kToneBufferLength;
    }
}

template <bool kChecked, typename Gain>
void applyGain(const int16_t* __restrict w, Gain gain, int from, int to,
               int16_t* __restrict value) {
    for (int i = from; i < to; ++i) value[i] = gained<kChecked>(w[i], gain[i]);
}

// value[i] = the synthesized frame value times gain[i], for i in [from, to).
template <typename Gain>
void synthesize(const Voice& v, uint32_t n0, int from, int to, Gain gain, int16_t* value) {
    const bool fits = gain.fits(from, to);
    if (v.instrument == 2 || v.instrument == 3) {
        const StereoFrame* buffer = toneBuffer(v.note);
        const float drive = v.frequency;
        if (v.instrument == 2) {
            if (fits) toneFrames<false, false>(buffer, v.octave, 0, n0, from, to, gain, value);
            else toneFrames<true, false>(buffer, v.octave, 0, n0, from, to, gain, value);
        } else if (fits && factorFits(drive)) {
            toneFrames<false, true>(buffer, v.octave, drive, n0, from, to, gain, value);
        } else {
            toneFrames<true, true>(buffer, v.octave, drive, n0, from, to, gain, value);
        }
        return;
    }
    int16_t w[kMaxSegment];
    switch (v.instrument) {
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
        case 6: {
            // Its note's pitch through the attack, a glide to its frequency over the hold.
            const float start = glideStart(v), target = v.frequency;
            const int64_t first = int64_t{v.delay} - n0;
            const int glideFrom = std::max(from, clampFrame(first + v.attack, to));
            const int glideTo = std::max(glideFrom, clampFrame(first + v.attack + v.hold, to));
            const double startStep = phaseStep(start), targetStep = phaseStep(target);
            const float hold = static_cast<float>(v.hold);
            const int32_t glideBase = static_cast<int32_t>(n0 - (v.delay + v.attack));
            for (int i = from; i < glideFrom; ++i) {
                w[i] = static_cast<int16_t>(sineOfPhase(startStep * static_cast<int32_t>(n0 + i)));
            }
            for (int i = glideFrom; i < glideTo; ++i) {
                const float u = static_cast<float>(glideBase + i) / hold;
                const double step = phaseStep(start * (1 - u) + target * u);
                w[i] = static_cast<int16_t>(sineOfPhase(step * static_cast<int32_t>(n0 + i)));
            }
            for (int i = glideTo; i < to; ++i) {
                w[i] = static_cast<int16_t>(sineOfPhase(targetStep * static_cast<int32_t>(n0 + i)));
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
    if (fits) applyGain<false>(w, gain, from, to, value);
    else applyGain<true>(w, gain, from, to, value);
}

// How a voice's frames reach the echo send: most voices send all of themselves (1.0) or
// nothing, which need no product; other sends are scaled, with the range check only when
// the send is too large for a 16-bit product to fit.
enum EchoKind { kNoEcho, kFullEcho, kScaledEcho, kCheckedEcho };
template <typename Body>
void withEcho(float echo, Body&& body) {
    if (echo == 1.0f) body(std::integral_constant<int, kFullEcho>{});
    else if (echo == 0.0f) body(std::integral_constant<int, kNoEcho>{});
    else if (factorFits(echo)) body(std::integral_constant<int, kScaledEcho>{});
    else body(std::integral_constant<int, kCheckedEcho>{});
}
template <int kEcho>
int16_t echoOf(int16_t x, float echo) {
    if constexpr (kEcho == kFullEcho) return x;
    else if constexpr (kEcho == kNoEcho) return 0;
    else return scaled<kEcho == kCheckedEcho>(x * echo);
}

template <int kEcho>
void addCentredMono(const int16_t* __restrict value, int from, int to, float echo,
                    MixBus& __restrict bus) {
    for (int i = from; i < to; ++i) {
        bus.dryCentre[i] = wrapAdd(bus.dryCentre[i], value[i]);
        if constexpr (kEcho != kNoEcho) {
            bus.sendCentre[i] = wrapAdd(bus.sendCentre[i], echoOf<kEcho>(value[i], echo));
        }
    }
}
void mixCentredMono(const int16_t* value, int from, int to, float echo, MixBus& bus) {
    withEcho(echo, [&](auto kind) { addCentredMono<kind()>(value, from, to, echo, bus); });
}

// A centred stereo voice: its frames as they are.
template <int kEcho>
void addCentred(const int16_t* __restrict left, const int16_t* __restrict right, int from,
                int to, float echo, MixBus& __restrict bus) {
    for (int i = from; i < to; ++i) {
        const int16_t l = left[i], r = right[i];
        bus.dryLeft[i] = wrapAdd(bus.dryLeft[i], l);
        bus.dryRight[i] = wrapAdd(bus.dryRight[i], r);
        if constexpr (kEcho != kNoEcho) {
            bus.sendLeft[i] = wrapAdd(bus.sendLeft[i], echoOf<kEcho>(l, echo));
            bus.sendRight[i] = wrapAdd(bus.sendRight[i], echoOf<kEcho>(r, echo));
        }
    }
}
void mixCentred(const int16_t* left, const int16_t* right, int from, int to, float echo,
                MixBus& bus) {
    withEcho(echo, [&](auto kind) { addCentred<kind()>(left, right, from, to, echo, bus); });
}

// Frames [from, to) of one pan block, frame i lying offset + i - first frames into it. A
// finite pan is clamped to [-1, 1], so its channel factors fit; a NaN one needs the check.
template <int kEcho, bool kChecked>
void addPanned(const int16_t* __restrict left, const int16_t* __restrict right, int from,
               int to, int first, int32_t offset, float panFrom, float panTo, float echo,
               MixBus& __restrict bus) {
    for (int i = from; i < to; ++i) {
        const float t = static_cast<float>(offset + (i - first)) / static_cast<float>(kPanBlock);
        float p = (1 - t) * panFrom + t * panTo;
        p = p < -1 ? -1 : p;
        p = p > 1 ? 1 : p;
        const int16_t l = scaled<kChecked>(left[i] * ((1 - p) * 0.75f + 0.25f));
        const int16_t r = scaled<kChecked>(right[i] * ((1 + p) * 0.75f + 0.25f));
        bus.dryLeft[i] = wrapAdd(bus.dryLeft[i], l);
        bus.dryRight[i] = wrapAdd(bus.dryRight[i], r);
        if constexpr (kEcho != kNoEcho) {
            bus.sendLeft[i] = wrapAdd(bus.sendLeft[i], echoOf<kEcho>(l, echo));
            bus.sendRight[i] = wrapAdd(bus.sendRight[i], echoOf<kEcho>(r, echo));
        }
    }
}
void mixPanned(const int16_t* left, const int16_t* right, int from, int to, int first,
               int32_t offset, float panFrom, float panTo, float echo, MixBus& bus) {
    const bool finite = std::isfinite(panFrom) && std::isfinite(panTo);
    withEcho(echo, [&](auto kind) {
        if (finite) addPanned<kind(), false>(left, right, from, to, first, offset, panFrom, panTo, echo, bus);
        else addPanned<kind(), true>(left, right, from, to, first, offset, panFrom, panTo, echo, bus);
    });
}

// A sample's frames times the gain.
template <bool kChecked, typename Gain>
void scaleSample(const StereoFrame* __restrict first, int from, int to, Gain gain,
                 int16_t* __restrict left, int16_t* __restrict right) {
    for (int i = from; i < to; ++i) {
        left[i] = scaled<kChecked>(first[i - from].left * gain[i]);
        right[i] = scaled<kChecked>(first[i - from].right * gain[i]);
    }
}

}  // namespace

void MixBus::clear(int frames) {
    for (int16_t* a : {dryLeft, dryRight, dryCentre, sendLeft, sendRight, sendCentre}) {
        std::fill(a, a + frames, int16_t{0});
    }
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

namespace {

VOICE_BLOCK_CLONES
bool renderVoiceBlock(Voice& v, const ListenerTrack& track, int frames, MixBus& bus) {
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

    // Distance gain times volume: the same for every frame unless the listener moves and
    // the voice is positional.
    const bool steady = v.nonPositional || track.still;
    const float steadyGain =
        voiceDistanceGainFrom(v, v.nonPositional ? Vec3{} : track.view[0].position) * v.volume;
    float gain[kMaxSegment];
    auto frameGains = [&] {
        if (steady) {
            std::fill(gain + from, gain + to, steadyGain);
        } else {
            for (int i = from; i < to; ++i) {
                gain[i] = voiceDistanceGainFrom(v, track.view[i].position) * v.volume;
            }
        }
        return FrameGains{gain};
    };

    int16_t left[kMaxSegment], right[kMaxSegment];
    const int16_t* rightChannel = left;
    if (sample) {
        // Samples play whole from their first frame, without an envelope.
        if (from < to) {
            // Frame i plays data[n0 + i - delay], and from is at least delay - n0.
            const StereoFrame* first = s->data + (int64_t{n0} + from - v.delay);
            auto scale = [&](auto g) {
                if (g.fits(from, to)) scaleSample<false>(first, from, to, g, left, right);
                else scaleSample<true>(first, from, to, g, left, right);
            };
            if (steady) scale(ConstantGain{steadyGain});
            else scale(frameGains());
        }
        rightChannel = right;
    } else {
        const int64_t holdStart = int64_t{v.delay} + v.attack - n0;
        const int64_t holdEnd = holdStart + v.hold;
        if (steady && from >= holdStart && to <= holdEnd) {
            synthesize(v, n0, from, to, ConstantGain{steadyGain}, left);  // the envelope is 1
        } else {
            const FrameGains g = frameGains();
            applyEnvelope(v, n0, from, to, gain);
            synthesize(v, n0, from, to, g, left);
        }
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

}  // namespace

bool mixVoiceFrame(Voice& v, const ListenerTrack& track, int i, MixBus& bus) {
    return mixOneFrame(v, track, i, bus);
}

bool mixVoiceBlock(Voice& v, const ListenerTrack& track, int frames, MixBus& bus) {
    if (frames <= 0) return false;
    return renderVoiceBlock(v, track, frames, bus);
}
