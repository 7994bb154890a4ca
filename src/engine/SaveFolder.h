#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its saved state when no folder is given on the command line:
// $XDG_DATA_HOME/longshot when that is set to an absolute path, else
// $HOME/.local/share/longshot. Empty when the user has no home folder at all.
std::filesystem::path defaultSaveFolder();

// Where the game keeps its log: $XDG_STATE_HOME/longshot when that is absolute, else
// $HOME/.local/state/longshot; empty without a home folder.
std::filesystem::path defaultLogFolder();

}  // namespace engine
