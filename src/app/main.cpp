#include <string_view>

#include "app/Cli.h"
#include "app/PrebuiltScenes.h"
#ifdef LONGSHOT_WINDOW
#include "app/WindowCli.h"
#endif

// The scene plans made at build time (ScenePlans.cpp, generated).
extern "C" const char longshot_scene_plans[];
extern "C" const char longshot_scene_plans_end[];

int main(int argc, char** argv) {
    app::PrebuiltScenes::use(
        std::string_view(longshot_scene_plans,
                         static_cast<size_t>(longshot_scene_plans_end - longshot_scene_plans)));
#ifdef LONGSHOT_WINDOW
    return app::runCli(argc, argv, &app::windowFrontEnd());
#else
    return app::runCli(argc, argv);
#endif
}
