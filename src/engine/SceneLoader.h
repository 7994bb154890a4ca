#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/ScenePlanFile.h"

namespace engine {

class Engine;
class GameObject;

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
    // How many times a scene file's text has been parsed (a file read again unchanged is not).
    size_t parses() const;
    // Plans made ahead of time: a scene whose file reads as the plan's source is not parsed.
    void usePrebuilt(std::shared_ptr<const ScenePlanFile> plans) { prebuilt_ = std::move(plans); }
    // Every scene built without a fault so far, with its file's text, for a ScenePlanFile.
    std::vector<ScenePlanFile::Entry> builtScenes() const;

    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;
    ~SceneLoader();

private:
    class ParsedFiles;

    std::vector<std::shared_ptr<GameObject>> buildScene(const std::string& scene,
                                                        std::vector<std::string>& messages) const;

    std::filesystem::path folder_;
    const ComponentRegistry& registry_;
    // The level scene is large and loaded again for every level: what its build did is kept
    // and done again, without parsing, as long as the file's text is byte for byte the same.
    std::unique_ptr<ParsedFiles> parsed_;
    std::shared_ptr<const ScenePlanFile> prebuilt_;
};

}  // namespace engine
