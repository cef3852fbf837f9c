#include "games/skerry/skerry_options.h"

#include <cstdio>
#include <locale>
#include <sstream>

#include "engine/base/paths.h"
#include "engine/frame/frame.h"

namespace skerry {

Options parseOptions(const std::string& text, bool whole) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    Options read;
    for (bool* setting : {&read.sound, &read.multisample, &read.windowed}) {
        // A failed extraction may still store a value (a 2 reads as true): only a value
        // that read is taken, and nothing after the first that did not.
        bool value = false;
        if (!(in >> value)) break;
        // A number that runs into the end of a text cut from a longer file may go on.
        if (!whole && in.eof()) break;
        *setting = value;
    }
    return read;
}

bool readOptionsFile(const std::string& path, Options& options) {
    const FileRead file = readRegularFile(path, kOptionsReadBytes, LongFile::Cut);
    if (!file.ok) {
        // A missing file is the usual case and goes unsaid; anything else in its place
        // (a FIFO, a device, a directory, a file that cannot be read) is named.
        if (!file.missing) std::fprintf(stderr, "Couldn't read %s: %s\n", path.c_str(), file.problem.c_str());
        return false;
    }
    options = parseOptions(file.bytes, !file.cut);
    return true;
}

std::string optionsText(const Options& options) {
    const char text[] = {options.sound ? '1' : '0', '\n', options.multisample ? '1' : '0', '\n',
                         options.windowed ? '1' : '0', '\n'};
    return std::string(text, sizeof text);
}

FileReplace writeOptionsFile(const std::string& path, const Options& options) {
    return replaceFile(path, optionsText(options));
}

Options loadOptions(const std::string& path) {
    Options options = kDefaultOptions;
    if (!readOptionsFile(path, options)) return options;
    const FileReplace written = writeOptionsFile(path, options);
    if (!written.written) std::fprintf(stderr, "Couldn't write %s: %s\n", path.c_str(), written.problem.c_str());
    return options;
}

Options startupOptions() { return loadOptions(assetPath(kOptionsPath)); }

}  // namespace skerry
