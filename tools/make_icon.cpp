// Writes the game's icon as a PNG for the desktop: make_icon OUT.png
#include <iostream>
#include <string>

#include "render/AppIcon.h"
#include "render/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icon OUT.png\n";
        return 2;
    }
    std::string error;
    if (!render::writePng(argv[1], render::AppIcon::kSize, render::AppIcon::kSize,
                          render::AppIcon::rgb(), error)) {
        std::cerr << "make_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
