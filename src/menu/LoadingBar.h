#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace menu {

// A progress track on its own object whose first child, the fill, grows from the left with
// the percentage that a label counts ("42%"): the count itself stays the label's owner's.
class LoadingBar : public engine::Component {
    ENGINE_COMPONENT(LoadingBar)
public:
    engine::Ref<engine::Text> percent;

    void Update() override;

    // 0 to 1 from a label's leading whole number of percent; 0 without one.
    static float fractionOf(const std::string& label);
};

}  // namespace menu
