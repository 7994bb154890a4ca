/*
 * Works out at run time where the game's data and its font are. The candidate folders are listed
 * in order of preference and the first with a scenes folder wins; the message for a failed search
 * walks the same list. Nothing is cached, so each call reads the environment and the disk again. A
 * folder that is missing or cannot be read counts as a no, without an exception.
 */
#include "session/DataFolder.h"

#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

namespace session {

namespace {

constexpr const char* kFontName = "DejaVuSans.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

bool holdsScenes(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "scenes", error);
}

std::filesystem::path executableFolder() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> DataFolder::searched() {
    std::vector<std::filesystem::path> folders;
    // A binary at /opt/game/bin/longshot gives /opt/game/share/longshot; when the link cannot be
    // read, this candidate is left out.
    if (auto bin = executableFolder(); !bin.empty())
        folders.push_back((bin.parent_path() / "share" / "longshot").lexically_normal());
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view rest = dirs && *dirs ? dirs : kDefaultDataDirs;
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        // The test for npos is needed: npos + 1 wraps to 0 and the last entry would be read for
        // ever. "/a::b:/c" gives /a/longshot and /c/longshot.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // Relative entries are to be ignored, as the base directory rules say.
        if (!dir.empty() && dir.front() == '/')
            folders.push_back(std::filesystem::path(dir) / "longshot");
    }
    return folders;
}

std::filesystem::path DataFolder::find() {
    // The override is returned unchecked, even when it holds no scenes.
    if (const char* env = std::getenv("LONGSHOT_ASSETS"); env && *env) return env;
    for (const auto& folder : searched())
        if (holdsScenes(folder)) return folder;
    return {};
}

std::string DataFolder::notFoundMessage() {
    std::string looked;
    for (const auto& folder : searched())
        looked += fmt::format("\n  {}", folder.string());
    return fmt::format(
        "the game's data (a folder with scenes/) is not installed where it was looked for:{}\n"
        "give --assets DIR or set LONGSHOT_ASSETS",
        looked);
}

std::filesystem::path DataFolder::fontFile(const std::filesystem::path& data) {
    std::error_code error;
    auto own = data / "fonts" / kFontName;
    return std::filesystem::is_regular_file(own, error) ? own : std::filesystem::path(kSystemFont);
}

}  // namespace session
