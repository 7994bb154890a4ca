#include "app/Cli.h"

#include <iostream>

#include <CLI/CLI.hpp>

namespace app {

int runCli(int argc, char** argv) {
    CLI::App cli{"Longshot, a first-person sniper game"};
    cli.set_version_flag("--version", std::string("longshot ") + LONGSHOT_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    std::cout << cli.help();
    return 0;
}

}  // namespace app
