/*
 * Picks an enemy's model builder by name from a fixed table and forwards the call to it.
 */
#include "content/EnemyModels.h"

#include <array>

#include "content/DroneModel.h"

namespace content {

namespace {

using ModelMaker = void (*)(const render::Mat4& zone, double time, bool dead,
                            std::vector<render::MeshInstance>& out);

struct Entry {
    std::string_view name;
    ModelMaker build;
};

// A new model needs only a row here, given a build function with ModelMaker's signature.
constexpr std::array kModels = {
    Entry{"drone", &content::DroneModel::build},
};

}  // namespace

bool EnemyModels::build(std::string_view model, const render::Mat4& zone, double time, bool dead,
                        std::vector<render::MeshInstance>& out) {
    for (const Entry& entry : kModels)
        if (entry.name == model) {
            entry.build(zone, time, dead, out);
            return true;
        }
    // Nothing has been appended to out on this path.
    return false;
}

}  // namespace content
