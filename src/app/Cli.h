#pragma once

#include <filesystem>

namespace app {

struct FrontEnd;

// The command line: `longshot run SCRIPT ...`, `longshot validate [DIR]`, --help,
// --version; with a front end, `longshot [window options]` opens the game's window.
// Returns the exit status; usage errors are 2.
int runCli(int argc, char** argv, const FrontEnd* frontEnd = nullptr);

// Where the game's scene data is: the LONGSHOT_ASSETS environment variable, else the
// folder the build was made from.
std::filesystem::path defaultAssets();

}  // namespace app
