#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

// One handler a button runs: `Class.Method` with an optional argument, on the component of
// that class on `target` when the data names one, else on the first of that class.
struct ButtonBinding {
    std::string className;
    std::string method;
    MethodArg arg;
    Ref<GameObject> target;
};

class Button final : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool pressable = true;
    std::vector<ButtonBinding> onClick;
};

}  // namespace engine
