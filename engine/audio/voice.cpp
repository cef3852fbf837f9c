/*
 * Starts voices and renders them one frame at a time. startVoice fills a Voice from its arguments
 * and maps the instrument through the profile. When quantise is set it pushes the delay onto the
 * music clock's grid, and for bank samples it swaps the envelope for a hold that lasts the
 * sample's length. renderVoiceFor then makes each frame: distance gain times volume, then either a
 * sample lookup or the envelope and instrument wave, then a pan interpolated between angles
 * sampled every kPanBlock frames. Each frame advances both time and renderedFrames.
 */
#include "engine/audio/voice.h"

#include <cmath>

#include "engine/audio/listener.h"
#include "engine/audio/mixer.h"
#include "engine/audio/samples.h"
#include "engine/audio/voice_block.h"
#include "engine/audio/waveforms.h"
#include "engine/base/math_util.h"
#include "engine/audio/audio_profile.h"

bool isSampleInstrument(int32_t instrument) {
    return instrument >= audioSettings.firstSampleId;
}

// The first mapping for the instrument wins, and a wrap of 0 means no remainder: shift 2 and wrap
// 4 send note 5 to firstSample + 3.
int32_t mappedInstrument(int32_t instrument, int32_t note) {
    for (const InstrumentMapping& m : audioSettings.instrumentMap) {
        if (m.instrument != instrument) continue;
        // Integer remainder keeps the dividend's sign, so a negative note reaches other
        // samples.
        int32_t k = note + m.noteShift;
        if (m.wrap != 0) k %= m.wrap;
        return m.firstSample + k;
    }
    return instrument;
}

void startVoice(Voice& v, int32_t instrument, bool quantise, float frequency, float volume,
                float echoSend, bool nonPositional, float x, float y, float z, uint32_t attack,
                uint32_t hold, uint32_t release, uint32_t delay, int8_t note, int8_t octave) {
    instrument = mappedInstrument(instrument, note);

    v.instrument = instrument;
    v.frequency = frequency;
    v.volume = volume;
    v.echoSend = echoSend;
    v.nonPositional = nonPositional;
    v.position = {x, y, z};
    v.attack = attack;
    v.hold = hold;
    v.release = release;
    v.delay = delay;
    v.note = note;
    v.octave = octave;
    v.time = 0;
    v.renderedFrames = 0;
    v.active = true;
    // Both ends start equal, and advancePan at frame 0 moves this value into panFrom, so the first
    // block starts from the pan at start.
    v.panFrom = v.panTo = voicePanAngle(v);

    const uint32_t step = quantiseFrames();
    if (quantise && step > 0) {
        const uint32_t clock = musicClock.load(std::memory_order_relaxed);
        // With step 100, clock 250 and delay 30, r is 80 and the delay grows to 50. That lands on
        // 300, grid point 3, so the volume drops to 0.75. A note already on a grid point keeps its
        // volume.
        const uint32_t r = (clock + v.delay) % step;
        if (r != 0) {
            v.delay += step - r;
            // Off-beat grid points sound softer than the ones on every fourth step.
            if (((clock + v.delay) / step) % 4 != 0) v.volume = volume * 0.75f;
        }
    }

    // A missing sample gets a hold of 0, so the voice is silent and ends right after its delay.
    if (isSampleInstrument(v.instrument)) {
        const Sample* s = bankSample(v.instrument);
        v.attack = 0;
        v.hold = s ? s->frames : 0;
        v.release = 0;
    }
}

// Each stage is tested only after the time of the earlier ones is subtracted, so a zero-length
// stage is skipped. With delay 10 and attack 20, time 20 gives 0.5.
float voiceEnvelope(const Voice& v) {
    const float t = v.time;
    const float d = static_cast<float>(v.delay);
    if (t < d) return 0;
    const float t1 = t - d;
    const float a = static_cast<float>(v.attack);
    if (t1 < a) return t1 / a;
    const float t2 = t1 - a;
    const float h = static_cast<float>(v.hold);
    if (t2 < h) return 1;
    const float t3 = t2 - h;
    const float r = static_cast<float>(v.release);
    if (t3 < r) return 1 - t3 / r;
    return 0;
}

float voiceDistanceGainFrom(const Voice& v, Vec3 listenerPosition) {
    if (v.nonPositional) return 1;
    const Vec3 d = v.position - listenerPosition;
    const float d2 = dot(d, d);
    // 625 is 25 squared, so the gain falls linearly to 0 at distance 25: distance 5 gives (25 - 5)
    // / 25 = 0.8.
    if (d2 > 625) return 0;
    return (25 - fastSqrt(d2)) / 25;
}

float voicePanAngleFrom(const Voice& v, const ListenerView& l) {
    if (v.nonPositional) return 0;
    const Vec3 d = v.position - l.position;
    // The ratio, not atan2: a source behind the listener pans like its mirror in front.
    const float ratio = dot(l.right, d) / dot(l.direction, d);
    // 0/0: neither in front nor to a side.
    if (std::isnan(ratio) && audioSettings.centreUnpannable) return 0;
    return std::atan(ratio);
}

float voiceDistanceGain(const Voice& v) { return voiceDistanceGainFrom(v, listener.position); }
float voicePanAngle(const Voice& v) { return voicePanAngleFrom(v, currentListenerView()); }

StereoFrame clipFrame(StereoFrame f) {
    auto clip = [](int16_t c) -> int16_t { return c < -8191 ? -8191 : c > 8191 ? 8191 : c; };
    return {clip(f.left), clip(f.right)};
}

StereoFrame panFrame(StereoFrame& f, float pan) {
    float p = pan;
    if (p < -1) p = -1;
    if (p > 1) p = 1;
    // Pan 0 gives both channels the factor 1. Pan 1 gives left 0.25 and right 1.75, so angles
    // beyond one radian pan fully to a side.
    f.left = truncWrap(f.left * ((1 - p) * 0.75f + 0.25f));
    f.right = truncWrap(f.right * ((1 + p) * 0.75f + 0.25f));
    return f;
}

void advancePan(Voice& v, uint32_t n, const ListenerView& l) {
    if (n % kPanBlock == 0) {
        v.panFrom = v.panTo;
        v.panTo = voicePanAngleFrom(v, l);
    }
}

float panAt(const Voice& v, uint32_t n) {
    // Halfway through a block, at n % 2048 = 1024, the pan is the mean of the two samples.
    const float t = static_cast<float>(n % kPanBlock) / kPanBlock;
    return (1 - t) * v.panFrom + t * v.panTo;
}

StereoFrame renderVoiceFor(Voice& v, const ListenerView& l) {
    StereoFrame out;
    float g = voiceDistanceGainFrom(v, l.position) * v.volume;
    const uint32_t n = v.renderedFrames;
    if (isSampleInstrument(v.instrument)) {
        const float d = static_cast<float>(v.delay);
        // Past the hold (the sample's length) or before the delay, the frame is left as out was
        // declared.
        if (v.time >= d && v.time - d < static_cast<float>(v.hold)) {
            const Sample* s = bankSample(v.instrument);
            const uint32_t index = static_cast<uint32_t>(v.time) - v.delay;
            if (s && s->data && index < s->frames) out = scaleFrame(s->data[index], g);
        }
    } else {
        g *= voiceEnvelope(v);
        if (g > 0) {
            if (v.instrument == 2) {
                out = scaleFrame(toneFrame(toneBuffer(v.note), v.octave, n), g);
            } else if (v.instrument == 3) {
                out = scaleFrame(drivenToneFrame(toneBuffer(v.note), v.octave, n, v.frequency), g);
            } else {
                const int16_t value = static_cast<int16_t>(computedWave(v, n, v.time));
                out = scaleFrame({value, value}, g);
            }
        }
    }
    // Pan advances on silent frames too, so its blocks stay aligned with renderedFrames.
    advancePan(v, n, l);
    panFrame(out, panAt(v, n));
    v.time += 1;
    v.renderedFrames += 1;
    return out;
}

StereoFrame renderVoice(Voice& v) { return renderVoiceFor(v, currentListenerView()); }
