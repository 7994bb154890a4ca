#include "session/StoreClash.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/SaveFolder.h"
#include "engine/SqlitePrefBackend.h"

namespace session {

namespace fs = std::filesystem;

namespace {

// The same file by another name: a link, "..", a hard link, or one not written yet.
bool samePlace(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    std::error_code aError;
    std::error_code bError;
    const fs::path realA = fs::weakly_canonical(fs::absolute(a, aError), aError);
    const fs::path realB = fs::weakly_canonical(fs::absolute(b, bError), bError);
    return !aError && !bError && realA == realB;
}

// The store's files in `saveFolder` that `output` names; empty when it names none.
std::string clashIn(const std::string& option, const std::string& output,
                    const fs::path& saveFolder) {
    if (saveFolder.empty()) return {};
    const auto storeFiles = engine::SqlitePrefBackend::storeFiles(saveFolder);
    for (const fs::path& storeFile : storeFiles) {
        if (!samePlace(output, storeFile)) continue;
        const std::string what = storeFile == storeFiles.front()
                                     ? "the preference store " + storeFile.string()
                                     : storeFile.string() + ", a side file of the preference store";
        return fmt::format(
            "{} {}: that is {}; writing there would destroy the save, so choose "
            "another file",
            option, output, what);
    }
    return {};
}

}  // namespace

std::string storeClash(const std::string& option, const std::string& output,
                       const fs::path& saveFolder) {
    if (output.empty() || output == "-") return {};
    // The player's own save is at stake even when this run keeps its store elsewhere, or
    // in memory.
    for (const fs::path& folder : {saveFolder, engine::defaultSaveFolder()}) {
        if (auto clash = clashIn(option, output, folder); !clash.empty()) return clash;
    }
    return {};
}

}  // namespace session
