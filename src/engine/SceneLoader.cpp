#include "engine/SceneLoader.h"

#include "engine/Engine.h"

namespace engine {

SceneLoader::SceneLoader(std::filesystem::path scenesFolder, const ComponentRegistry& registry)
    : folder_(std::move(scenesFolder)), registry_(registry) {}

void SceneLoader::build(Engine&, const std::string& scene) const {
    throw SceneError("scene \"" + scene + "\": the scene loader is still being written");
}

std::vector<std::string> SceneLoader::validateAll() const { return {"the scene loader is still being written"}; }

std::vector<std::string> SceneLoader::sceneNames() const { return {}; }

}  // namespace engine
