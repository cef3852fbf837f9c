// A scratch directory for test files, removed with everything in it.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempDir {
public:
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array; if it fails,
    // path falls back to /tmp.
    TempDir() {
        char pattern[] = "/tmp/enginetestXXXXXX";
        const char* made = mkdtemp(pattern);
        path = made ? made : "/tmp";
    }
    ~TempDir() {
        std::error_code ignored;
        // Skipping the /tmp fallback keeps a failed mkdtemp from wiping the shared directory;
        // errors are ignored so the destructor never throws.
        if (path != "/tmp") std::filesystem::remove_all(path, ignored);
    }
    // Copying is deleted so that only one object ever removes the directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& relative) const { return path + "/" + relative; }

    // Writes bytes to a file below the directory, making its parent directories.
    std::string write(const std::string& relative, const std::string& bytes) const {
        const std::string full = file(relative);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(full, std::ios::binary) << bytes;
        return full;
    }

    std::string path;
};

// Runs the scope in another working directory.
class WorkingDirectory {
public:
    // The old directory is saved before the change, so the destructor can restore it.
    explicit WorkingDirectory(const std::string& dir) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }

private:
    std::filesystem::path previous;
};

inline std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
