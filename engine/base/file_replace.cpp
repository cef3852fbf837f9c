#include "engine/base/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

FileWriteFault writeFault = FileWriteFault::None;
size_t writeFaultBytes = 0;

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// As many links in a row as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

bool readLink(const std::string& path, std::string& target) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) return false;
        if (static_cast<size_t>(n) < buffer.size()) {
            target.assign(buffer.data(), static_cast<size_t>(n));
            if (target.empty()) errno = ENOENT;
            return !target.empty();
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Where a save to a name goes. A player who keeps the file elsewhere through a link (or
// a chain of them) expects the file the link names to get the save and the link to stay,
// as opening the name for writing would do; so the name to replace is that file's, in
// its own folder. `found` tells whether anything stands there yet.
struct Target {
    std::string path;
    bool throughLink = false;
    bool found = false;
    struct stat st {};
};

bool resolveTarget(const std::string& path, Target& target) {
    std::string at = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        if (lstat(at.c_str(), &target.st) != 0) {
            if (errno != ENOENT) return false;
            // Nothing there (a link may lead to a file yet to be made): the file is
            // created, as long as its folder exists.
            target.path = at;
            return true;
        }
        if (!S_ISLNK(target.st.st_mode)) {
            target.path = at;
            target.found = true;
            return true;
        }
        std::string next;
        if (!readLink(at, next)) return false;
        if (next[0] != '/') {
            const std::string folder = folderOf(at);
            next = (folder == "/" ? "" : folder) + "/" + next;
        }
        at = next;
        target.throughLink = true;
    }
    errno = ELOOP;
    return false;
}

// Digits without a leading zero, at most `limit`; moves `at` past them.
bool readNumber(const char*& at, unsigned long long limit, unsigned long long& value) {
    if (*at < '0' || *at > '9' || (at[0] == '0' && at[1] >= '0' && at[1] <= '9')) return false;
    value = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        value = value * 10 + static_cast<unsigned long long>(*at - '0');
        if (value > limit) return false;
    }
    return true;
}

// The process that made `entry` when it is one of this helper's temporaries for the file
// named `name` (name.PID-COUNT-WORD.tmp, WORD eight lower-case hex digits); 0 otherwise.
pid_t temporaryOwner(const std::string& name, const char* entry) {
    if (std::strncmp(entry, name.c_str(), name.size()) != 0 || entry[name.size()] != '.') return 0;
    const char* at = entry + name.size() + 1;
    unsigned long long pid = 0, count = 0;
    if (!readNumber(at, INT_MAX, pid) || pid == 0 || *at++ != '-') return 0;
    if (!readNumber(at, UINT32_MAX, count) || *at++ != '-') return 0;
    for (int i = 0; i < 8; ++i, ++at) {
        if (!((*at >= '0' && *at <= '9') || (*at >= 'a' && *at <= 'f'))) return 0;
    }
    return std::strcmp(at, ".tmp") == 0 ? static_cast<pid_t>(pid) : 0;
}

// A save killed part-way leaves its temporary behind; the next save beside it removes
// those whose process is gone. One of a running process may be a save in progress (two
// copies of a program may save at once) and stays. Only regular files are removed, by
// name, never through a link: this helper never makes anything else under such a name.
void removeStaleTemporaries(const std::string& path) {
    const int folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    DIR* entries = fdopendir(folder);
    if (!entries) {
        close(folder);
        return;
    }
    const std::string name = nameOf(path);
    while (const dirent* entry = readdir(entries)) {
        const pid_t owner = temporaryOwner(name, entry->d_name);
        if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
        struct stat st;
        if (fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        unlinkat(folder, entry->d_name, 0);
    }
    closedir(entries);
}

// A name beside path that no file has had: the process, a count and a random word, so
// that neither another run nor a name planted in advance can be hit.
std::string temporaryName(const std::string& path) {
    static std::atomic<uint32_t> count{0};
    static thread_local std::mt19937 words(std::random_device{}());
    char tail[64];
    std::snprintf(tail, sizeof tail, ".%ld-%u-%08x.tmp", static_cast<long>(getpid()), count++,
                  static_cast<unsigned>(words()));
    return path + tail;
}

// Created afresh (O_EXCL: an existing name, a link included, is never opened) and never
// through a link; -1 with errno set when no name could be had.
int createTemporary(const std::string& path, std::string& name) {
    if (writeFault == FileWriteFault::ReadOnly) {
        errno = EACCES;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(path);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        size_t want = bytes.size() - done;
        if (writeFault == FileWriteFault::Full) {
            if (done >= writeFaultBytes) {
                errno = ENOSPC;
                return false;
            }
            want = std::min(want, writeFaultBytes - done);
        }
        const ssize_t n = write(fd, bytes.data() + done, want);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The old file under a new name beside it, never over an earlier one: a second hard link,
// or, where the file system has none, a rename that refuses to replace.
bool keepAside(const std::string& path, std::string& keptAs) {
    for (int n = 1; n < 1000; ++n) {
        keptAs = path + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        if (link(path.c_str(), keptAs.c_str()) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != ENOTSUP && errno != EXDEV && errno != EMLINK) return false;
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, keptAs.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

void syncFolder(const std::string& path) {
    const int fd = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

FileReplace failed(FileReplace r, int error, const std::string& what) {
    r.problem = what + std::strerror(error);
    return r;
}

}  // namespace

FileReplace replaceFile(const std::string& path, const std::string& bytes, bool keepOld) {
    FileReplace result;
    Target target;
    if (!resolveTarget(path, target)) return failed(result, errno, "");
    const std::string& file = target.path;
    const struct stat& old = target.st;
    const bool regular = target.found && S_ISREG(old.st_mode);
    if (target.found && S_ISDIR(old.st_mode)) return failed(result, EISDIR, "");
    // Anything else at the name itself (a FIFO, say) is replaced, never opened; a link
    // that leads to one gets nothing, since the player pointed it there.
    if (target.found && !regular && target.throughLink) {
        result.problem = "the link leads to something other than a regular file; nothing was written";
        return result;
    }
    // A file is left alone when its owner protected it (even from root, who may write
    // anything) or when this process, as the user and groups it runs as, may not write it.
    if (regular) {
        bool mayWrite = (old.st_mode & S_IWUSR) != 0;
        if (mayWrite && faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
            if (errno != EACCES && errno != EPERM) return failed(result, errno, "");
            mayWrite = false;
        }
        if (!mayWrite) {
            result.protectedFile = true;
            result.problem = "the file is write-protected; it was left as it is";
            return result;
        }
    }

    removeStaleTemporaries(file);
    std::string temporary;
    const int fd = createTemporary(file, temporary);
    if (fd < 0) return failed(result, errno, "");
    int error = 0;
    if (!writeAll(fd, bytes)) error = errno;
    // Created as any new file is (0666 less the umask); a file replaced keeps its bits
    // and, where this process may give it, its owner and group: a file saved once by
    // root stays its player's.
    if (error == 0 && regular) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Kept as this process's: the content is what matters.
        }
        if (fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    }
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && keepOld && target.found) {
        if (!keepAside(file, result.keptAs)) {
            error = errno;
            unlink(temporary.c_str());
            result.keptAs.clear();
            return failed(result, error, "the old file could not be kept aside: ");
        }
    }
    if (error == 0 && rename(temporary.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return failed(result, error, "");
    }
    syncFolder(file);
    result.written = true;
    return result;
}

void simulateFileWriteFault(FileWriteFault fault, size_t bytes) {
    writeFault = fault;
    writeFaultBytes = bytes;
}
