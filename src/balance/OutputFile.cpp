/*
 * Puts a report on disk in steps that must all succeed before the target's name changes hands.
 * refusal judges the target, then a temporary file gets its mode, its bytes and a sync, and is
 * renamed. A failure after the temporary exists removes it and is thrown through failed.
 */
#include "balance/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace balance {

namespace {

[[noreturn]] void failed(const std::filesystem::path& path, int error) {
    throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(error));
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text: if 4096 of 10000 bytes go, the next round starts
        // at byte 4096.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, yet the caller reads it for the reason.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The permissions a file made with open() would get: mkstemp makes it for its owner only.
mode_t plainFileMode() {
    // The mask can be read only by setting it, so the next call puts it back. A mask of 022 gives
    // 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string OutputFile::refusal(const std::filesystem::path& path) {
    std::error_code error;
    // Does not follow links, so a link to a regular file shows up as a link and is refused.
    auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular)
        return "";
    if (error) return "cannot use " + path.string() + ": " + error.message();
    return path.string() +
           " is not a regular file (a folder, a link, a pipe or a device): it is left alone; "
           "remove it or give another --out";
}

void OutputFile::write(const std::filesystem::path& path, const std::string& text) {
    if (std::string why = refusal(path); !why.empty()) throw std::runtime_error(why);
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // In the target's own folder, because rename cannot move a file between file systems.
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) failed(path, errno);
    // Stops at the first step that fails, so errno is that step's. Syncing comes before the
    // rename, so that the new name does not go to data still unwritten.
    bool written = ::fchmod(fd, plainFileMode()) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    // close can report a late write error, but an earlier error is kept.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error == 0) return;
    ::unlink(temporary.c_str());
    failed(path, error);
}

}  // namespace balance
