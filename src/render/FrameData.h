#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "render/Environment.h"
#include "render/Mat4.h"
#include "render/Rgba.h"

// One frame as the renderer draws it: plain values only, copied out of the game once a frame
// by the app's gathering. Nothing here points back into the game, so drawing can never
// change it and the renderer needs no game header.
namespace render {

// ---------------------------------------------------------------------------------------
// The 3D view

// The unit shapes: a box, a sphere of diameter 1, a capsule 1 wide and 2 tall, a cylinder
// 1 wide and 1 tall along y, all centred.
enum class Shape { Box, Sphere, Capsule, Cylinder };

// How a surface takes the light.
struct Material {
    Rgba colour;
    bool glow = false;     // lit by itself: flashes, fire, the pickup's shine
    bool checker = false;  // ground: its grain laid in world metres, the place's own
    Surface surface = Surface::Plain;
    float rim = 0;  // a rim of sunlight, for what must stand out (the soldiers)
    // A soldier's part: less of the haze over it, so that he reads at range; `lamp`, the
    // light his own muzzle flash throws on him all round; and the light of the lamps and
    // windows near his post, from the way `lampTowards` (a unit vector), `lampColour` times
    // its strength (black for none).
    bool figure = false;
    float lamp = 0;
    engine::Vec3 lampTowards{0, 1, 0};
    Rgba lampColour{0, 0, 0, 1};
};

// What a shape does in the sun's shadows.
enum class ShadowRole {
    Own,      // casts its own
    None,     // casts none: its figure's stand-in casts for it
    StandIn,  // is not seen, and casts for a figure of many small parts that move
};

// What a soldier's shape is of the things a test looks for: his hands on the rifle.
enum class FigurePart { None, Hand, Grip, Receiver, Rifle };

struct MeshInstance {
    Shape shape = Shape::Box;
    Mat4 model;  // from the unit shape to the world
    Material material;
    ShadowRole shadow = ShadowRole::Own;
    FigurePart part = FigurePart::None;
};

// A part of the kill cam's target as drawn, for the window's layout.
struct FigurePartBox {
    FigurePart part = FigurePart::None;
    Mat4 model;
};

// One shape and material drawn at many places (a level's rocks, crates, trees).
struct InstancedMesh {
    Shape shape = Shape::Box;
    Material material;
    std::vector<Mat4> models;
};

struct PointLight {
    engine::Vec3 position;
    Rgba colour;
    float range = 10;
};

struct CameraView {
    engine::Vec3 eye;
    engine::Quat rotation;
    float fieldOfView = 60;  // degrees, vertical, the scope's zoom applied
    float aspect = 16.0f / 9.0f;
    float nearClip = 0.1f;
    float farClip = 1000;

    Mat4 viewMatrix() const { return Mat4::view(eye, rotation); }
    Mat4 projection() const { return Mat4::perspective(fieldOfView, aspect, nearClip, farClip); }
};

// An explosion's fire, as the window shows it.
struct Blast {
    engine::Vec3 centre;
    float age = 0;  // 0 to 1 over its short life
    float radius = 8;
};

// A shot's streak from the gun to where it went.
struct Tracer {
    engine::Vec3 from, to;
    float age = 0;  // 0 to 1 over its short life
};

// What a shot threw up where it struck: dust off stone, sparks off metal, a puff off flesh,
// a low wide cloud off sand, snow or earth, splinters off wood.
enum class ImpactKind { Dust, Sparks, Flesh, Cloud, Splinters };
struct Impact {
    engine::Vec3 point;
    ImpactKind kind = ImpactKind::Dust;
    float age = 0;            // 0 to 1
    Rgba colour{0, 0, 0, 0};  // of a cloud or splinters: the stuff struck; clear: the kind's own
};

// What the window adds to the view on its own: the scope's zoom and the flashes of the
// player's shots and of explosions.
struct ViewEffects {
    float zoom = 1;         // 1 = the camera's own field of view
    float muzzleFlash = 0;  // 0 to 1, fading after a shot
    std::vector<Blast> blasts;
    std::vector<Tracer> tracers;
    std::vector<Impact> impacts;
    double time = 0;  // real seconds, for what pulses
};

// An enemy's hit zone as the kit places it this frame: a unit box, or a unit ball, taken
// to the world by `model`. Not drawn; the window's layout reports where they fall on the
// picture, so a test can see that the soldier is drawn where it is hit.
struct ZoneBox {
    bool head = false;
    std::string enemy;  // the enemy object's path
    Mat4 model;
};

// The 3D view as it is to be drawn this frame.
struct SceneFrame {
    bool hasCamera = false;
    CameraView camera;
    EnvironmentLook look;  // the level's place: sky, sun, haze, ground and palette
    float groundY = 0;
    std::vector<MeshInstance> meshes;
    std::vector<InstancedMesh> instanced;
    std::vector<PointLight> lights;
    std::vector<ZoneBox> zones;
    std::vector<FigurePartBox> targetParts;  // the kill cam's target: hands and rifle
    ViewEffects effects;  // as gathered; their fire and light are in meshes and lights too
    // Shapes lit by the sky and the sun at their corners, not at every pixel: the light
    // tier's few and large pixels show no difference.
    bool lightShading = false;
};

// ---------------------------------------------------------------------------------------
// The screen: UI rectangles and labels, the window's own marks, the ads

enum class TextAlign { Left, Centre, Right };
enum class ButtonLook { None, Normal, Hover, Pressed, Disabled };

// One live UI element as it is to be drawn.
struct UiItem {
    std::string name;  // the window's own items (the HUD's additions): what each is, for the layout
    Rect rect;         // reference units
    bool hasImage = false;
    Rgba imageColour;
    std::string sprite;
    bool hasText = false;
    std::string text;
    Rgba textColour;
    int fontSize = 24;
    TextAlign align = TextAlign::Centre;
    bool hasSlider = false;
    float sliderFraction = 0;
    ButtonLook button = ButtonLook::None;
    // How the object's turn shows on screen: a spin about the view's axis turns the
    // picture, a turn about the upright axis narrows it, like a gun on a turntable.
    bool turned = false;
    float axes[4] = {1, 0, 0, 1};
    float yawDegrees = 0;    // its turn about the upright axis (a gun on show is drawn turned)
    float outline = 0;       // more than 0: only a frame this wide round the rect, in its colour
    int model = -1;          // its model on show, by its entry in the frame's models; -1 for none
    bool textEdged = false;  // its letters get a dark edge: a text laid straight over the view

    // A line of text of the window's own.
    static UiItem label(std::string name, Rect rect, std::string text, int size, Rgba colour,
                        TextAlign align) {
        UiItem item;
        item.name = std::move(name);
        item.rect = rect;
        item.hasText = true;
        item.text = std::move(text);
        item.fontSize = size;
        item.textColour = colour;
        item.align = align;
        return item;
    }
};

// A model on show in the UI (a store gun on its stage): its meshes as the content built them,
// about the origin, lit in a studio and seen from its left side inside its item's rectangle,
// from `distance` metres with a field of view `fieldOfView` degrees tall.
struct ShownModel {
    std::vector<MeshInstance> meshes;
    float distance = 2.6f;
    float fieldOfView = 24;
};

// A live button's rectangle, in draw order; the last one under the pointer is on top.
struct UiHitBox {
    Rect rect;
    bool pressable = false;
    size_t item = 0;  // its entry in the frame's items
};

struct UiFrame {
    std::vector<UiItem> items;
    std::vector<UiHitBox> hitBoxes;
    std::vector<ShownModel> models;

    // The topmost live button under a point, pressable or not (a disabled button still
    // covers what lies below it).
    const UiHitBox* topmostAt(Point reference) const {
        for (auto it = hitBoxes.rbegin(); it != hitBoxes.rend(); ++it)
            if (it->rect.contains(reference.x, reference.y)) return &*it;
        return nullptr;
    }
};

// What the window draws over the 3D view on its own account.
struct Overlay {
    bool crosshair = false;
    bool scope = false;
    float muzzleFlash = 0;  // 0 to 1
    float hitMarker = 0;    // 0 to 1, fading after a hit
    bool headHit = false;   // the hit was on a head
    bool killHit = false;   // and it killed
    float hurt = 0;         // 0 to 1, the red edge after the player is hit
};

// A banner on screen, as the ad network placed it.
struct BannerAd {
    std::string format;  // "banner" or "mrec"
    std::string anchor;  // "top", "bottom", "top-left", ..., "centre"
    int width = 0, height = 0;
};

// The full-screen ad on screen, if any.
struct AdCard {
    bool up = false;
    std::string network, format, unit;
    bool offersReward = false;
    bool counts = false;        // shows a countdown: a rewarded ad, or a video
    double secondsLeft = 0;     // of the countdown
    bool rewardEarned = false;  // the countdown has run (for a video: watched to the end)
};

// What the ad networks put over the game this frame.
struct AdFrame {
    std::vector<BannerAd> banners;
    AdCard card;
    std::string notice;     // a word over the game once a card is gone ("Watch to the end...")
    float noticeTop = 250;  // where it goes: clear of the screen's controls
};

// ---------------------------------------------------------------------------------------

struct FrameView {
    SceneFrame scene;
    UiFrame ui;
    Overlay overlay;
    AdFrame ads;  // over the game: the ads are not the game's
    // Over everything, the ads too: the window's own word while the game is suspended.
    std::vector<UiItem> veil;
    int textureLimit = 0;
    int pixelLights = 4;
    int shadowSize = 1024;  // texels across the sun's shadow map; 0 for none
    float renderScale = 1;  // of the window's pixels, the share the 3D view is drawn at
};

// Where a frame goes: straight onto the window, or into a picture kept for reading back.
enum class DrawTarget { Window, Picture };

}  // namespace render
