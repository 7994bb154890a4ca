#pragma once

namespace render {

// How finely the 3D view is drawn: the share of the window's pixels it is drawn at and the
// texels across the sun's shadow map. The quality tier and the machine choose, as a
// phone's tier would; what the player asks for on the command line wins.
struct RenderTier {
    // What the choice is made from.
    struct Machine {
        int textureLimit = 0;        // the quality tier: 0 full-size textures, 1 half, ...
        bool softwareGl = false;     // drawn by the processors, not a graphics card
        int processors = 1;          // that the game may run on
        float askedRenderScale = 0;  // 0 for the tier's own
        int askedShadowSize = -1;    // -1 for the tier's own, 0 for no shadows
        bool lightFirst = false;     // a page in a browser: the light tier unless asked for more
        int viewLines = 0;           // the 3D view's height in the window's pixels, 0 unknown
    };

    // Software OpenGL on this many processors or fewer draws the light tier.
    static constexpr int kSmallMachine = 2;

    float renderScale = 1;
    int shadowSize = 2048;
    bool light = false;  // the lighter tier a small machine gets

    static RenderTier choose(const Machine& machine);
};

}  // namespace render
