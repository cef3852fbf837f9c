// Reading a program's own files (models, images, samples, levels, settings, counters,
// texts). They are outside input: only a regular file is read, it is opened without
// blocking (a FIFO or a device in its place is refused at once, never waited on), and no
// more is read than the file's format can need.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

struct FileRead {
    bool ok = false;       // bytes holds the file (or its first maxBytes, when cut)
    bool missing = false;  // nothing at the path
    bool cut = false;      // the file goes on past the bytes read
    std::string bytes;
    std::string problem;  // why not ok: "no such file", "not a regular file", ...
};

// What to do with a file longer than maxBytes: refuse it unread, or read its first
// maxBytes and say it was cut.
enum class LongFile { Refuse, Cut };

FileRead readRegularFile(const std::string& path, size_t maxBytes, LongFile longFile = LongFile::Refuse);

// Opens a regular file of at most maxBytes for reading as a stream, the same way; null
// with `problem` set otherwise.
std::FILE* openRegularFile(const std::string& path, size_t maxBytes, std::string& problem);
