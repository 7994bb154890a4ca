/*
 * Creates components from their class tables and finds fields and methods by a linear search on
 * the name, giving null when nothing matches.
 */
#include "engine/Reflection.h"

#include "engine/Component.h"

namespace engine {

std::shared_ptr<Component> ClassInfo::create() const {
    auto component = factory_();
    // Static and enumeration fields have no nameRefs, hence the test.
    for (const auto& f : fields_)
        if (f.nameRefs) f.nameRefs(component.get());
    return component;
}

const FieldInfo* ClassInfo::field(const std::string& name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(const std::string& name) const {
    for (const auto& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace engine
