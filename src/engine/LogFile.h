#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace engine {

// The log kept on disk for a bug report: FOLDER/longshot.log holds this run, and the runs
// before it move up to longshot.1.log, longshot.2.log ... until kKept files in all.
class LogFile {
public:
    static constexpr int kKept = 4;

    // Rotates and opens; problem() tells why nothing will be written, if so.
    explicit LogFile(const std::filesystem::path& folder);

    bool isOpen() const { return out_.is_open() && out_.good(); }
    const std::string& problem() const { return problem_; }
    const std::filesystem::path& path() const { return path_; }
    // Each line is flushed: the lines before a crash are the ones a report needs.
    void write(LogLevel level, const std::string& text);

    static std::filesystem::path fileName(const std::filesystem::path& folder, int age);

private:
    void rotate(const std::filesystem::path& folder);

    std::filesystem::path path_;
    std::ofstream out_;
    std::string problem_;
};

}  // namespace engine
