#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace session {

// The window front end as the command line sees it, in builds that have one: it adds its
// options to the top level and runs when no subcommand is given.
struct FrontEnd {
    std::function<void(CLI::App&)> addOptions;
    std::function<int()> run;
};

}  // namespace session
