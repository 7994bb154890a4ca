// Builds every scene of a folder with the game's own loader and writes down what each
// build did, beside the file's text, for the game's binary to carry (engine/ScenePlanFile.h).
// A scene with a fault is left out: the game then parses it, and reports it, as ever.
#include <fstream>
#include <iostream>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/ScenePlanFile.h"
#include "session/GameClasses.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: longshot_compile_scenes SCENES_FOLDER OUT\n";
        return 2;
    }
    engine::Engine engine;
    session::registerGameClasses(engine.registry());
    engine::SceneLoader loader(argv[1], engine.registry());
    for (const auto& fault : loader.validateAll())
        std::cerr << "longshot_compile_scenes: left out: " << fault << '\n';
    std::string bytes = engine::ScenePlanFile::write(loader.builtScenes());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) {
        std::cerr << "longshot_compile_scenes: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
