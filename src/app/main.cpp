#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <iostream>
#include <string_view>

#include "app/Cli.h"
#include "session/PrebuiltScenes.h"
#ifdef LONGSHOT_WINDOW
#include "window/WindowCli.h"
#endif

// The scene plans made at build time (ScenePlans.cpp, generated).
extern "C" const char longshot_scene_plans[];
extern "C" const char longshot_scene_plans_end[];

namespace {

// The commands that never open a window; any other command line is the window program's.
bool headlessCommand(int argc, char** argv) {
    if (argc < 2) return false;
    std::string_view first = argv[1];
    return first == "run" || first == "validate" || first == "balance";
}

#ifdef LONGSHOT_WINDOW_PROGRAM

// Carries on as the window program beside this binary, with the very same command line;
// returns, having said why, only when there is no such program to run: what needs no
// window (--help, --version) still works.
void becomeWindowProgram(char** argv) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string program = error ? std::string(LONGSHOT_WINDOW_PROGRAM)
                                : (self.parent_path() / LONGSHOT_WINDOW_PROGRAM).string();
    if (!error) ::execv(program.c_str(), argv);
    std::cerr << "longshot: cannot start the window program " << program << ": "
              << (error ? error.message() : std::strerror(errno))
              << " (run, validate and balance need no window)\n";
}
#endif

// The level scene makes some ten megabytes of small blocks as it loads: the heap grows in
// one step, backed by huge pages where the system offers them on request, so that it
// costs a few page faults rather than thousands.
void growHeapInOneStep() {
    constexpr size_t kStep = 64u << 20;
    constexpr uintptr_t kHuge = 2u << 20;
    ::mallopt(M_TOP_PAD, static_cast<int>(kStep));
    void* probe = std::malloc(64 << 10);  // more than the first heap has left: it grows
    auto from = (reinterpret_cast<uintptr_t>(probe) + kHuge - 1) & ~(kHuge - 1);
    auto to = reinterpret_cast<uintptr_t>(::sbrk(0)) & ~(kHuge - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(probe);
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = headlessCommand(argc, argv);
#ifdef LONGSHOT_WINDOW_PROGRAM
    if (!headless) becomeWindowProgram(argv);
#endif
    if (headless) growHeapInOneStep();
    session::PrebuiltScenes::use(
        std::string_view(longshot_scene_plans,
                         static_cast<size_t>(longshot_scene_plans_end - longshot_scene_plans)));
#ifdef LONGSHOT_WINDOW
    return app::runCli(argc, argv, &window::windowFrontEnd());
#else
    return app::runCli(argc, argv);
#endif
}
