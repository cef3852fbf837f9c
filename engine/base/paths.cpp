/*
 * Resolves asset paths against a root directory, worked out once from the program's own location
 * and replaceable through setAssetRoot.
 */
#include "engine/base/paths.h"

#include <unistd.h>

#include <climits>

namespace {
std::string& root() {
    static std::string r = [] {
        char buf[PATH_MAX];
        // readlink does not add a terminator, so n gives the length; a failure or a path without a
        // slash falls back to ".", e.g. /opt/g/run gives /opt/g.
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) return std::string(".");
        std::string exe(buf, static_cast<size_t>(n));
        auto slash = exe.rfind('/');
        return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
    }();
    return r;
}
}  // namespace

const std::string& assetRoot() { return root(); }
void setAssetRoot(const std::string& dir) { root() = dir; }
std::string assetPath(const std::string& relative) { return root() + "/" + relative; }
