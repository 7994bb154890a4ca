#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Reads a whole data file (a scene, a script) that the game did not write itself. Only a
// regular file is read, and only up to a size no real file of its kind reaches: a folder,
// a FIFO or a device (a link to /dev/zero, say) is refused before a byte is read, so a
// wrong path can neither hang the game nor fill its memory.
class TextFile {
public:
    // The file's bytes, or nothing with `why` saying what is wrong ("a folder, not a file").
    static std::optional<std::string> read(const std::string& path, size_t largest,
                                           std::string& why);
    // The same for an open stream that may be anything (standard input): read until its
    // end, but never more than `largest` bytes.
    static std::optional<std::string> readDescriptor(int fd, size_t largest, std::string& why);
    // "32 MiB": a size as messages give it.
    static std::string sizeText(size_t bytes);
};

}  // namespace engine
