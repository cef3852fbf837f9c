// Ogg Vorbis files of a stereo 44100 Hz sound, with a fixed stream serial so that the same
// sound always gives the same bytes.
#pragma once
#include "tools/assetgen/asset.h"
#include "tools/assetgen/dsp.h"

namespace assetgen {

// channels 1 writes a one-channel file of the sound's left channel.
Bytes encodeOggVorbis(const Sound& sound, float quality = 0.5f, int channels = 2);

// Encodes, then decodes the result and, if the codec's ringing pushed the decoded peak
// above maxPeak (full scale 1), scales the sound down and encodes it again.
Bytes encodeOggVorbisWithin(Sound sound, double maxPeak, int channels = 2);

}  // namespace assetgen
