/*
 * Hands the arguments to runCli, adding the window front end when built in.
 */
#include "app/Cli.h"
#ifdef LONGSHOT_WINDOW
#include "app/WindowCli.h"
#endif

int main(int argc, char** argv) {
#ifdef LONGSHOT_WINDOW
    return app::runCli(argc, argv, &app::windowFrontEnd());
#else
    return app::runCli(argc, argv);
#endif
}
