/*
 * Holds a label's string and look as public component fields, which other code sets directly
 * without any check here.
 */
#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };

// A text label.
class Text final : public Component {
    ENGINE_COMPONENT(Text)
public:
    std::string text;
    Colour colour;
    int32_t fontSize = 24;
    TextAlign alignment = TextAlign::Centre;
};

}  // namespace engine
