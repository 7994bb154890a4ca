#pragma once

#include "engine/Component.h"

namespace engine {

// A slider; its value always lies within its range.
class Slider final : public Component {
    ENGINE_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    float value() const { return value_; }
    void setValue(float v);

private:
    float value_ = 0;
};

}  // namespace engine
