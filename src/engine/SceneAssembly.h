#pragma once

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ScenePlan.h"

namespace engine {

// Makes a scene from a plan's entries, taken one at a time in the plan's order: the same
// objects, components and settings in the same order as the build that wrote the plan.
// An entry that does not fit what has been made so far (a number out of range, a field of
// another class) is refused, and the scene made so far is then to be dropped.
class SceneAssembly {
public:
    void reserve(size_t objects, size_t components);
    bool addObject(const ScenePlan::Object& planned);
    bool apply(const ScenePlan::Step& step);
    std::vector<std::shared_ptr<GameObject>> takeRoots() { return std::move(roots_); }
    size_t components() const { return components_.size(); }

private:
    bool owns(const Component& component, const FieldInfo* field) const;

    std::vector<std::shared_ptr<GameObject>> objects_, roots_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
