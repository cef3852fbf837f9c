#include "engine/audio/samples.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis_fixed.h"

#include <sys/mman.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/audio_lock.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/ogg_check.h"
#include "engine/audio/wav.h"
#include "engine/base/file_read.h"
#include "engine/base/paths.h"
#include "engine/audio/audio_profile.h"

std::vector<Sample> sampleBank;

namespace {
// Far above any Ogg file of the longest sample a program may have.
constexpr size_t kMaxFileBytes = 16 << 20;
// Vorbis blocks are at most 8192 samples, so one decoded packet yields at most 4096 frames.
constexpr int kPacketFrames = 8192;
// The decoder works in memory we give it, so a file cannot make it allocate without bound
// (or free what it never allocated). Ordinary files need under 1 MiB (six channels at the
// highest quality); a file that needs more than this is refused, not tried again larger.
// The work area is mapped fresh for each file: it starts zeroed, as a damaged file may read
// what it never wrote, and only the pages the decoder uses are ever touched.
constexpr int kDecoderArena = 4 << 20;

struct DecoderArena {
    void* bytes = mmap(nullptr, kDecoderArena, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ~DecoderArena() {
        if (bytes != MAP_FAILED) munmap(bytes, kDecoderArena);
    }
};

std::string readWholeFile(const std::string& path) {
    FileRead file = readRegularFile(path, kMaxFileBytes);
    return file.ok ? std::move(file.bytes) : std::string();
}

std::string sampleFileBase(const std::string& name) { return assetPath("dat/samples/" + name); }

// A table of files decoded by helper threads, handed to the calling thread in table order.
// Helpers run at most `window` files ahead of the one it waits for, so what is decoded but
// not yet taken stays small whatever the table holds; each decodes with the budget left
// when it starts as its limit (never below the limit the file will be held to).
class SideBySideDecoder {
public:
    SideBySideDecoder(std::vector<std::string> paths, uint32_t maxFrames, uint64_t budget, unsigned helpers)
        : paths_(std::move(paths)), decoded_(paths_.size()), ready_(paths_.size(), false),
          maxFrames_(maxFrames), budget_(budget), window_(2 * helpers) {
        try {
            for (unsigned t = 0; t < helpers && t < paths_.size(); ++t) threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked: those that run share the files.
        }
    }
    ~SideBySideDecoder() {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& t : threads_) t.join();
        for (Sample& s : decoded_) freeSample(s);
    }
    SideBySideDecoder(const SideBySideDecoder&) = delete;
    SideBySideDecoder& operator=(const SideBySideDecoder&) = delete;

    // False when no helper could start: the caller decodes one by one.
    bool running() const { return !threads_.empty(); }
    size_t size() const { return paths_.size(); }

    // File `index`, the next in table order, once decoded. `budgetLeft`, what the table
    // may hold from this file on, is the most later files are decoded to.
    Sample take(size_t index, uint64_t budgetLeft) {
        std::unique_lock<std::mutex> hold(mutex_);
        changed_.wait(hold, [&] { return ready_[index]; });
        Sample s = decoded_[index];
        decoded_[index] = {};
        taken_ = index + 1;
        budget_ = budgetLeft;
        changed_.notify_all();
        return s;
    }

private:
    void work() {
        for (;;) {
            size_t index;
            uint32_t limit;
            {
                std::unique_lock<std::mutex> hold(mutex_);
                changed_.wait(hold, [&] { return stopping_ || next_ >= paths_.size() || next_ < taken_ + window_; });
                if (stopping_ || next_ >= paths_.size()) return;
                index = next_++;
                limit = static_cast<uint32_t>(std::min<uint64_t>(maxFrames_, budget_));
            }
            Sample s = decodeSampleFile(paths_[index], limit);
            std::lock_guard<std::mutex> hold(mutex_);
            decoded_[index] = s;
            ready_[index] = true;
            changed_.notify_all();
        }
    }

    const std::vector<std::string> paths_;
    std::vector<Sample> decoded_;
    std::vector<bool> ready_;
    const uint32_t maxFrames_;
    uint64_t budget_;
    const size_t window_;
    size_t next_ = 0, taken_ = 0;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;
};

// Ogg files decode apart from one another, so a table of them is decoded across the cores,
// each file then held to the limit it would have had one by one. WAV files and a program's
// own loader go one by one: the WAV loader says what it refuses, and by how much, in
// table order.
bool tableDecodesSideBySide(unsigned workers) {
    return workers > 1 && audioSettings.sampleFiles == SampleFiles::Ogg && !audioHooks.loadSample;
}

// The profile's table under decoding by `workers` threads; null when none could start.
std::unique_ptr<SideBySideDecoder> startDecodingTable(unsigned workers) {
    const AudioSettings& audio = audioSettings;
    std::vector<std::string> paths;
    for (const std::string& name : audio.sampleNames) paths.push_back(sampleFileBase(name) + ".ogg");
    auto decoder = std::make_unique<SideBySideDecoder>(std::move(paths), audio.maxSampleFrames, audio.sampleSetFrames, workers);
    if (!decoder->running()) decoder.reset();
    return decoder;
}

// Started by startPreloadingSampleTable, taken by preloadSampleTable.
std::unique_ptr<SideBySideDecoder> startedPreload;
}  // namespace

Sample decodeSampleBytes(const std::string& bytes, uint32_t maxFrames) {
    const size_t usable = checkedOggLength(bytes);
    if (usable == 0 || maxFrames == 0) return {};
    DecoderArena arena;
    if (arena.bytes == MAP_FAILED) return {};
    const stb_vorbis_alloc alloc{static_cast<char*>(arena.bytes), kDecoderArena};
    int error = 0;
    stb_vorbis* decoder = stb_vorbis_open_memory(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(usable), &error, &alloc);
    if (!decoder) return {};
    const int channels = stb_vorbis_get_info(decoder).channels;
    std::vector<StereoFrame> frames;
    bool tooLong = false;
    if (channels >= 1) {
        std::vector<short> packet(static_cast<size_t>(channels) * kPacketFrames);
        const int second = channels >= 2 ? 1 : 0;
        while (!tooLong) {
            int n = stb_vorbis_get_frame_short_interleaved(decoder, channels, packet.data(),
                                                           static_cast<int>(packet.size()));
            if (n <= 0) break;
            n = std::min(n, kPacketFrames);
            // Decoding stops at the first frame past the limit: a long file costs no more.
            if (frames.size() + static_cast<size_t>(n) > maxFrames) tooLong = true;
            n = static_cast<int>(std::min<size_t>(n, maxFrames - frames.size()));
            for (int i = 0; i < n; ++i) {
                const short* f = &packet[static_cast<size_t>(i) * channels];
                frames.push_back({f[0], f[second]});
            }
        }
    }
    stb_vorbis_close(decoder);
    if (frames.empty() || tooLong) return {};
    Sample s;
    s.frames = static_cast<uint32_t>(frames.size());
    s.data = new StereoFrame[frames.size()];
    std::copy(frames.begin(), frames.end(), s.data);
    return s;
}

Sample decodeSampleFile(const std::string& path, uint32_t maxFrames) {
    return decodeSampleBytes(readWholeFile(path), maxFrames);
}

Sample decodeSampleFile(const std::string& path) {
    return decodeSampleFile(path, audioSettings.maxSampleFrames);
}

int32_t firstSampleId() { return audioSettings.firstSampleId; }

const char* sampleName(int32_t id) {
    const auto& names = audioSettings.sampleNames;
    const int32_t index = id - firstSampleId();
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return "";
    return names[static_cast<size_t>(index)].c_str();
}

Sample loadSample(const std::string& name, uint32_t maxFrames) {
    if (audioHooks.loadSample) {
        // The program's own loader cannot be told the limit: it is held to it once done.
        Sample s = audioHooks.loadSample(name);
        if (s.frames > maxFrames) freeSample(s);
        return s;
    }
    const std::string file = sampleFileBase(name);
    if (audioSettings.sampleFiles == SampleFiles::Wav) return loadWavFile(file + ".wav", maxFrames);
    return decodeSampleFile(file + ".ogg", maxFrames);
}

Sample loadSample(const std::string& name) {
    return loadSample(name, audioSettings.maxSampleFrames);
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
    const AudioSettings& audio = audioSettings;
    if (!audio.enabled || audio.preloadSamples) return;
    // Only the main thread changes the bank, so it may read it without the lock.
    const int32_t first = firstSampleId();
    const int32_t count = static_cast<int32_t>(sampleBank.size());
    std::vector<bool> candidate(count, false);
    for (int32_t i = 0; i < count; ++i) candidate[i] = sampleBank[i].frames > 0;

    // The listed samples together stay within the set's budget: what is loaded already
    // counts first, and a sample that would go beyond it is refused (and tried again by a
    // later list, once others have been freed).
    uint64_t budget = audio.sampleSetFrames;
    std::vector<bool> listed(count, false);
    for (const int32_t id : ids) {
        const int32_t index = id - first;
        if (index < 0 || index >= count || listed[index]) continue;
        listed[index] = true;
        budget -= std::min<uint64_t>(budget, sampleBank[index].frames);
    }

    for (const int32_t id : ids) {
        const int32_t index = id - first;
        if (index < 0 || index >= count) continue;
        candidate[index] = false;
        if (sampleBank[index].frames > 0) continue;
        // Decoding touches nothing the callback reads; only the store needs the lock.
        const uint32_t limit = static_cast<uint32_t>(std::min<uint64_t>(audio.maxSampleFrames, budget));
        Sample loaded = loadSample(sampleName(id), limit);
        budget -= loaded.frames;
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

void startPreloadingSampleTable() {
    const AudioSettings& audio = audioSettings;
    const unsigned workers = std::thread::hardware_concurrency();
    if (!audio.enabled || !audio.preloadSamples || !tableDecodesSideBySide(workers)) return;
    startedPreload = startDecodingTable(workers);
}

void preloadSampleTable() { preloadSampleTable(std::thread::hardware_concurrency()); }

void preloadSampleTable(unsigned workers) {
    const AudioSettings& audio = audioSettings;
    const int32_t count = static_cast<int32_t>(sampleBank.size());
    std::unique_ptr<SideBySideDecoder> helpers = std::move(startedPreload);
    if (!helpers && tableDecodesSideBySide(workers)) helpers = startDecodingTable(workers);
    // The decoders read the profile's names; a bank of another size is read one by one.
    if (helpers && helpers->size() != sampleBank.size()) helpers.reset();
    // The whole table is the set: it stays within the budget as useSamples's lists do.
    uint64_t budget = audio.sampleSetFrames;
    for (int32_t index = 0; index < count; ++index) {
        // Decoding touches nothing the callback reads; only the store needs the lock.
        const uint32_t limit = static_cast<uint32_t>(std::min<uint64_t>(audio.maxSampleFrames, budget));
        Sample loaded;
        if (helpers) {
            loaded = helpers->take(static_cast<size_t>(index), budget);
            if (loaded.frames > limit) freeSample(loaded);
        } else {
            loaded = loadSample(sampleName(firstSampleId() + index), limit);
        }
        budget -= loaded.frames;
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
