#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"

namespace engine {

class Engine;

// Builds scenes from their JSON files in the assets folder (format: docs/scene-format.md).
// Every fault is reported with file, object path and field, and the scene does not load.
class SceneLoader {
public:
    SceneLoader(std::filesystem::path scenesFolder, const ComponentRegistry& registry);

    // Builds the named scene into the engine; throws SceneError having added nothing.
    void build(Engine& engine, const std::string& scene) const;
    // Checks every scene file of the folder; one message per fault, none when all is well.
    std::vector<std::string> validateAll() const;
    // The scene names the folder holds.
    std::vector<std::string> sceneNames() const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    const ComponentRegistry& registry_;
};

}  // namespace engine
