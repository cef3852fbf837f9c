#include "games/skerry/skerry_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>

namespace skerry {

Options parseOptions(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    Options read;
    for (bool* setting : {&read.sound, &read.multisample, &read.windowed}) {
        // A failed extraction may still store a value (a 2 reads as true): only a value
        // that read is taken, and nothing after the first that did not.
        bool value = false;
        if (!(in >> value)) break;
        *setting = value;
    }
    return read;
}

bool readOptionsFile(const std::string& path, Options& options) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    // A file that cannot be read (a directory, an I/O error) counts as missing.
    const bool read = std::ferror(f) == 0;
    std::fclose(f);
    if (read) options = parseOptions(text);
    return read;
}

std::string optionsText(const Options& options) {
    const char text[] = {options.sound ? '1' : '0', '\n', options.multisample ? '1' : '0', '\n',
                         options.windowed ? '1' : '0', '\n'};
    return std::string(text, sizeof text);
}

bool writeOptionsFile(const std::string& path, const Options& options) {
    const std::string temporary = path + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "w");
    if (!f) return false;
    const std::string text = optionsText(options);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    const int error = errno;
    std::remove(temporary.c_str());
    errno = error;
    return false;
}

Options loadOptions(const std::string& path) {
    Options options = kDefaultOptions;
    if (readOptionsFile(path, options) && !writeOptionsFile(path, options)) {
        std::fprintf(stderr, "Couldn't write %s: %s\n", path.c_str(), std::strerror(errno));
    }
    return options;
}

}  // namespace skerry
