#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Text.h"

namespace menu {

// Types its label's text back in, one 16-bit text unit at a time, each time it is shown.
class Typetext : public engine::Component {
    ENGINE_COMPONENT(Typetext)
public:
    float letterPause = 0.05f;

    void OnEnable() override;

private:
    engine::Routine TYPING();

    std::string message;
    engine::Ref<engine::Text> textComp;
};

}  // namespace menu
