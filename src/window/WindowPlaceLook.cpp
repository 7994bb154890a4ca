/*
 * Turns a level's place data into the environment look that the renderer takes. One overload picks
 * the place by the level number in the prefs and hands its component to the other, which copies it
 * field by field. Nothing is cached, so each call reads the current values.
 */
#include "window/WindowPlaceLook.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/PlaceLook.h"
#include "level/GameManager.h"
#include "state/PrefKeys.h"

namespace window {

using render::Rgba;

render::EnvironmentLook WindowPlaceLook::of(engine::Engine& engine, bool inLevel) {
    if (!inLevel) return render::EnvironmentLook::studio();
    auto levels = level::GameManager::instance.lock();
    // A stored number outside the levels is pulled to the nearest end, so -1 gives 0; the indexing
    // below also needs levelEnvironments to hold kLevelCount entries.
    int index = std::clamp(engine.prefs().GetInt(state::keys::Level), 0, level::kLevelCount - 1);
    // An expired manager, an expired place or a missing component all fall through to the default
    // look.
    if (levels)
        if (auto place = levels->levelEnvironments[static_cast<size_t>(index)].lock())
            if (auto* look = place->GetComponent<engine::PlaceLook>()) return of(*look);
    return render::EnvironmentLook{};  // a level scene without a place of its own
}

render::EnvironmentLook WindowPlaceLook::of(const engine::PlaceLook& place) {
    render::EnvironmentLook look;
    look.zenith = Rgba::of(place.zenith);
    look.horizon = Rgba::of(place.horizon);
    look.ground = Rgba::of(place.ground);
    // Carried over by number, so both enumerations must keep the same order.
    look.groundSurface = static_cast<render::Surface>(static_cast<int>(place.groundSurface));
    look.sun = Rgba::of(place.sun);
    look.sunStrength = place.sunStrength;
    look.sunDirection = render::EnvironmentLook::lightFrom(place.sunAzimuth, place.sunElevation);
    look.haze = place.haze;
    look.ambient = place.ambient;
    look.cloudColour = Rgba::of(place.clouds);
    // Cover and lit windows are held to 0 to 1, so 1.3 becomes 1; strength, haze and ambient pass
    // unchanged.
    look.cloudCover = std::clamp(place.cloudCover, 0.0f, 1.0f);
    look.windowsLit = std::clamp(place.windowsLit, 0.0f, 1.0f);
    look.cover[0] = Rgba::of(place.coverA);
    look.cover[1] = Rgba::of(place.coverB);
    look.cover[2] = Rgba::of(place.coverC);
    look.metal = Rgba::of(place.metal);
    look.uniform = Rgba::of(place.uniform);
    look.trousers = Rgba::of(place.trousers);
    look.gear = Rgba::of(place.gear);
    look.skin = Rgba::of(place.skin);
    look.armband = Rgba::of(place.armband);
    return look;
}

}  // namespace window
