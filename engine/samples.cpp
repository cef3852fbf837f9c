#include "samples.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <vector>

#include "audio_lock.h"
#include "mixer.h"
#include "paths.h"
#include "profile.h"

std::vector<Sample> sampleBank;

namespace {
// Ten minutes: a file claiming more is cut there rather than exhausting memory.
constexpr size_t kMaxSampleFrames = static_cast<size_t>(kOutputRate) * 600;
// Vorbis blocks are at most 8192 samples, so one decoded packet yields at most 4096 frames.
constexpr int kPacketFrames = 8192;
}  // namespace

Sample decodeSampleFile(const std::string& path) {
    int error = 0;
    stb_vorbis* decoder = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (!decoder) return {};
    const int channels = stb_vorbis_get_info(decoder).channels;
    std::vector<StereoFrame> frames;
    if (channels >= 1) {
        std::vector<short> packet(static_cast<size_t>(channels) * kPacketFrames);
        while (frames.size() < kMaxSampleFrames) {
            int n = stb_vorbis_get_frame_short_interleaved(decoder, channels, packet.data(),
                                                           static_cast<int>(packet.size()));
            if (n <= 0) break;
            n = std::min(n, kPacketFrames);
            n = static_cast<int>(std::min<size_t>(n, kMaxSampleFrames - frames.size()));
            const int second = channels >= 2 ? 1 : 0;
            for (int i = 0; i < n; ++i) {
                const short* f = &packet[static_cast<size_t>(i) * channels];
                frames.push_back({f[0], f[second]});
            }
        }
    }
    stb_vorbis_close(decoder);
    if (frames.empty()) return {};
    Sample s;
    s.frames = static_cast<uint32_t>(frames.size());
    s.data = new StereoFrame[frames.size()];
    std::copy(frames.begin(), frames.end(), s.data);
    return s;
}

Sample loadSample(const std::string& name) {
    if (profile.audio.loadSample) return profile.audio.loadSample(name);
    return decodeSampleFile(assetPath("dat/samples/" + name + ".ogg"));
}

void freeSample(Sample& s) {
    delete[] s.data;
    s = {};
}

const Sample* bankSample(int32_t id) {
    const int32_t index = id - kFirstSampleId;
    if (index < 0 || static_cast<size_t>(index) >= sampleBank.size()) return nullptr;
    return &sampleBank[index];
}

void useSamples(const int32_t* ids) {
    // Only the main thread changes the bank, so it may read it without the lock.
    const int32_t count = static_cast<int32_t>(sampleBank.size());
    std::vector<bool> candidate(count, false);
    for (int32_t i = 0; i < count; ++i) candidate[i] = sampleBank[i].frames > 0;

    for (const int32_t* id = ids; id && *id != kSampleListEnd; ++id) {
        const int32_t index = *id - kFirstSampleId;
        if (index < 0 || index >= count) continue;
        candidate[index] = false;
        if (sampleBank[index].frames > 0) continue;
        // Decoding touches nothing the callback reads; only the store needs the lock.
        Sample loaded = loadSample(sampleName(*id));
        AudioLock lock;
        sampleBank[index] = loaded;
    }

    // One hold for the check and the free, so no voice can start on a sample in between.
    AudioLock lock;
    auto keep = [&](const Voice& v) {
        if (!v.active || !isSampleInstrument(v.instrument)) return;
        const int32_t index = v.instrument - kFirstSampleId;
        if (index < count) candidate[index] = false;
    };
    for (const Voice& v : voices) keep(v);
    for (const Voice& v : overflowVoices) keep(v);
    for (int32_t i = 0; i < count; ++i) {
        if (candidate[i]) freeSample(sampleBank[i]);
    }
}

void resetSampleBank(int32_t count) {
    AudioLock lock;
    freeSampleBank();
    sampleBank.assign(count, Sample{});
}

void freeSampleBank() {
    AudioLock lock;
    for (Sample& s : sampleBank) freeSample(s);
    sampleBank.clear();
}
