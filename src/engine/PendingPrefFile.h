#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/PrefBackend.h"

namespace engine {

// The values a game could not write into its store before it closed (another process held
// the store's lock), kept in a small file beside the store until the next start saves them.
// Only a plain file is read or replaced, never through a link, and it is replaced whole.
class PendingPrefFile {
public:
    // More than any game writes: a larger file is not one of ours.
    static constexpr size_t kLargestFile = 4 * 1024 * 1024;

    // The file as one read found it: which file it was, so that only that one is removed.
    struct Identity {
        uintmax_t device = 0;
        uintmax_t inode = 0;
    };
    // Held while a closing game still waits to save what the file holds: another start
    // leaves the file alone until the lock goes (with the game, or when it has saved them).
    class Lock {
    public:
        explicit Lock(int fd = -1) : fd_(fd) {}
        Lock(Lock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
        Lock& operator=(Lock&& other) noexcept;
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock();
        bool held() const { return fd_ >= 0; }

    private:
        int fd_;
    };

    // What the file holds; an empty map when there is none, or while a closing game holds
    // it. Nothing, with the reason, when it cannot be read or is not such a file.
    static std::optional<PrefBackend::Entries> read(const std::filesystem::path& path,
                                                    std::string& why, Identity* identity = nullptr);
    // Writes `entries` over what the file already holds, and holds it; not held, with the
    // reason, when it cannot be written.
    static Lock write(const std::filesystem::path& path, const PrefBackend::Entries& entries,
                      std::string& why, Identity* identity = nullptr);
    // Removes the file when it is still the one `identity` names.
    static void remove(const std::filesystem::path& path, const Identity& identity);
};

}  // namespace engine
