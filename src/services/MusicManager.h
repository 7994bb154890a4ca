#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace services {

// Keeps the "MUTEDMUSIC" toggle, which silences the effect sounds (button clicks, the head-shot
// sound, the kit's world sounds). It only stores the flag: whoever plays those sounds reads the key
// itself.
class MusicManager : public engine::Component {
    ENGINE_COMPONENT(MusicManager)
public:
    static engine::Ref<MusicManager> Instance;  // the one created most recently

    void Awake() override;
    void Start() override;

    void MutePressed();

private:
    bool isMuted = false;
};

}  // namespace services
