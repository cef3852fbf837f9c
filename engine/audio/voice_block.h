// Local to the engine; games use engine/audio/audio.h.
// Rendering a voice over a run of frames at once. The mixer renders voice by voice over
// a segment of frames instead of frame by frame; the result is the same bits as calling
// renderVoice once per frame (the tests hold the two together).
#pragma once
#include <cstdint>

#include "engine/audio/listener.h"
#include "engine/audio/voice.h"

// Longest run of frames rendered in one go.
constexpr int kMaxSegment = 1024;

// The listener each frame of a segment is heard from.
struct ListenerTrack {
    int frames = 0;
    bool still = false;  // every frame has the listener of frame 0
    ListenerView view[kMaxSegment];
    const ListenerView& at(int i) const { return still ? view[0] : view[i]; }
};

// Fills the track from the current listener for frames frames, easing it toward
// sharedCamera after each frame as the mixer does; the listener globals end up at the
// state after the last frame.
void advanceListener(ListenerTrack& track, int frames);

// The dry sum and the echo send of a segment, a channel per array so the sums vectorise.
// Centred mono voices add into one centre array that both sides get at the end: the adds
// wrap, so the order of the sums does not change them.
struct MixBus {
    int16_t dryLeft[kMaxSegment], dryRight[kMaxSegment], dryCentre[kMaxSegment];
    int16_t sendLeft[kMaxSegment], sendRight[kMaxSegment], sendCentre[kMaxSegment];
    void clear(int frames);
    StereoFrame dry(int i) const {
        return {wrapAdd(dryLeft[i], dryCentre[i]), wrapAdd(dryRight[i], dryCentre[i])};
    }
    StereoFrame send(int i) const {
        return {wrapAdd(sendLeft[i], sendCentre[i]), wrapAdd(sendRight[i], sendCentre[i])};
    }
};

// Renders v for up to frames frames, adding its frames into the dry sum and its echo into
// the send. Returns true when the voice ended inside the run (its last frame included).
bool mixVoiceBlock(Voice& v, const ListenerTrack& track, int frames, MixBus& bus);

// Renders frame i of the segment alone, for voices the mixer takes frame by frame.
// Returns true when the voice ended with that frame.
bool mixVoiceFrame(Voice& v, const ListenerTrack& track, int i, MixBus& bus);
