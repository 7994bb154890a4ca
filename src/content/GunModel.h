#pragma once

#include <string>
#include <vector>

#include "render/FrameData.h"

namespace content {

// How a held gun moves this frame.
struct GunMotion {
    float recoil = 0;    // 1 at the shot, fading to 0
    float reload = 0;    // 0 to 1 through a reload, 0 when none
    float raise = 0;     // 0 at the hip, 1 raised to the eye
    bool hands = false;  // held: the player's gloved hands and sleeves on it
};

// The store's eleven guns (and the sidearm, a pistol of its own) built from parts: barrel length
// and profile, stock, scope and mounts, magazine, bipod, muzzle brake, finish. Later guns are
// longer, heavier and carry bigger glass. A model lies along +z (the muzzle ahead), its grip at the
// origin, about a metre long for the first gun; `frame` takes it to where it is drawn.
class GunModel {
public:
    static constexpr int kStoreGuns = 11;

    static void build(int gun, const render::Mat4& frame, const GunMotion& motion,
                      std::vector<render::MeshInstance>& out);
    // The store gun a picture stands for ("gun_svd", ...), or -1.
    static int storeGunOfPicture(const std::string& sprite);
    // A store gun on show, turned `yawDegrees` about the upright through its middle, framed
    // large and lit along its edges on a stage `aspect` times as wide as it is tall.
    static render::ShownModel onShow(int gun, float yawDegrees, float aspect);
};

}  // namespace content
