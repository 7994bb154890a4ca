#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its saved state when no folder is given on the command line:
// $XDG_DATA_HOME/longshot when that is set to an absolute path, else
// $HOME/.local/share/longshot. Empty when the user has no home folder at all.
std::filesystem::path defaultSaveFolder();

// Where the window keeps its log files: $XDG_STATE_HOME/longshot when that is an absolute
// path, else $HOME/.local/state/longshot. Empty without a home folder.
std::filesystem::path defaultLogFolder();

}  // namespace engine
