#include "engine/audio/mixer_local.h"

#include <algorithm>
#include <cstring>

#include "engine/base/audio_lock.h"
#include "engine/audio/listener.h"
#include "engine/audio/samples.h"
#include "engine/audio/scales.h"
#include "engine/audio/title_music.h"
#include "engine/audio/tone_buffers.h"
#include "engine/audio/voice_block.h"
#include "engine/audio/audio_profile.h"

const MixPreset menuMixPreset{{0.1f, 0.15f, 0.15f, 0.1f, 0.15f, 0.15f, 0.1f, 0.15f, 0.15f}};
const MixPreset* mixTarget = nullptr;
MixPreset mixLevels{};
StereoFrame scopeRing[kScopeLength];
int32_t scopeIndex = 0;
std::atomic<uint32_t> musicClock{0};

std::vector<Voice> voices;
std::list<Voice> overflowVoices;

std::vector<StereoFrame> delayLine;
int32_t forwardTap = 0, doubleTap = 0, reverseTap = 0;

namespace {

std::atomic<bool> running{false};
std::atomic<int32_t> tempo{0};
std::atomic<uint32_t> beatFrames{11025};
std::atomic<uint32_t> gridFrames{5512};
std::atomic<float> gain{1.0f};

// Scratch of one segment; only the mixer touches it, under the audio lock.
ListenerTrack track;
MixBus bus;

void musicBeat(int32_t beat) {
    if (stateMusicRuns.load()) {
        if (audioHooks.stateMusicBeat) audioHooks.stateMusicBeat(beat);
    } else if (audioHooks.idleMusicBeat) {
        audioHooks.idleMusicBeat(beat);
    } else {
        playTitleMusic(beat);
    }
}

// x times a level, without the range check when every level is small enough for the
// product of a 16-bit value to fit (always, in practice: the levels are at most 1).
template <bool kChecked>
StereoFrame scaledBy(StereoFrame x, float level) {
    if constexpr (kChecked) {
        return scaleFrame(x, level);
    } else {
        auto one = [level](int16_t c) {
            return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(c * level))));
        };
        return {one(x.left), one(x.right)};
    }
}

// The three taps of the effect delay line for one frame; returns what they add to the output.
template <bool kChecked>
StereoFrame delayTaps(StereoFrame sendIn) {
    const int32_t length = static_cast<int32_t>(delayLine.size());
    const float* m = mixLevels.level;
    StereoFrame* line = delayLine.data();
    const int32_t half = length / 2;

    const StereoFrame x = line[forwardTap];
    line[forwardTap] = addFrames(scaledBy<kChecked>(x, m[2]), scaledBy<kChecked>(sendIn, m[1]));
    if (++forwardTap >= length) forwardTap = 0;

    const StereoFrame y = line[doubleTap];
    const StereoFrame echo = addFrames(scaledBy<kChecked>(y, m[5]), scaledBy<kChecked>(sendIn, m[4]));
    StereoFrame& ahead = line[(doubleTap + half) % length];
    ahead = addFrames(ahead, echo);
    StereoFrame& ahead2 = line[(doubleTap + half + 1) % length];
    ahead2 = addFrames(ahead2, echo);
    doubleTap += 2;
    if (doubleTap >= length) doubleTap = 0;

    const StereoFrame z = line[reverseTap];
    line[reverseTap] =
        addFrames(z, addFrames(scaledBy<kChecked>(z, m[8]), scaledBy<kChecked>(sendIn, m[7])));
    if (--reverseTap < 0) reverseTap = length - 1;

    return addFrames(addFrames(scaledBy<kChecked>(x, m[0]), scaledBy<kChecked>(y, m[3])),
                     scaledBy<kChecked>(z, m[6]));
}

template <bool kChecked>
void mixOut(StereoFrame* out, int frames, float outGain) {
    const bool line = delayLine.size() >= 2;
    const bool gained = outGain != 1.0f;
    for (int i = 0; i < frames; ++i) {
        StereoFrame o = line ? addFrames(bus.dry(i), delayTaps<kChecked>(bus.send(i))) : bus.dry(i);
        if (gained) o = scaleFrame(o, outGain);
        if (++scopeIndex >= kScopeLength) scopeIndex = 0;
        scopeRing[scopeIndex] = o;
        out[i] = o;
    }
}

// Voices that run the voice-end hook: the profile's instruments from voiceEndHookFrom on.
bool runsEndHook(const Voice& v) {
    return audioHooks.voiceEnded && v.instrument >= audioSettings.voiceEndHookFrom;
}

// Frames from the current one to the last frame of the hooked voice that ends first,
// that one included, at most `frames`. The mixer cuts its stretch there, so each hook
// runs right after the frame its voice ended, as rendering frame by frame would.
int untilHookedEnd(int frames) {
    if (!audioHooks.voiceEnded) return frames;
    auto limit = [&frames](const Voice& v) {
        if (!v.active || !runsEndHook(v)) return;
        const uint32_t end = v.delay + v.attack + v.hold + v.release;
        const uint32_t n0 = v.renderedFrames;
        // A voice too long for its time to be an exact float ends by its float time: one
        // frame at a time finds that frame.
        const bool exact = n0 < (1u << 24) && end < (1u << 24) && v.time == static_cast<float>(n0);
        const uint32_t left = !exact ? 1 : end > n0 ? end - n0 : 1;
        if (left < static_cast<uint32_t>(frames)) frames = static_cast<int>(left);
    };
    for (const Voice& v : voices) limit(v);
    for (const Voice& v : overflowVoices) limit(v);
    return frames;
}

// The hooked voices that ended in the stretch just mixed, kept until their hooks ran.
std::vector<Voice*> endedFixed;
std::vector<std::list<Voice>::iterator> endedOverflow;

void runEndHooks() {
    auto ended = [](const Voice& v) {
        const uint32_t sounded = isSampleInstrument(v.instrument) ? v.hold : v.attack + v.hold + v.release;
        audioHooks.voiceEnded(EndedVoice{v.instrument, sounded});
    };
    for (Voice* v : endedFixed) {
        ended(*v);
        v->active = false;
    }
    for (auto it : endedOverflow) {
        ended(*it);
        overflowVoices.erase(it);
    }
    endedFixed.clear();
    endedOverflow.clear();
}

// A voice that ended with the frame just mixed: freed, or kept for its end hook.
void endFixedVoice(Voice& v) {
    if (runsEndHook(v)) endedFixed.push_back(&v);
    else v.active = false;
}
std::list<Voice>::iterator endOverflowVoice(std::list<Voice>::iterator it) {
    if (!runsEndHook(*it)) return overflowVoices.erase(it);
    endedOverflow.push_back(it);
    return std::next(it);
}

// The noise instrument draws from rng on every frame it sounds.
bool drawsNoise(const Voice& v) { return v.instrument == kInstrumentNoise; }

// Two noise voices rendered a block each would draw rng all of one's frames before the
// other's, not frame after frame, voice after voice: the output would lose its bits. With
// two or more in a segment the noise voices go frame by frame, together; the others, whose
// sums wrap in any order, still go a block at a time. A hooked voice ends on the
// segment's last frame at the latest (untilHookedEnd), so none is mixed past its end.
bool mixNoiseFrameByFrame(int frames) {
    int noisy = 0;
    for (const Voice& v : voices) noisy += v.active && drawsNoise(v);
    for (const Voice& v : overflowVoices) noisy += drawsNoise(v);
    if (noisy < 2) return false;
    for (int i = 0; i < frames; ++i) {
        for (Voice& v : voices) {
            if (v.active && drawsNoise(v) && mixVoiceFrame(v, track, i, bus)) endFixedVoice(v);
        }
        for (auto it = overflowVoices.begin(); it != overflowVoices.end();) {
            if (drawsNoise(*it) && mixVoiceFrame(*it, track, i, bus)) it = endOverflowVoice(it);
            else ++it;
        }
    }
    return true;
}

// Frames of one segment: no beat falls inside it, so no voice starts within it.
void mixSegment(StereoFrame* out, int frames) {
    bus.clear(frames);
    advanceListener(track, frames);

    const bool noiseDone = mixNoiseFrameByFrame(frames);
    auto byBlock = [noiseDone](const Voice& v) { return !(noiseDone && drawsNoise(v)); };
    for (Voice& v : voices) {
        if (v.active && byBlock(v) && mixVoiceBlock(v, track, frames, bus)) endFixedVoice(v);
    }
    for (auto it = overflowVoices.begin(); it != overflowVoices.end();) {
        if (byBlock(*it) && mixVoiceBlock(*it, track, frames, bus)) it = endOverflowVoice(it);
        else ++it;
    }

    bool levelsFit = true;
    for (float level : mixLevels.level) levelsFit &= level >= -65535.0f && level <= 65535.0f;
    const float outGain = gain.load(std::memory_order_relaxed);
    if (levelsFit) mixOut<false>(out, frames, outGain);
    else mixOut<true>(out, frames, outGain);
    musicClock.fetch_add(static_cast<uint32_t>(frames));
    // The stretch ended on the last frame of these voices; their hooks see the clock of
    // the next frame, where the notes they start begin.
    if (!endedFixed.empty() || !endedOverflow.empty()) runEndHooks();
}

}  // namespace

void mixFrames(StereoFrame* out, int frames) {
    AudioLock lock;
    int done = 0;
    while (done < frames) {
        // A music hook may change the tempo: the beat is read anew for every stretch.
        const uint32_t beatLength = std::max<uint32_t>(1, beatFrames.load());
        uint32_t clock = musicClock.load();
        if (clock % beatLength == 0) {
            // The hook runs before the voices of this frame: a note it starts sounds now.
            musicBeat(static_cast<int32_t>(clock / beatLength));
            clock = musicClock.load();
        }
        const uint32_t toBeat = beatLength - clock % beatLength;
        const int n = untilHookedEnd(static_cast<int>(std::min<uint32_t>(
            {static_cast<uint32_t>(frames - done), static_cast<uint32_t>(kMaxSegment), toBeat})));
        mixSegment(out + done, n);
        done += n;
    }
}

void easeMixLevels() {
    AudioLock lock;
    if (!mixTarget || !audioSettings.easeMix) return;
    for (int i = 0; i < 9; ++i) {
        mixLevels.level[i] += (mixTarget->level[i] - mixLevels.level[i]) * 0.02f;
    }
}

void setMixTarget(const MixPreset* preset) {
    AudioLock lock;
    mixTarget = preset;
}

void renderAudio(StereoFrame* out, int frames) {
    AudioLock lock;
    if (frames > 0) mixFrames(out, frames);
    easeMixLevels();
}

void playNote(const Note& n) {
    AudioLock lock;
    // Without a running mixer no voice would ever end: start none.
    if (!running.load()) return;
    auto slot = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.active; });
    Voice* v = nullptr;
    if (slot != voices.end()) {
        v = &*slot;
    } else {
        overflowVoices.emplace_back();
        v = &overflowVoices.back();
    }
    startVoice(*v, n.instrument, n.quantise, n.frequency, n.volume, n.echoSend, n.nonPositional,
               n.x, n.y, n.z, n.attack, n.hold, n.release, n.delay, n.note, n.octave);
}

bool audioRunning() { return running.load(); }

std::atomic<bool> stateMusicRuns{false};

uint32_t beatLength = 11025;

void resetBeatLength() { beatLength = audioSettings.tickBeatLength; }

void setTempo(int32_t bpm) {
    if (bpm <= 0) return;
    // Two frames at least, so half a beat is never a zero-length grid.
    const uint32_t beat = std::max<uint32_t>(2, 2646000u / static_cast<uint32_t>(bpm));
    AudioLock lock;
    tempo = bpm;
    beatFrames = beat;
    gridFrames = beat / 2;
    beatLength = beat;
}

int32_t currentTempo() { return tempo.load(); }
uint32_t musicBeatFrames() { return beatFrames.load(std::memory_order_relaxed); }
uint32_t quantiseFrames() { return gridFrames.load(std::memory_order_relaxed); }

void setOutputGain(float g) { gain.store(g, std::memory_order_relaxed); }
float outputGain() { return gain.load(std::memory_order_relaxed); }

namespace audio_internal {

void prepareAudioState() {
    AudioLock lock;
    const AudioSettings& audio = audioSettings;
    running = false;
    applyProfileTiming();
    resetScales();
    musicClock = 0;
    gain = 1.0f;
    buildNoteFrequencies();
    voices.assign(static_cast<size_t>(std::max(0, audio.voiceSlots)), Voice{});
    overflowVoices.clear();
    // Room for every slot, so the callback does not allocate while the slots suffice.
    endedFixed.clear();
    endedFixed.reserve(voices.size());
    endedOverflow.clear();
    resetListener();
    resetSampleBank(static_cast<int32_t>(audio.sampleNames.size()));
    buildToneBuffers();
    delayLine.assign(static_cast<size_t>(std::max(0, audio.delayLineLength)), StereoFrame{});
    forwardTap = doubleTap = reverseTap = 0;
    std::copy(audio.startMixLevels.begin(), audio.startMixLevels.end(), mixLevels.level);
    mixTarget = nullptr;
    std::fill(scopeRing, scopeRing + kScopeLength, StereoFrame{});
    scopeIndex = 0;
}

void applyProfileTiming() {
    const AudioSettings& audio = audioSettings;
    if (audio.tempo > 0) {
        setTempo(audio.tempo);
        return;
    }
    AudioLock lock;
    tempo = 0;
    beatFrames = std::max<uint32_t>(1, audio.musicBeatLength);
    gridFrames = audio.quantiseStep;
}

void setRunning(bool on) {
    AudioLock lock;
    running = on;
}

void releaseAudioState() {
    AudioLock lock;
    running = false;
    endedFixed.clear();
    endedOverflow.clear();
    overflowVoices.clear();
    voices.clear();
    freeSampleBank();
    freeToneBuffers();
    delayLine.clear();
    delayLine.shrink_to_fit();
}

}  // namespace audio_internal

void resetAudioState() {
    audio_internal::prepareAudioState();
    audio_internal::setRunning(true);
}
