// Writing a program's own files (screenshots, settings, levels, counters) so that no
// reader, crash, full disk or second copy of the program ever sees a part of one: the
// bytes go to a private temporary file in the same folder, created afresh under a name
// nobody else has (never through a link or anything else already there), are flushed to
// the disk, and the temporary then takes the file's name in one step. A failure removes
// the temporary and leaves the old file as it was. A name that is a link (or a chain of
// them) keeps the link: the file it leads to is the one replaced, in its own folder.
#pragma once
#include <cstddef>
#include <string>

struct FileReplace {
    bool written = false;
    bool protectedFile = false;  // nothing written: the file's owner or this process may not write it
    std::string problem;         // why nothing was written
    std::string keptAs;          // where the old file went, when asked to keep it
};

// Makes `bytes` the whole content of the file at path. When a file is there and its
// owner may not write it (mode 444, say), or this process, as the user and groups it
// runs as, may not, nothing is written. A link that leads to something other than a
// regular file (a directory, a FIFO, a loop, a missing folder) gets nothing either; one
// that leads to no file in an existing folder gets the file made. The new file keeps the
// old one's permission bits (and its owner and group where this process may give them);
// a new file gets 0666 less the umask. With keepOld, the file that was there stays
// beside it under a name of its own, its name + ".damaged", then ".damaged-2" and so on
// (an earlier kept file is never replaced). Temporaries beside the file that a save
// killed part-way left behind, of processes that no longer run, are removed.
FileReplace replaceFile(const std::string& path, const std::string& bytes, bool keepOld = false);

// Makes later writes fail as a folder nobody may write in (the temporary cannot be made:
// EACCES) or a full disk (bytes past the first `bytes` are refused: ENOSPC) would; None
// writes normally. For tests, since neither can be set up everywhere.
enum class FileWriteFault { None, ReadOnly, Full };
void simulateFileWriteFault(FileWriteFault fault, size_t bytes = 0);
