#include "engine/audio/mixer_local.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/audio_lock.h"
#include "engine/audio/listener.h"
#include "engine/audio/samples.h"
#include "engine/audio/scales.h"
#include "engine/audio/title_music.h"
#include "engine/audio/tone_buffers.h"
#include "engine/audio/voice_block.h"
#include "engine/core/globals.h"
#include "engine/core/profile.h"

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

// Scratch of one segment; only the mixer touches it, under the audio lock.
ListenerTrack track;
MixBus bus;

void musicBeat(int32_t beat) {
    if (appMode.load() == kStateMode) {
        if (profile.hooks.stateMusicBeat) profile.hooks.stateMusicBeat(beat);
    } else if (profile.hooks.idleMusicBeat) {
        profile.hooks.idleMusicBeat(beat);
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
void mixOut(StereoFrame* out, int frames) {
    const bool line = delayLine.size() >= 2;
    for (int i = 0; i < frames; ++i) {
        const StereoFrame o = line ? addFrames(bus.dry(i), delayTaps<kChecked>(bus.send(i))) : bus.dry(i);
        if (++scopeIndex >= kScopeLength) scopeIndex = 0;
        scopeRing[scopeIndex] = o;
        out[i] = o;
    }
}

// Frames of one segment: no beat falls inside it, so no voice starts within it.
void mixSegment(StereoFrame* out, int frames) {
    bus.clear(frames);
    advanceListener(track, frames);

    for (Voice& v : voices) {
        if (v.active && mixVoiceBlock(v, track, frames, bus)) v.active = false;
    }
    for (auto it = overflowVoices.begin(); it != overflowVoices.end();) {
        if (mixVoiceBlock(*it, track, frames, bus)) it = overflowVoices.erase(it);
        else ++it;
    }

    bool levelsFit = true;
    for (float level : mixLevels.level) levelsFit &= level >= -65535.0f && level <= 65535.0f;
    if (levelsFit) mixOut<false>(out, frames);
    else mixOut<true>(out, frames);
    musicClock.fetch_add(static_cast<uint32_t>(frames));
}

}  // namespace

void mixFrames(StereoFrame* out, int frames) {
    AudioLock lock;
    const uint32_t beatLength = std::max<uint32_t>(1, profile.settings.audio.musicBeatLength);
    int done = 0;
    while (done < frames) {
        uint32_t clock = musicClock.load();
        if (clock % beatLength == 0) {
            // The hook runs before the voices of this frame: a note it starts sounds now.
            musicBeat(static_cast<int32_t>(clock / beatLength));
            clock = musicClock.load();
        }
        const uint32_t toBeat = beatLength - clock % beatLength;
        const int n = static_cast<int>(std::min<uint32_t>(
            {static_cast<uint32_t>(frames - done), static_cast<uint32_t>(kMaxSegment), toBeat}));
        mixSegment(out + done, n);
        done += n;
    }
}

void easeMixLevels() {
    AudioLock lock;
    if (!mixTarget || !profile.settings.audio.easeMix) return;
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

namespace audio_internal {

void prepareAudioState() {
    AudioLock lock;
    running = false;
    musicClock = 0;
    buildNoteFrequencies();
    voices.assign(static_cast<size_t>(std::max(0, profile.settings.audio.voiceSlots)), Voice{});
    overflowVoices.clear();
    resetListener();
    resetSampleBank(static_cast<int32_t>(profile.settings.sampleNames.size()));
    buildToneBuffers();
    delayLine.assign(static_cast<size_t>(std::max(0, profile.settings.audio.delayLineLength)), StereoFrame{});
    forwardTap = doubleTap = reverseTap = 0;
    std::copy(profile.settings.audio.startMixLevels.begin(), profile.settings.audio.startMixLevels.end(),
              mixLevels.level);
    mixTarget = nullptr;
    std::fill(scopeRing, scopeRing + kScopeLength, StereoFrame{});
    scopeIndex = 0;
    resetScales();
}

void setRunning(bool on) {
    AudioLock lock;
    running = on;
}

void releaseAudioState() {
    AudioLock lock;
    running = false;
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
