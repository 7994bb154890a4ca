#pragma once

namespace app {

// The command line: `longshot run SCRIPT ...`, `longshot validate [DIR]`, --help, --version.
int runCli(int argc, char** argv);

}  // namespace app
