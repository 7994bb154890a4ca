#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "runner/RefPath.h"

namespace runner {

// Finds the object a REF names in the engine's world, or says exactly which step fails.
class RefResolver {
public:
    // Gives the object of `@target`; throws ScriptError when there is none.
    using TargetSource = std::function<std::shared_ptr<engine::GameObject>()>;

    RefResolver(engine::Engine& engine, TargetSource target)
        : engine_(engine), target_(std::move(target)) {}

    std::shared_ptr<engine::GameObject> resolve(const std::string& text) const;
    std::shared_ptr<engine::GameObject> resolve(const RefPath& ref) const;

    // A registered class, or ScriptError "unknown class".
    const engine::ClassInfo& classNamed(const std::string& name) const;
    // The first component of a class in scene order (survivors first), or ScriptError.
    std::shared_ptr<engine::Component> firstOf(const std::string& className) const;
    // The component of a class on an object, or ScriptError.
    std::shared_ptr<engine::Component> componentOn(const engine::GameObject& object,
                                                   const std::string& className) const;

private:
    std::shared_ptr<engine::GameObject> start(const RefPath& ref) const;
    std::shared_ptr<engine::GameObject> objectField(const std::shared_ptr<engine::Component>& on,
                                                    const engine::ClassInfo& info,
                                                    const FieldName& name,
                                                    const std::string& where) const;
    void requireWorld() const;

    engine::Engine& engine_;
    TargetSource target_;
};

}  // namespace runner
