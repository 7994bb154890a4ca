/*
 * Reflects the range as plain fields but the value through accessors, so reflected writes are
 * clamped by setValue too.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REFLECT(Slider) {
    r.field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue);
    engine::FieldInfo value;
    value.name = "value";
    value.kind = FieldKind::Float;
    value.get = [](Component* c, size_t) { return Value(static_cast<Slider*>(c)->value()); };
    value.set = [](Component* c, size_t, const Value& v) {
        float f = 0;
        detail::fromValue(f, v);
        static_cast<Slider*>(c)->setValue(f);
    };
    r.custom(std::move(value));
}

void Slider::setValue(float v) {
    // NaN compares false with both ends, so std::clamp would let it through.
    if (std::isnan(v)) v = minValue;
    // std::clamp needs ordered ends: with minValue 5 and maxValue 1, 7 becomes 5.
    value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

}  // namespace engine
