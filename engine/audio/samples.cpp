#include "engine/audio/samples.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/audio/audio_lock.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/ogg_check.h"
#include "engine/audio/wav.h"
#include "engine/core/paths.h"
#include "engine/core/profile.h"

std::vector<Sample> sampleBank;

namespace {
// Ten minutes: a file claiming more is cut there rather than exhausting memory.
constexpr size_t kMaxSampleFrames = static_cast<size_t>(kOutputRate) * 600;
// Far above any ten-minute Ogg file.
constexpr std::streamoff kMaxFileBytes = 64 << 20;
// Vorbis blocks are at most 8192 samples, so one decoded packet yields at most 4096 frames.
constexpr int kPacketFrames = 8192;
// The decoder works in memory we give it, so a file cannot make it allocate without bound
// (or free what it never allocated); a file that needs more is tried with a larger arena.
constexpr int kFirstArena = 1 << 20, kLargestArena = 32 << 20;

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxFileBytes) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return {};
    return bytes;
}
}  // namespace

Sample decodeSampleFile(const std::string& path) {
    const std::string bytes = readWholeFile(path);
    const size_t usable = checkedOggLength(bytes);
    if (usable == 0) return {};
    std::vector<char> arena;
    stb_vorbis* decoder = nullptr;
    for (int size = kFirstArena; !decoder && size <= kLargestArena; size *= 2) {
        arena.assign(static_cast<size_t>(size), 0);
        const stb_vorbis_alloc alloc{arena.data(), size};
        int error = 0;
        decoder = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<int>(usable), &error, &alloc);
        if (!decoder && error != VORBIS_outofmem) return {};
    }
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

int32_t firstSampleId() { return profile.settings.audio.firstSampleId; }

const char* sampleName(int32_t id) {
    const auto& names = profile.settings.audio.sampleNames;
    const int32_t index = id - firstSampleId();
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return "";
    return names[static_cast<size_t>(index)].c_str();
}

Sample loadSample(const std::string& name) {
    if (profile.hooks.loadSample) return profile.hooks.loadSample(name);
    if (profile.settings.audio.sampleFiles == SampleFiles::Wav) {
        return loadWavFile(assetPath("dat/samples/" + name + ".wav"));
    }
    return decodeSampleFile(assetPath("dat/samples/" + name + ".ogg"));
}

void freeSample(Sample& s) {
    delete[] s.data;
    s = {};
}

const Sample* bankSample(int32_t id) {
    const int32_t index = id - firstSampleId();
    if (index < 0 || static_cast<size_t>(index) >= sampleBank.size()) return nullptr;
    return &sampleBank[index];
}

void useSamples(IdList ids) {
    const AudioSettings& audio = profile.settings.audio;
    if (!audio.enabled || audio.preloadSamples) return;
    // Only the main thread changes the bank, so it may read it without the lock.
    const int32_t first = firstSampleId();
    const int32_t count = static_cast<int32_t>(sampleBank.size());
    std::vector<bool> candidate(count, false);
    for (int32_t i = 0; i < count; ++i) candidate[i] = sampleBank[i].frames > 0;

    for (const int32_t id : ids) {
        const int32_t index = id - first;
        if (index < 0 || index >= count) continue;
        candidate[index] = false;
        if (sampleBank[index].frames > 0) continue;
        // Decoding touches nothing the callback reads; only the store needs the lock.
        Sample loaded = loadSample(sampleName(id));
        AudioLock lock;
        sampleBank[index] = loaded;
    }

    // One hold for the check and the free, so no voice can start on a sample in between.
    AudioLock lock;
    auto keep = [&](const Voice& v) {
        if (!v.active || !isSampleInstrument(v.instrument)) return;
        const int32_t index = v.instrument - first;
        if (index >= 0 && index < count) candidate[index] = false;
    };
    for (const Voice& v : voices) keep(v);
    for (const Voice& v : overflowVoices) keep(v);
    for (int32_t i = 0; i < count; ++i) {
        if (candidate[i]) freeSample(sampleBank[i]);
    }
}

void preloadSampleTable() {
    const int32_t count = static_cast<int32_t>(sampleBank.size());
    for (int32_t index = 0; index < count; ++index) {
        // Decoding touches nothing the callback reads; only the store needs the lock.
        Sample loaded = loadSample(sampleName(firstSampleId() + index));
        AudioLock lock;
        freeSample(sampleBank[index]);
        sampleBank[index] = loaded;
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
