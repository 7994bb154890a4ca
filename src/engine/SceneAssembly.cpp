/*
 * Replays a plan into live objects: addObject makes the objects with their components, and apply
 * then sets fields on them. Plan entries refer to both by number, which is the position in
 * objects_ or components_, so the calls must follow the plan's order. Numbers are checked before
 * use, and false means that the entry did not fit.
 */
#include "engine/SceneAssembly.h"

#include "engine/Button.h"

namespace engine {

void SceneAssembly::reserve(size_t objects, size_t components) {
    objects_.reserve(objects);
    components_.reserve(components);
}

bool SceneAssembly::addObject(const ScenePlan::Object& planned) {
    // A parent must be made before its children: with three objects so far, 0 to 2 are valid
    // parents and -1 marks a root.
    if (planned.parent < -1 || planned.parent >= static_cast<int64_t>(objects_.size()))
        return false;
    auto object = std::make_shared<GameObject>(planned.name);
    if (planned.parent >= 0)
        objects_[static_cast<size_t>(planned.parent)]->addChild(object);
    else
        roots_.push_back(object);
    object->tag = planned.tag;
    object->layer = planned.layer;
    object->SetActive(planned.shown);
    object->localPosition = planned.position;
    object->localRotation = planned.rotation;
    object->localScale = planned.scale;
    for (const ClassInfo* info : planned.components) {
        auto component = info->create();
        object->attach(component);
        // Components are numbered across all objects in the order they are made; Step::component
        // counts the same way.
        components_.push_back(std::move(component));
    }
    objects_.push_back(std::move(object));
    return true;
}

// The field's closures cast the component unchecked, so the field must lie within the vector of
// that component's class.
bool SceneAssembly::owns(const Component& component, const FieldInfo* field) const {
    const auto& fields = component.classInfo().fields();
    return field && !fields.empty() && field >= &fields.front() && field <= &fields.back();
}

bool SceneAssembly::apply(const ScenePlan::Step& step) {
    if (step.component >= components_.size()) return false;
    Component* component = components_[step.component].get();
    if (!owns(*component, step.field)) return false;
    auto target = [&](int32_t number) -> const std::shared_ptr<GameObject>* {
        return number >= 0 && static_cast<size_t>(number) < objects_.size()
                   ? &objects_[static_cast<size_t>(number)]
                   : nullptr;
    };
    switch (step.kind) {
        case ScenePlan::StepKind::Resize:
            if (!step.field->resize) return false;
            step.field->resize(component, step.index);
            return true;
        case ScenePlan::StepKind::NameRefs:
            if (!step.field->nameRefs) return false;
            step.field->nameRefs(component);
            return true;
        case ScenePlan::StepKind::Set: {
            // A negative target means that the step carries the value itself.
            if (step.target < 0) {
                step.field->set(component, step.index, step.value);
                return true;
            }
            const auto* object = target(step.target);
            if (!object) return false;
            if (step.field->kind == FieldKind::Object) {
                step.field->set(component, step.index, *object);
                return true;
            }
            // A component reference is planned as the object that holds it; the component is then
            // found there by class.
            Component* c = (*object)->componentByClass(step.field->refClass);
            if (!c) return false;
            step.field->set(component, step.index, c->shared_from_this());
            return true;
        }
        case ScenePlan::StepKind::Bindings: {
            auto* button = dynamic_cast<Button*>(component);
            if (!button) return false;
            // The planned bindings replace the present ones. A refusal midway leaves a partial
            // list.
            button->onClick.clear();
            for (const auto& planned : step.bindings) {
                ButtonBinding b = planned.binding;
                if (planned.target >= 0) {
                    const auto* object = target(planned.target);
                    if (!object) return false;
                    b.target = *object;
                }
                // Named even without a target, since an empty reference is the one whose name gets
                // reported.
                b.target.setName(planned.targetName);
                button->onClick.push_back(std::move(b));
            }
            return true;
        }
    }
    return false;
}

}  // namespace engine
