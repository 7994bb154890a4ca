#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "app/Cli.h"
#include "app/PrebuiltScenes.h"
#ifdef LONGSHOT_WINDOW
#include "app/WindowCli.h"
#endif

// The scene plans made at build time (ScenePlans.cpp, generated).
extern "C" const char longshot_scene_plans[];
extern "C" const char longshot_scene_plans_end[];

namespace {

#ifdef LONGSHOT_WINDOW_PROGRAM
// The commands that never open a window; any other command line is the window program's.
bool headlessCommand(int argc, char** argv) {
    if (argc < 2) return false;
    std::string_view first = argv[1];
    return first == "run" || first == "validate" || first == "balance";
}

// Carries on as the window program beside this binary, with the very same command line;
// returns only when there is no such program to run.
void becomeWindowProgram(char** argv) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    std::string program = (self.parent_path() / LONGSHOT_WINDOW_PROGRAM).string();
    ::execv(program.c_str(), argv);
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef LONGSHOT_WINDOW_PROGRAM
    if (!headlessCommand(argc, argv)) becomeWindowProgram(argv);
#endif
    app::PrebuiltScenes::use(
        std::string_view(longshot_scene_plans,
                         static_cast<size_t>(longshot_scene_plans_end - longshot_scene_plans)));
#ifdef LONGSHOT_WINDOW
    return app::runCli(argc, argv, &app::windowFrontEnd());
#else
    return app::runCli(argc, argv);
#endif
}
