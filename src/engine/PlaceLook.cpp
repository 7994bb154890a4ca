/*
 * Registers each setting of a place's look for reflection, pairing a text name with its member, so
 * a member added to the class needs an entry here to be known by name.
 */
#include "engine/PlaceLook.h"

namespace engine {

ENGINE_REFLECT(PlaceLook) {
    r.field("zenith", &PlaceLook::zenith).field("horizon", &PlaceLook::horizon);
    r.field("ground", &PlaceLook::ground);
    // The names carry no values, so their order ties them to Surface, from Plain to Glow, twelve
    // of each; a surface added there needs its name at the same position.
    r.enumField("groundSurface", &PlaceLook::groundSurface,
                {"plain", "plaster", "brick", "concrete", "sand", "grass", "metal", "wood", "stone",
                 "snow", "windows", "glow"});
    r.field("sun", &PlaceLook::sun).field("sunStrength", &PlaceLook::sunStrength);
    r.field("sunAzimuth", &PlaceLook::sunAzimuth).field("sunElevation", &PlaceLook::sunElevation);
    r.field("haze", &PlaceLook::haze).field("ambient", &PlaceLook::ambient);
    r.field("clouds", &PlaceLook::clouds).field("cloudCover", &PlaceLook::cloudCover);
    r.field("windowsLit", &PlaceLook::windowsLit);
    r.field("coverA", &PlaceLook::coverA).field("coverB", &PlaceLook::coverB);
    r.field("coverC", &PlaceLook::coverC).field("metal", &PlaceLook::metal);
    r.field("uniform", &PlaceLook::uniform).field("trousers", &PlaceLook::trousers);
    r.field("gear", &PlaceLook::gear).field("skin", &PlaceLook::skin);
    r.field("armband", &PlaceLook::armband);
}

}  // namespace engine
