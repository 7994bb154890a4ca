#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace session {

// Where the game's data is: its scenes, the level file and the font. The installed game
// keeps it beside its binary (bin/longshot with share/longshot/), the build tree mirrors
// that, and a packaged game may find it through $XDG_DATA_DIRS. Nothing of the source tree
// is compiled in.
class DataFolder {
public:
    // LONGSHOT_ASSETS when set, else the first of searched() that holds scenes; empty when
    // none does. --assets on the command line overrides all of it.
    static std::filesystem::path find();
    // In order: <the executable's folder>/../share/longshot, then <each folder of
    // $XDG_DATA_DIRS>/longshot (/usr/local/share and /usr/share when it is unset).
    static std::vector<std::filesystem::path> searched();
    // What to tell a player when find() comes back empty.
    static std::string notFoundMessage();
    // The text font: the data's own fonts/DejaVuSans.ttf, else the system's DejaVu Sans.
    static std::filesystem::path fontFile(const std::filesystem::path& data);
};

}  // namespace session
