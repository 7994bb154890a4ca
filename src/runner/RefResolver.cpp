/*
 * Walks a REF through the world as it stands: start finds the first object, then each step
 * replaces it with a child or with the object that a component's field points to. A step that
 * finds nothing throws, so the walk does not go on from a null object. Results are not cached, so
 * the same REF can give another object later. Class names are checked before the scene, so a
 * misspelt class is reported as unknown even when no scene is loaded.
 */
#include "runner/RefResolver.h"

#include "runner/ScriptError.h"

namespace runner {

namespace {

std::shared_ptr<engine::GameObject> nthLiveChild(const engine::GameObject& object, size_t n) {
    // Destroyed children can still be in the list but do not count. With children A, B (destroyed)
    // and C, n = 1 gives C.
    size_t seen = 0;
    for (const auto& child : object.children()) {
        if (child->destroyed) continue;
        if (seen++ == n) return child;
    }
    return nullptr;
}

// Counts by the same rule as nthLiveChild, so the number in the error matches the indices that
// resolve, 0 to n - 1.
size_t liveChildren(const engine::GameObject& object) {
    size_t n = 0;
    for (const auto& child : object.children())
        n += child->destroyed ? 0 : 1;
    return n;
}

}  // namespace

void RefResolver::requireWorld() const {
    if (engine_.activeScene().empty()) throw ScriptError("no scene is loaded (start comes first)");
}

const engine::ClassInfo& RefResolver::classNamed(const std::string& name) const {
    const engine::ClassInfo* info = engine_.registry().find(name);
    if (!info) throw ScriptError("unknown class \"" + name + "\"");
    return *info;
}

std::shared_ptr<engine::Component> RefResolver::firstOf(const std::string& className) const {
    // The result is dropped: the call tells an unknown class from one that merely has no component
    // in the scene.
    classNamed(className);
    requireWorld();
    auto component = engine_.firstComponent(className);
    if (!component)
        throw ScriptError("no " + className + " in scene \"" + engine_.activeScene() + "\"");
    return component;
}

std::shared_ptr<engine::Component> RefResolver::componentOn(const engine::GameObject& object,
                                                            const std::string& className) const {
    classNamed(className);
    engine::Component* component = object.componentByClass(className);
    if (!component) throw ScriptError("object " + object.path() + " has no " + className);
    // Joins the ownership that already exists, so the caller holds a share of the component while
    // it reads the field.
    return component->shared_from_this();
}

// `on` may be null only for a static field. `where` ends the "is null" message with the object a
// hop came from; it is empty for the start of a REF. The checks go from the field's declaration to
// its content, so the message names the first thing that fails.
std::shared_ptr<engine::GameObject> RefResolver::objectField(
    const std::shared_ptr<engine::Component>& on, const engine::ClassInfo& info,
    const FieldName& name, const std::string& where) const {
    const engine::FieldInfo* field = info.field(name.field);
    if (!field) throw ScriptError("class " + info.name() + " has no field \"" + name.field + "\"");
    if (field->kind != engine::FieldKind::Object && field->kind != engine::FieldKind::Component)
        throw ScriptError(name.text() + " does not name an object");
    if (!field->isStatic && !on) throw ScriptError("no " + info.name() + " in the scene");
    size_t index = 0;
    if (name.index) {
        if (!field->isArray)
            throw ScriptError(name.field + " is not an array: " + name.text() + " has no entry");
        // An array without a size function counts as empty, so each index is refused. With 3
        // entries, [0] to [2] are valid and [3] is out of range.
        size_t size = field->size ? field->size(on.get()) : 0;
        if (*name.index >= size)
            throw ScriptError(name.text() + ": index out of range (" + name.field + " has " +
                              std::to_string(size) + " entries)");
        index = *name.index;
    } else if (field->isArray) {
        throw ScriptError(name.text() + " is an array: write " + name.text() + "[I]");
    }
    // The index stays 0 for a field that is not an array.
    engine::Value value = field->get(on.get(), index);
    if (auto* object = std::get_if<std::shared_ptr<engine::GameObject>>(&value))
        if (*object && !(*object)->destroyed) return *object;
    // A component stands for the object it sits on. A link to a destroyed object is treated like a
    // null one and ends in the same error.
    if (auto* component = std::get_if<std::shared_ptr<engine::Component>>(&value))
        if (*component && !(*component)->gameObject().destroyed)
            return (*component)->gameObject().shared_from_this();
    throw ScriptError(name.text() + where + " is null");
}

std::shared_ptr<engine::GameObject> RefResolver::start(const RefPath& ref) const {
    switch (ref.start) {
        case RefPath::Start::Target: {
            auto target = target_ ? target_() : nullptr;
            if (!target) throw ScriptError("@target: no kill or hit has struck an enemy yet");
            // The shared pointer keeps a struck enemy in memory even after it has left the world,
            // so its state has to be asked.
            if (target->destroyed || !target->inWorld)
                throw ScriptError("@target: the enemy it named is gone");
            return target;
        }
        case RefPath::Start::NthComponent: {
            classNamed(ref.className);
            requireWorld();
            auto all = engine_.componentsOf(ref.className);
            // N counts from 0: with two components, #0 and #1 resolve and #2 fails.
            if (ref.nth >= all.size())
                throw ScriptError("no " + ref.className + "#" + std::to_string(ref.nth) +
                                  ": scene \"" + engine_.activeScene() + "\" has " +
                                  std::to_string(all.size()) + " " + ref.className);
            return all[ref.nth]->gameObject().shared_from_this();
        }
        case RefPath::Start::Field: {
            const engine::ClassInfo& info = classNamed(ref.field.className);
            const engine::FieldInfo* field = info.field(ref.field.field);
            std::shared_ptr<engine::Component> on;
            // A static field needs neither a component nor a loaded scene. An unknown field goes
            // through firstOf too, so a missing scene or component is reported before the missing
            // field.
            if (!field || !field->isStatic) on = firstOf(ref.field.className);
            return objectField(on, info, ref.field, "");
        }
    }
    // Not reached while each Start value has its case above. A new value without one would give
    // null, which resolve does not check for.
    return nullptr;
}

std::shared_ptr<engine::GameObject> RefResolver::resolve(const std::string& text) const {
    return resolve(RefPath::parse(text));
}

std::shared_ptr<engine::GameObject> RefResolver::resolve(const RefPath& ref) const {
    auto object = start(ref);
    for (const auto& step : ref.steps) {
        switch (step.kind) {
            case RefPath::Step::Kind::ChildIndex: {
                auto child = nthLiveChild(*object, step.index);
                if (!child)
                    throw ScriptError(ref.text + ": " + object->path() + " has no child " +
                                      std::to_string(step.index) + " (it has " +
                                      std::to_string(liveChildren(*object)) + ")");
                object = child;
                break;
            }
            case RefPath::Step::Kind::ChildName: {
                auto child = object->findChild(step.name);
                if (!child)
                    throw ScriptError(ref.text + ": " + object->path() + " has no child \"" +
                                      step.name + "\"");
                object = child;
                break;
            }
            case RefPath::Step::Kind::Hop: {
                auto component = componentOn(*object, step.hop.className);
                // The field is looked up in the class info of the component that was found, and
                // the path of the object before the hop goes into the error.
                object = objectField(component, component->classInfo(), step.hop,
                                     " on " + object->path());
                break;
            }
        }
    }
    return object;
}

}  // namespace runner
