#pragma once

#include <filesystem>

namespace app {

// The command line: `longshot run SCRIPT ...`, `longshot validate [DIR]`, --help,
// --version. Returns the exit status; usage errors are 2.
int runCli(int argc, char** argv);

// Where the game's scene data is: the LONGSHOT_ASSETS environment variable, else the
// folder the build was made from.
std::filesystem::path defaultAssets();

}  // namespace app
