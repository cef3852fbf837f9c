// Writing a program's own file through a private temporary: whole or not at all, into
// the file a link leads to with the link kept, never into a FIFO, never over a file its
// owner protected or this process may not write, its mode kept, never torn by a second
// writer, and what a killed save left behind cleared.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/base/file_replace.h"
#include "tests/support/deadline.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

// Every name below dir, as a path relative to it (links not followed).
std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        names.insert(e.path().lexically_relative(dir).string());
    return names;
}

bool isLink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// What a regular file holds; "" for anything else.
std::string contentOf(const std::string& path) {
    std::error_code error;  // a loop of links, say
    return std::filesystem::is_regular_file(path, error) ? readFileBytes(path) : "";
}

// Of what the name leads to, through any link.
mode_t modeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

mode_t newFileMode() {
    const mode_t mask = umask(022);
    umask(mask);
    return 0666 & ~mask;
}

struct FaultOff {
    ~FaultOff() { simulateFileWriteFault(FileWriteFault::None); }
};

TEST(FileReplace, TheFileIsWrittenWholeOrLeftAsItWas) {
    const std::string fresh(5000, 'n');
    struct Case {
        const char* what;
        // Puts what the case needs beside (or at) dir/file; returns the path to write.
        std::function<std::string(TempDir&)> arrange;
        bool written, protectedFile;
        mode_t mode;  // of what the name leads to afterwards (type bits included), 0: not checked
        std::set<std::string> names;  // what the folder holds afterwards
    } cases[] = {
        {"a new file", [](TempDir& d) { return d.file("file"); }, true, false, S_IFREG | newFileMode(), {"file"}},
        {"an old file, its mode kept",
         [](TempDir& d) {
             const std::string p = d.write("file", "old");
             chmod(p.c_str(), 0640);
             return p;
         },
         true, false, S_IFREG | 0640, {"file"}},
        {"an old file its owner may only read",
         [](TempDir& d) {
             const std::string p = d.write("file", "old");
             chmod(p.c_str(), 0444);
             return p;
         },
         false, true, S_IFREG | 0444, {"file"}},
        {"an old file nobody may touch",
         [](TempDir& d) {
             const std::string p = d.write("file", "old");
             chmod(p.c_str(), 0);
             return p;
         },
         false, true, S_IFREG, {"file"}},
        {"a link to a file: the file is written, its mode and the link kept",
         [](TempDir& d) {
             const std::string target = d.write("target", "old");
             chmod(target.c_str(), 0640);
             symlink(target.c_str(), d.file("file").c_str());
             return d.file("file");
         },
         true, false, S_IFREG | 0640, {"file", "target"}},
        {"a link to a link to a file in another folder, by relative names",
         [](TempDir& d) {
             d.write("deep/target", "old");
             std::filesystem::create_directory(d.file("other"));
             symlink("../deep/target", d.file("other/middle").c_str());
             symlink("other/middle", d.file("file").c_str());
             return d.file("file");
         },
         true, false, S_IFREG | newFileMode(), {"file", "other", "other/middle", "deep", "deep/target"}},
        {"a dangling link in an existing folder: the file it names is made",
         [](TempDir& d) {
             std::filesystem::create_directory(d.file("sub"));
             symlink("sub/target", d.file("file").c_str());
             return d.file("file");
         },
         true, false, S_IFREG | newFileMode(), {"file", "sub", "sub/target"}},
        {"a dangling link into a missing folder",
         [](TempDir& d) {
             symlink("missing/target", d.file("file").c_str());
             return d.file("file");
         },
         false, false, 0, {"file"}},
        {"a loop of links",
         [](TempDir& d) {
             symlink("loop", d.file("file").c_str());
             symlink("file", d.file("loop").c_str());
             return d.file("file");
         },
         false, false, 0, {"file", "loop"}},
        {"a link to a FIFO",
         [](TempDir& d) {
             mkfifo(d.file("fifo").c_str(), 0644);
             symlink("fifo", d.file("file").c_str());
             return d.file("file");
         },
         false, false, S_IFIFO | 0644, {"file", "fifo"}},
        {"a link to a directory",
         [](TempDir& d) {
             std::filesystem::create_directory(d.file("sub"));
             symlink("sub", d.file("file").c_str());
             return d.file("file");
         },
         false, false, 0, {"file", "sub"}},
        {"a link to a file its owner may only read",
         [](TempDir& d) {
             const std::string target = d.write("victim", "old");
             chmod(target.c_str(), 0444);
             symlink("victim", d.file("file").c_str());
             return d.file("file");
         },
         false, true, S_IFREG | 0444, {"file", "victim"}},
        {"a FIFO at the name is replaced, never opened",
         [](TempDir& d) {
             mkfifo(d.file("file").c_str(), 0644);
             return d.file("file");
         },
         true, false, S_IFREG | newFileMode(), {"file"}},
        {"links and FIFOs under temporary-looking names in the folder are left alone",
         [](TempDir& d) {
             const std::string p = d.write("file", "old");
             symlink(d.write("victim", "old").c_str(), (p + ".tmp").c_str());
             symlink("/dev/full", (p + "." + std::to_string(getpid()) + "-0.tmp").c_str());
             mkfifo((p + ".fifo.tmp").c_str(), 0644);
             return p;
         },
         true, false, 0,
         {"file", "victim", "file.tmp", "file." + std::to_string(getpid()) + "-0.tmp", "file.fifo.tmp"}},
        {"a missing folder", [](TempDir& d) { return d.file("missing/file"); }, false, false, 0, {}},
        {"a directory at the name",
         [](TempDir& d) {
             std::filesystem::create_directory(d.file("file"));
             return d.file("file");
         },
         false, false, 0, {"file"}},
        {"a folder nobody may write in",
         [](TempDir& d) {
             simulateFileWriteFault(FileWriteFault::ReadOnly);
             return d.write("file", "old");
         },
         false, false, 0, {"file"}},
        {"a full disk",
         [](TempDir& d) {
             simulateFileWriteFault(FileWriteFault::Full, 0);
             return d.write("file", "old");
         },
         false, false, 0, {"file"}},
        {"a disk that fills within the file",
         [](TempDir& d) {
             simulateFileWriteFault(FileWriteFault::Full, 1000);
             return d.write("file", "old");
         },
         false, false, 0, {"file"}},
    };
    Deadline deadline(60);
    for (const Case& c : cases) {
        FaultOff off;
        TempDir dir;
        const std::string path = c.arrange(dir);
        const std::string before = contentOf(path);
        const bool link = isLink(path);
        const FileReplace r = replaceFile(path, fresh);
        simulateFileWriteFault(FileWriteFault::None);
        EXPECT_EQ(r.written, c.written) << c.what << ": " << r.problem;
        EXPECT_EQ(r.protectedFile, c.protectedFile) << c.what;
        EXPECT_EQ(r.problem.empty(), c.written) << c.what;
        if (c.written) {
            EXPECT_EQ(readFileBytes(path), fresh) << c.what;
        } else {
            EXPECT_EQ(contentOf(path), before) << c.what;
        }
        if (c.mode) {
            EXPECT_EQ(modeOf(path) & (S_IFMT | 07777), c.mode) << c.what;
        }
        EXPECT_EQ(isLink(path), link) << c.what << ": a link at the name stays a link";
        if (std::filesystem::exists(dir.path)) {
            EXPECT_EQ(namesIn(dir.path), c.names) << c.what;
        }
        if (std::filesystem::is_regular_file(dir.file("victim"))) {
            EXPECT_EQ(readFileBytes(dir.file("victim")), "old") << c.what;
        }
    }
}

// A real limit on the size of files, as a full disk meets the write: the old file stays.
TEST(FileReplace, AWriteStoppedPartWayLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.write("file", "old");
    FileReplace r;
    {
        FileSizeLimit limit(4096);
        r = replaceFile(path, std::string(100000, 'x'));
    }
    EXPECT_FALSE(r.written);
    EXPECT_NE(r.problem.find(std::strerror(EFBIG)), std::string::npos) << r.problem;
    EXPECT_EQ(readFileBytes(path), "old");
    EXPECT_EQ(namesIn(dir.path), std::set<std::string>{"file"});
}

// Two programs saving the same file over and over: a reader only ever finds one of the
// two versions whole.
TEST(FileReplace, TwoWritersAtOnceNeverTearTheFile) {
    TempDir dir;
    const std::string path = dir.file("file");
    const std::string versions[] = {std::string(20000, 'a'), std::string(30000, 'b')};
    ASSERT_TRUE(replaceFile(path, versions[0]).written);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            bool all = true;
            for (int i = 0; i < 300; ++i) all = replaceFile(path, versions[w]).written && all;
            _exit(all ? 0 : 1);
        }
    }
    Deadline deadline(120);
    int reads = 0, torn = 0;
    for (bool running = true; running; ++reads) {
        const std::string seen = readFileBytes(path);
        torn += seen != versions[0] && seen != versions[1];
        running = false;
        for (pid_t pid : writers) running = running || waitpid(pid, nullptr, WNOHANG) == 0;
    }
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(namesIn(dir.path), std::set<std::string>{"file"});
}

// Asked to keep the old file, the helper leaves it beside the new one under a name of its
// own, never over one kept before.
TEST(FileReplace, TheOldFileCanBeKeptAside) {
    TempDir dir;
    const std::string path = dir.file("level");
    FileReplace r = replaceFile(path, "first", true);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.keptAs, "") << "nothing there to keep";
    for (const char* kept : {".damaged", ".damaged-2", ".damaged-3"}) {
        const std::string old = readFileBytes(path);
        r = replaceFile(path, std::string("after") + kept, true);
        EXPECT_TRUE(r.written) << r.problem;
        EXPECT_EQ(r.keptAs, path + kept);
        EXPECT_EQ(readFileBytes(path + kept), old);
    }
    EXPECT_EQ(readFileBytes(path + ".damaged"), "first");
    EXPECT_EQ(readFileBytes(path), "after.damaged-3");
    // A protected file is neither replaced nor moved.
    chmod(path.c_str(), 0444);
    r = replaceFile(path, "never", true);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.keptAs, "");
    EXPECT_EQ(readFileBytes(path), "after.damaged-3");
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-4"));
}

// Through a link, the file it leads to is the one kept aside, beside itself.
TEST(FileReplace, ThroughALinkTheFileItLeadsToIsKeptAside) {
    TempDir dir;
    const std::string target = dir.write("elsewhere/level", "damaged");
    symlink("elsewhere/level", dir.file("level").c_str());
    const FileReplace r = replaceFile(dir.file("level"), "saved", true);
    EXPECT_TRUE(r.written) << r.problem;
    EXPECT_EQ(r.keptAs, target + ".damaged");
    EXPECT_EQ(readFileBytes(target + ".damaged"), "damaged");
    EXPECT_EQ(readFileBytes(target), "saved");
    EXPECT_TRUE(isLink(dir.file("level")));
    EXPECT_EQ(namesIn(dir.path),
              (std::set<std::string>{"level", "elsewhere", "elsewhere/level", "elsewhere/level.damaged"}));
}

struct Owner {
    uid_t uid;
    gid_t gid;
};

uid_t ownerOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

// The helper run in a child process as `user` (its group only, no others): 0 written,
// 1 not written, 2 left as write-protected, 3 the child could not become that user.
int replaceAs(const Owner& user, const std::string& path, const std::string& bytes) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(user.gid, user.gid, user.gid) != 0 ||
            setresuid(user.uid, user.uid, user.uid) != 0) {
            _exit(3);
        }
        const FileReplace r = replaceFile(path, bytes);
        _exit(r.written ? 0 : r.protectedFile ? 2 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Whether this process, as the user and groups it runs as, may write the file decides,
// beside the owner's write bit: a player's save never takes over a file that is not
// theirs to write, and root writes what root may.
TEST(FileReplace, OnlyAFileThisProcessMayWriteIsReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user, as the cases need, takes root";
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "there is no user nobody to run the cases as";
    const Owner root{0, 0}, player{nobody->pw_uid, nobody->pw_gid}, playerGroup{0, nobody->pw_gid};
    struct Case {
        const char* what;
        Owner file;
        mode_t mode;
        bool asPlayer;  // else as root
        int result;     // as replaceAs gives it
        uid_t ownerAfter;
    } cases[] = {
        {"owned by another user, mode 644, folder writable", root, 0644, true, 2, 0},
        {"owned by another user, mode 640, folder writable", root, 0640, true, 2, 0},
        {"the player's own file, mode 644", player, 0644, true, 0, player.uid},
        {"another user's file the player's group may write", playerGroup, 0664, true, 0, player.uid},
        {"another user's file everyone may write", root, 0666, true, 0, player.uid},
        {"the player's file, mode 644, saved by root: still the player's", player, 0644, false, 0, player.uid},
    };
    for (const Case& c : cases) {
        TempDir dir;
        chmod(dir.path.c_str(), 0777);
        const std::string path = dir.write("options", "old");
        ASSERT_EQ(chown(path.c_str(), c.file.uid, c.file.gid), 0) << c.what;
        chmod(path.c_str(), c.mode);
        const int result = c.asPlayer ? replaceAs(player, path, "new") : (replaceFile(path, "new").written ? 0 : 1);
        if (result == 3) GTEST_SKIP() << "this process may not switch to the user nobody";
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(readFileBytes(path), c.result == 0 ? "new" : "old") << c.what;
        EXPECT_EQ(ownerOf(path), c.ownerAfter) << c.what;
        EXPECT_EQ(modeOf(path) & 07777, c.mode) << c.what;
        EXPECT_EQ(namesIn(dir.path), std::set<std::string>{"options"}) << c.what;
    }
}

// A process that has ended (and been waited for), and one that runs until killed.
struct Processes {
    Processes() {
        dead = fork();
        if (dead == 0) _exit(0);
        waitpid(dead, nullptr, 0);
        live = fork();
        if (live == 0) {
            pause();
            _exit(0);
        }
    }
    ~Processes() {
        kill(live, SIGKILL);
        waitpid(live, nullptr, 0);
    }
    pid_t dead, live;
};

// A save killed part-way leaves its temporary; the next save beside it removes those of
// processes that have ended, and nothing else.
TEST(FileReplace, ASaveClearsTheTemporariesOfEndedSaves) {
    Processes p;
    ASSERT_GT(p.dead, 0);
    ASSERT_GT(p.live, 0);
    const std::string dead = std::to_string(p.dead), live = std::to_string(p.live);
    enum Kind { Regular, Link, Directory };
    struct Planted {
        std::string name;  // beside the file, in the folder the link at "file" leads to
        Kind kind;
        bool stays;
    } planted[] = {
        {"target." + dead + "-0-0123abcd.tmp", Regular, false},
        {"target." + dead + "-4294967295-ffffffff.tmp", Regular, false},
        {"target." + live + "-0-0123abcd.tmp", Regular, true},
        {"target." + std::to_string(getpid()) + "-9-0123abcd.tmp", Regular, true},
        {"target." + dead + "-4294967296-0123abcd.tmp", Regular, true},
        {"target." + dead + "-0-0123abc.tmp", Regular, true},
        {"target." + dead + "-0-0123abcde.tmp", Regular, true},
        {"target." + dead + "-0-0123ABCD.tmp", Regular, true},
        {"target." + dead + "-00-0123abcd.tmp", Regular, true},
        {"target.0" + dead + "-0-0123abcd.tmp", Regular, true},
        {"target.0-0-0123abcd.tmp", Regular, true},
        {"target.-1-0-0123abcd.tmp", Regular, true},
        {"target." + dead + "-0-0123abcd.tmp~", Regular, true},
        {"target." + dead + "-0-0123abcd", Regular, true},
        {"other." + dead + "-0-0123abcd.tmp", Regular, true},
        {"xtarget." + dead + "-0-0123abcd.tmp", Regular, true},
        {"target." + dead + "-1-0123abcd.tmp", Link, true},
        {"target." + dead + "-2-0123abcd.tmp", Directory, true},
    };
    TempDir dir;
    dir.write("sub/victim", "kept");
    symlink("sub/target", dir.file("file").c_str());
    for (const Planted& t : planted) {
        const std::string at = dir.file("sub/" + t.name);
        if (t.kind == Regular) dir.write("sub/" + t.name, "partial");
        if (t.kind == Link) symlink("victim", at.c_str());
        if (t.kind == Directory) std::filesystem::create_directory(at);
    }
    const FileReplace r = replaceFile(dir.file("file"), "saved");
    ASSERT_TRUE(r.written) << r.problem;
    EXPECT_EQ(readFileBytes(dir.file("sub/target")), "saved");
    for (const Planted& t : planted) {
        struct stat st;
        EXPECT_EQ(lstat(dir.file("sub/" + t.name).c_str(), &st) == 0, t.stays) << t.name;
    }
    EXPECT_EQ(readFileBytes(dir.file("sub/victim")), "kept");
}

}  // namespace
