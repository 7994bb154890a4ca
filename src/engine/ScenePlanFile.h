#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ScenePlan.h"

namespace engine {

// Scene builds written down ahead of time, each beside the exact text of the scene file it
// was built from: a scene whose file still reads byte for byte the same is made from its
// plan without parsing; any other text is parsed as ever. Made at build time from the
// game's own scene files by the same class tables that read it back.
class ScenePlanFile {
public:
    struct Entry {
        std::string scene;
        std::string text;
        std::shared_ptr<const ScenePlan> plan;
    };

    static std::string write(const std::vector<Entry>& entries);

    // Over bytes that outlive this object (the game keeps them in its own image); a
    // malformed or foreign file simply holds no plan.
    explicit ScenePlanFile(std::string_view bytes);

    // The objects of `scene`, made from its plan, when `text` is the text the plan was made
    // from and every class and field it names is in `registry`; nothing otherwise.
    std::optional<std::vector<std::shared_ptr<GameObject>>> build(
        const std::string& scene, const std::string& text, const ComponentRegistry& registry) const;
    size_t size() const { return scenes_.size(); }

private:
    struct Stored {
        std::string scene;
        std::string_view text, plan;
    };
    std::vector<Stored> scenes_;
};

}  // namespace engine
