#pragma once

#include <string>

#include "runner/RefResolver.h"
#include "runner/ScriptValue.h"

namespace runner {

// Reads and writes fields through the reflection tables, as `field` and `set field` name
// them: `Class.name`, `Class.name[I]`, `REF:Class.name`, and the engine's settings as the
// pseudo-classes `Graphics` and `Device`.
class FieldAccess {
public:
    explicit FieldAccess(const RefResolver& refs, engine::Engine& engine)
        : refs_(refs), engine_(engine) {}

    ScriptValue read(const std::string& target) const;
    void write(const std::string& target, const std::string& value) const;

private:
    struct Slot {
        const engine::FieldInfo* field = nullptr;
        std::shared_ptr<engine::Component> component;  // null for a static field
        size_t index = 0;
        std::string name;  // as written, for messages
    };

    Slot locate(const std::string& target) const;
    ScriptValue toScript(const Slot& slot) const;
    engine::Value fromText(const Slot& slot, const std::string& text) const;
    bool readSetting(const FieldName& name, ScriptValue& out) const;
    bool writeSetting(const FieldName& name, const std::string& text) const;

    const RefResolver& refs_;
    engine::Engine& engine_;
};

}  // namespace runner
