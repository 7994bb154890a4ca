#pragma once

#include <filesystem>
#include <string>

namespace balance {

// A report file written whole or not at all: into a temporary file beside it, then renamed
// into place, so that a full disk or a stop halfway leaves the earlier file as it was. Only a
// regular file is replaced: a folder, a link, a pipe or a device at the path is left alone.
class OutputFile {
public:
    // Why `path` cannot take a report, or "" when it is free or a regular file.
    static std::string refusal(const std::filesystem::path& path);
    // Throws std::runtime_error naming the file and the system's reason.
    static void write(const std::filesystem::path& path, const std::string& text);
};

}  // namespace balance
