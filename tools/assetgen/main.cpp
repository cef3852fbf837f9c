// assetgen OUTPUT_DIR SET: makes every asset of SET under OUTPUT_DIR (e.g. OUTPUT_DIR/dat/...).
// The output depends on nothing but the set: the same bytes on every run.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/asset_sets.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

void usage() {
    std::fprintf(stderr, "usage: assetgen OUTPUT_DIR SET\nsets:\n");
    for (const AssetSet& s : assetSets()) std::fprintf(stderr, "  %-10s %s\n", s.name.c_str(), s.description.c_str());
}

// Writes through a temporary name so a reader never sees half a file.
void writeFile(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        usage();
        return 2;
    }
    const fs::path outDir = argv[1];
    const AssetSet* set = findAssetSet(argv[2]);
    if (!set) {
        std::fprintf(stderr, "assetgen: no asset set named '%s'\n", argv[2]);
        usage();
        return 2;
    }
    const AssetList assets = collect(*set);

    // Assets are independent of one another, so they are made in parallel.
    std::atomic<size_t> next{0};
    std::mutex errorLock;
    std::vector<std::string> errors;
    auto worker = [&] {
        for (size_t i; (i = next++) < assets.size();) {
            try {
                if (assets[i].keepExisting && fs::exists(outDir / assets[i].path)) continue;
                writeFile(outDir / assets[i].path, assets[i].make());
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorLock);
                errors.push_back(assets[i].path + ": " + e.what());
            }
        }
    };
    unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();

    for (const std::string& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    return errors.empty() ? 0 : 1;
}
