/*
 * Plays a step sound at a steady interval while the player moves, with a separate interval for
 * sprinting.
 */
#include "shooter/Footsteps.h"

#include <cmath>

#include "engine/Engine.h"
#include "shooter/PlayerInput.h"
#include "shooter/SoundMute.h"

namespace shooter {

ENGINE_REFLECT(Footsteps) {
    r.field("walkInterval", &Footsteps::walkInterval);
    r.field("sprintInterval", &Footsteps::sprintInterval);
    r.field("input", &Footsteps::input);
}

void Footsteps::Update() {
    SoundMute::apply(gameObject(), SoundMute::world());
    auto in = input.lock();
    if (!in || (std::fabs(in->state.move) < 0.1f && std::fabs(in->state.strafe) < 0.1f)) {
        // Standing still clears the timer, so the first step sounds a full interval after movement
        // begins.
        sinceStep_ = 0;
        return;
    }
    sinceStep_ += engine::time().deltaTime;
    float interval = in->state.sprint ? sprintInterval : walkInterval;
    if (sinceStep_ < interval) return;
    // Time beyond the interval is dropped, so a long frame plays one step, not several.
    sinceStep_ = 0;
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot();
}

}  // namespace shooter
