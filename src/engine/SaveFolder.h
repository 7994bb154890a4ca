#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its saved state when no folder is given on the command line:
// $XDG_DATA_HOME/longshot when that is set to an absolute path, else
// $HOME/.local/share/longshot. Empty when the user has no home folder at all.
std::filesystem::path defaultSaveFolder();

}  // namespace engine
