#include "engine/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string notAFile(mode_t mode) {
    std::string kind = kindOf(mode);
    // The fallback text already says it all, so only a named kind gets the suffix: "a folder, not
    // a regular file".
    return kind == "not a regular file" ? kind : kind + ", not a regular file";
}

// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        // A failed open leaves -1 here, and there is nothing to close.
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string TextFile::sizeText(size_t bytes) {
    // Only exact multiples use the larger unit, so nothing is rounded: 1572864 gives "1536 KiB",
    // 1500 gives "1500 bytes".
    if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> TextFile::read(const std::string& path, size_t largest,
                                          std::string& why) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        why = notAFile(info.st_mode);
        return std::nullopt;
    }
    // Non-blocking, so that a FIFO put in the file's place since the check cannot hang
    // the open; the descriptor's own type is checked again below.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        why = notAFile(info.st_mode);
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > largest) {
        why = std::to_string(info.st_size) + " bytes, more than the " + sizeText(largest) +
              " a file of this kind may have";
        return std::nullopt;
    }
    return readDescriptor(fd.get(), largest, why);
}

std::optional<std::string> TextFile::readDescriptor(int fd, size_t largest, std::string& why) {
    std::string text;
    size_t expected = 0;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<unsigned long long>(info.st_size) <= largest)
        expected = static_cast<size_t>(info.st_size);
    // A file is read straight into its text, with room for one byte more to see its end
    // where its size said; a file that grows, or a pipe, is read on in 64 KiB steps.
    constexpr size_t kStep = 65536;
    text.resize(expected + 1);
    size_t have = 0;
    for (;;) {
        if (text.size() - have < 1) text.resize(have + kStep);
        size_t room = std::min(text.size() - have, largest + 1 - have);
        ssize_t got = ::read(fd, text.data() + have, room);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return std::nullopt;
        }
        have += static_cast<size_t>(got);
        if (have > largest) {
            why = "more than the " + sizeText(largest) + " a file of this kind may have";
            return std::nullopt;
        }
    }
    text.resize(have);
    return text;
}

}  // namespace engine
