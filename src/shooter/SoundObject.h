#pragma once

#include <string>

#include "engine/AudioSource.h"
#include "engine/Engine.h"

namespace shooter {

// The short-lived sound objects of the kit (an impact, a spent case, a one-off sound): a new
// object at a point with one sound source of its clip and the component that plays it.
struct SoundObject {
    template <class Player>
    static void spawn(const std::string& name, const std::string& clip, const engine::Vec3& point) {
        auto object = engine::world().instantiate(name);
        object->localPosition = point;
        auto source = object->addComponent<engine::AudioSource>();
        source->clip = clip;
        object->addComponent<Player>();
    }
};

}  // namespace shooter
