#include "engine/base/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// A descriptor on a regular file of at most maxBytes (unless cutting is allowed), in
// blocking mode again for the reads; -1 with `problem` set otherwise. O_NONBLOCK makes
// the open of a FIFO return at once; fstat then tells it from a file.
int openRegular(const std::string& path, size_t maxBytes, LongFile longFile, FileRead& out) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out.missing = errno == ENOENT;
        out.problem = out.missing ? "no such file" : std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        out.problem = std::strerror(errno);
        close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        out.problem = S_ISDIR(st.st_mode) ? "a directory, not a file" : "not a regular file";
        return -1;
    }
    if (longFile == LongFile::Refuse && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        close(fd);
        out.problem = "larger than " + std::to_string(maxBytes) + " bytes";
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

FileRead readRegularFile(const std::string& path, size_t maxBytes, LongFile longFile) {
    FileRead out;
    const int fd = openRegular(path, maxBytes, longFile, out);
    if (fd < 0) return out;
    // One byte past the limit tells a file that grew since fstat, or one to cut.
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const size_t want = std::min(sizeof buffer, maxBytes + 1 - bytes.size());
        const ssize_t n = read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.problem = std::strerror(errno);
            close(fd);
            return out;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) break;
    }
    close(fd);
    if (bytes.size() > maxBytes) {
        if (longFile == LongFile::Refuse) {
            out.problem = "larger than " + std::to_string(maxBytes) + " bytes";
            return out;
        }
        bytes.resize(maxBytes);
        out.cut = true;
    }
    out.ok = true;
    out.bytes = std::move(bytes);
    return out;
}

std::FILE* openRegularFile(const std::string& path, size_t maxBytes, std::string& problem) {
    FileRead out;
    const int fd = openRegular(path, maxBytes, LongFile::Refuse, out);
    if (fd < 0) {
        problem = out.problem;
        return nullptr;
    }
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        problem = std::strerror(errno);
        close(fd);
    }
    return f;
}
