#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace engine {

// What a build of a scene file did, step by step, kept to build the same scene again
// without its file: the objects in the order they were made, each with its header and
// its components' classes, then every field setting in the order it was made.
struct ScenePlan {
    struct Object {
        std::string name, tag;
        int32_t parent = -1;  // an earlier object; -1 for a root
        int layer = 0;
        bool shown = true;
        Vec3 position, scale;
        Quat rotation;
        std::vector<const ClassInfo*> components;
    };
    enum class StepKind { Set, Resize, NameRefs, Bindings };
    struct Binding {
        ButtonBinding binding;  // its target aside
        int32_t target = -1;
        std::string targetName;
    };
    struct Step {
        StepKind kind = StepKind::Set;
        uint32_t component = 0;  // in the order attached over the whole scene
        const FieldInfo* field = nullptr;
        size_t index = 0;     // Set: the entry; Resize: the size
        Value value;          // Set: the value, unless it is a reference
        int32_t target = -1;  // Set of a reference: the object it names, or its component's
        std::vector<Binding> bindings;
    };
    std::vector<Object> objects;
    std::vector<Step> steps;
    size_t components = 0;
};

}  // namespace engine
