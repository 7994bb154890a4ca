#include "engine/Button.h"

namespace engine {

ENGINE_REFLECT(Button) {
    r.field("pressable", &Button::pressable);
    FieldInfo bindings;
    bindings.name = "onClick";
    bindings.kind = FieldKind::Bindings;  // filled by the scene loader itself
    r.custom(std::move(bindings));
}

}  // namespace engine
