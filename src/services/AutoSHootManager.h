#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace services {

// Keeps the "AutoShoot" toggle, which silences the weapon sounds. It only stores the
// flag: whoever plays those sounds reads the key itself.
class AutoSHootManager : public engine::Component {
    ENGINE_COMPONENT(AutoSHootManager)
public:
    static engine::Ref<AutoSHootManager> Instance;  // the one created most recently

    void Awake() override;
    void Start() override;

    void MutePressed();

private:
    bool isMuted = false;
};

}  // namespace services
