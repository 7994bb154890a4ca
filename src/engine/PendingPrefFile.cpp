/*
 * Carries preference values from a closing run to a later one through a small text file guarded by
 * flock. Writing merges the new values over those already readable there, fills a scratch file and
 * renames it into place, so a reader meets the old file or the new one, not a half-written one.
 * The lock is taken before the rename and leaves with the returned Lock; reading tries a shared
 * lock without waiting. Device and inode numbers later tell whether the name still means the same
 * file.
 */
#include "engine/PendingPrefFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include <fmt/format.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "longshot pending preferences 1\n";

// One entry: "<key bytes> <value> <key>\n"; a key may hold any byte.
std::string entryText(const std::string& key, int32_t value) {
    // Key "volume" with value 7 becomes "6 7 volume"; the length up front is what lets a key hold
    // blanks or line ends.
    return fmt::format("{} {} ", key.size(), value) + key + "\n";
}

// The number at `at` up to a blank, moving `at` past the blank.
template <class Number>
bool readNumber(std::string_view text, size_t& at, Number& number) {
    const size_t blank = text.find(' ', at);
    if (blank == std::string_view::npos) return false;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + blank, number);
    // The number must fill the whole stretch up to the blank, so "12x", an empty stretch or an
    // overflowing value is refused.
    if (error != std::errc() || end != text.data() + blank) return false;
    at = blank + 1;
    return true;
}

std::optional<PrefBackend::Entries> parse(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    PrefBackend::Entries entries;
    for (size_t at = kHeader.size(); at < text.size();) {
        size_t keyBytes = 0;
        int32_t value = 0;
        if (!readNumber(text, at, keyBytes) || !readNumber(text, at, value)) return std::nullopt;
        // Compared with what is left rather than added to `at`, so a huge length cannot wrap
        // round. Equality fails too, because the closing line end needs one more byte.
        if (keyBytes >= text.size() - at || text[at + keyBytes] != '\n') return std::nullopt;
        // A key that comes twice keeps its later value.
        entries[std::string(text.substr(at, keyBytes))] = value;
        at += keyBytes + 1;
    }
    return entries;
}

bool writeAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

}  // namespace

PendingPrefFile::Lock& PendingPrefFile::Lock::operator=(Lock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        // Taking the descriptor and leaving -1 behind keeps one owner; a second close could hit an
        // unrelated file that got the same number.
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

PendingPrefFile::Lock::~Lock() {
    if (fd_ >= 0) close(fd_);
}

std::optional<PrefBackend::Entries> PendingPrefFile::read(const fs::path& path, std::string& why,
                                                          Identity* identity) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // No file is the ordinary case, not an error, so `why` stays untouched.
        if (errno == ENOENT) return PrefBackend::Entries{};
        why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat found {};
    std::string text;
    if (fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) {
        why = "it is not a regular file";
    } else if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
        // A closing game still waits to save these itself.
        close(fd);
        // Leaves before `identity` is filled, so the caller learns of no file to remove.
        return PrefBackend::Entries{};
    } else if (static_cast<uintmax_t>(found.st_size) > kLargestFile) {
        why = fmt::format("it is {} bytes, more than a game leaves", found.st_size);
    } else {
        // The size is within kLargestFile by now, which bounds this allocation.
        text.resize(static_cast<size_t>(found.st_size));
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
            if (got < 0 && errno == EINTR) continue;
            // A file that shrank since fstat ends the loop early and is refused below.
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        if (done != text.size()) why = "it could not be read to the end";
    }
    close(fd);
    // `why` doubles as the failure flag, so callers must pass it in empty.
    if (!why.empty()) return std::nullopt;
    if (identity)
        *identity = {static_cast<uintmax_t>(found.st_dev), static_cast<uintmax_t>(found.st_ino)};
    auto entries = parse(text);
    if (!entries) why = "it does not hold pending preferences";
    return entries;
}

PendingPrefFile::Lock PendingPrefFile::write(const fs::path& path,
                                             const PrefBackend::Entries& entries, std::string& why,
                                             Identity* identity) {
    // Values an earlier close left here are older than this run's, and stay unless replaced.
    auto merged = read(path, why);
    // A file that cannot be understood is left as it is rather than written over.
    if (!merged) return Lock{};
    for (const auto& [key, value] : entries)
        (*merged)[key] = value;
    std::string text(kHeader);
    for (const auto& [key, value] : *merged)
        text += entryText(key, value);

    fs::path scratch = path;
    // Beside the target, so the rename stays within one file system; the process number keeps two
    // closing games apart.
    scratch += fmt::format(".{}", getpid());
    const int fd =
        open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return Lock{};
    }
    // Held from before it takes the name: no start takes in values still being waited for.
    Lock lock(fd);
    // fsync comes before the rename, so the name does not move to contents that have not reached
    // the disk.
    const bool written = flock(fd, LOCK_EX | LOCK_NB) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    // Saved at once, since the later calls may change errno.
    const int writeError = errno;
    if (!written || std::rename(scratch.c_str(), path.c_str()) != 0) {
        why = std::strerror(written ? errno : writeError);
        unlink(scratch.c_str());
        return Lock{};
    }
    struct stat made {};
    // The descriptor still means the same inode after the rename, so this identifies the file now
    // at `path`.
    if (identity && fstat(fd, &made) == 0)
        *identity = {static_cast<uintmax_t>(made.st_dev), static_cast<uintmax_t>(made.st_ino)};
    // The new name itself must survive a power cut.
    const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported: the file already has its name and the lock is held.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return lock;
}

void PendingPrefFile::remove(const fs::path& path, const Identity& identity) {
    struct stat found {};
    // lstat judges a link by its own inode, not by its target's.
    if (lstat(path.c_str(), &found) != 0) return;
    if (static_cast<uintmax_t>(found.st_dev) != identity.device ||
        static_cast<uintmax_t>(found.st_ino) != identity.inode)
        return;  // another game has put its own values there since
    unlink(path.c_str());
}

}  // namespace engine
