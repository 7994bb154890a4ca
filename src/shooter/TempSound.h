#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace shooter {

// One clip played once at a place, by an object made for it and gone when it is done.
class TempSound : public engine::Component {
    ENGINE_COMPONENT(TempSound)
public:
    float lifetime = 2.0f;

    static void PlayAt(const std::string& clip, const engine::Vec3& point);
    void Start() override;
    void Update() override;
    void Expire();
};

}  // namespace shooter
