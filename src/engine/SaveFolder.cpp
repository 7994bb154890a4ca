/*
 * Works out the user's folders for saves and logs. Both take the same path: the XDG variable
 * first, then the home folder, and an empty path if neither is known. The folders are only named
 * here, not created.
 */
#include "engine/SaveFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr const char* kGameFolder = "longshot";

// Unset, empty and relative values all give an empty path, so callers need a single test.
std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    std::filesystem::path path(value);
    // Relative values are not meant to be used: the folder would move with the
    // working directory.
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path homeFolder() {
    if (auto home = fromEnvironment("HOME"); !home.empty()) return home;
    // Started without HOME (from a service, say): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to give; 16 KiB is used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error: the call returns 0 and leaves found null. pw_dir points
    // into buffer, so it is copied into a path before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    std::filesystem::path home(found->pw_dir);
    return home.is_absolute() ? home : std::filesystem::path{};
}

}  // namespace

std::filesystem::path defaultSaveFolder() {
    if (auto dataHome = fromEnvironment("XDG_DATA_HOME"); !dataHome.empty()) {
        return dataHome / kGameFolder;
    }
    const auto home = homeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / kGameFolder;
}

std::filesystem::path defaultLogFolder() {
    if (auto stateHome = fromEnvironment("XDG_STATE_HOME"); !stateHome.empty())
        return stateHome / kGameFolder;
    const auto home = homeFolder();
    if (home.empty()) return {};
    return home / ".local" / "state" / kGameFolder;
}

}  // namespace engine
