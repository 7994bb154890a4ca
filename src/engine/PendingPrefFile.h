#pragma once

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

    // What the file holds; an empty map when there is none. Nothing, with the reason, when
    // it cannot be read or is not such a file.
    static std::optional<PrefBackend::Entries> read(const std::filesystem::path& path,
                                                    std::string& why);
    // Writes `entries` over what the file already holds; false with the reason.
    static bool write(const std::filesystem::path& path, const PrefBackend::Entries& entries,
                      std::string& why);
};

}  // namespace engine
