#include "app/Cli.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "app/FrontEnd.h"

namespace app {

int runCli(int argc, char** argv, const FrontEnd* frontEnd) {
    CLI::App cli{"Longshot, a first-person sniper game"};
    cli.set_version_flag("--version", std::string("longshot ") + LONGSHOT_VERSION);
    if (frontEnd)
        frontEnd->addOptions(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (frontEnd && cli.get_subcommands().empty())
        return frontEnd->run();
    std::cout << cli.help();
    return 0;
}

}  // namespace app
