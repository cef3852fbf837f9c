// WAV files of a stereo 44100 Hz sound: RIFF WAVE with 16-bit PCM, the format the older
// engine states read their samples in.
#pragma once
#include "tools/assetgen/asset.h"
#include "tools/assetgen/dsp.h"

namespace assetgen {

// Each channel rounded to 16 bits; values beyond full scale are clamped.
Bytes encodeWav16(const Sound& sound);

}  // namespace assetgen
