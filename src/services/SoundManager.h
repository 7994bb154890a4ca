#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace services {

// Keeps the "MUTED" toggle and mutes the audio source on its own object. The first one
// created lives for the whole run; copies in scenes loaded later remove themselves, so the
// source keeps its state across scenes.
class SoundManager : public engine::Component {
    ENGINE_COMPONENT(SoundManager)
public:
    // The one sound manager of the run; a missing one is a missing reference.
    static SoundManager& Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;

    void MutePressed();

private:
    void applyMute();

    static engine::Ref<SoundManager> instance;
    bool isMuted = false;
};

}  // namespace services
