#pragma once

namespace session {
struct FrontEnd;
}

namespace app {

// The command line: `longshot run SCRIPT ...`, `longshot validate [DIR]`, --help,
// --version; with a front end, `longshot [window options]` opens the game's window.
// Returns the exit status; usage errors are 2.
int runCli(int argc, char** argv, const session::FrontEnd* frontEnd = nullptr);

}  // namespace app
