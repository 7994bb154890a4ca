/*
 * Draws named icons as flat shapes on a Canvas2D. Sprites::draw() looks the name up in the table
 * from painters() and calls the function found there with the rectangle and colour. Most painters
 * first fit a centred square with squareIn() and place their shapes in fractions of it, u to the
 * right and v downwards; gun() and rounded() use the whole rectangle instead. Later shapes cover
 * earlier ones, so the order of calls inside a painter matters.
 */
#include "render/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace render {

namespace {

constexpr float kTau = 6.2831853f;

// A square of the rectangle's smaller side, centred in it: icons keep their proportions.
struct Box {
    float cx, cy, s;  // centre and side
    // Turns fractions of the square into canvas coordinates: with cx 50 and s 40, u = 0.25 lands
    // at 50 - 10 = 40.
    Point at(float u, float v) const { return {cx + (u - 0.5f) * s, cy + (v - 0.5f) * s}; }
    // u and v give the top left corner, w and h the size, all as fractions of the side.
    Rect rect(float u, float v, float w, float h) const {
        Point p = at(u, v);
        return {p.x, p.y, w * s, h * s};
    }
    // Scales a radius or a line's thickness, so that it grows with the icon.
    float len(float f) const { return f * s; }
};

// A rectangle of 100 by 40 gives a side of 40, leaving 30 free at the left and at the right.
Box squareIn(const Rect& r) {
    return {r.centreX(), r.centreY(), std::min(r.w, r.h)};
}

using Painter = std::function<void(Canvas2D&, const Rect&, const Rgba&)>;

void star(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are the five tips, odd ones the notches between them.
        float radius = b.len(i % 2 == 0 ? 0.5f : 0.2f);
        // Starts a quarter turn back, which is straight up as y grows downwards, and steps 36
        // degrees a point.
        float angle = -kTau / 4 + kTau * static_cast<float>(i) / 10;
        points.push_back(
            {b.cx + radius * std::cos(angle), b.cy + 0.06f * b.s + radius * std::sin(angle)});
    }
    // A star is not convex: a fan from its centre.
    Point centre{b.cx, b.cy + 0.06f * b.s};
    // The remainder closes the fan: the last triangle joins point 9 to point 0.
    for (size_t i = 0; i < points.size(); ++i)
        c.triangle(centre, points[i], points[(i + 1) % points.size()], colour);
}

void lock(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    // Half a turn to a full turn is the upper half of the ring, as y grows downwards.
    c.ring(b.at(0.5f, 0.42f), b.len(0.16f), b.len(0.25f), colour, kTau / 2, kTau, 16);
    // Bridges the arch, whose ends stop at 0.42, and the body, which begins at 0.45. It is as wide
    // as the arch: 0.5 - 0.25 to 0.5 + 0.25.
    c.rect(b.rect(0.25f, 0.4f, 0.5f, 0.12f).inset(0, 0), colour);
    c.rect(b.rect(0.2f, 0.45f, 0.6f, 0.45f), colour);
    // A shade of the icon's own colour, so the keyhole follows whatever tint the caller gives.
    c.rect(b.rect(0.47f, 0.58f, 0.06f, 0.18f), colour.shaded(-0.6f));
}

void circle(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.circle({b.cx, b.cy}, b.len(0.5f), colour);
}

void ring(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.ring({b.cx, b.cy}, b.len(0.38f), b.len(0.5f), colour);
}

void coin(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.circle({b.cx, b.cy}, b.len(0.5f), colour);
    c.ring({b.cx, b.cy}, b.len(0.34f), b.len(0.4f), colour.shaded(-0.3f));
    c.rect(b.rect(0.45f, 0.28f, 0.1f, 0.44f), colour.shaded(-0.3f));
}

void heart(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    // The lobes reach from 0.08 to 0.52 and from 0.48 to 0.92, so they overlap a little in the
    // middle and leave no slit above the triangle.
    c.circle(b.at(0.3f, 0.35f), b.len(0.22f), colour);
    c.circle(b.at(0.7f, 0.35f), b.len(0.22f), colour);
    c.polygon({b.at(0.09f, 0.42f), b.at(0.91f, 0.42f), b.at(0.5f, 0.9f)}, colour);
}

void plus(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.rect(b.rect(0.38f, 0.1f, 0.24f, 0.8f), colour);
    c.rect(b.rect(0.1f, 0.38f, 0.8f, 0.24f), colour);
}

void cross(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.line(b.at(0.15f, 0.15f), b.at(0.85f, 0.85f), b.len(0.16f), colour);
    c.line(b.at(0.85f, 0.15f), b.at(0.15f, 0.85f), b.len(0.16f), colour);
}

void check(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.line(b.at(0.12f, 0.52f), b.at(0.4f, 0.8f), b.len(0.14f), colour);
    // Starts at 0.36, short of the first stroke's end at 0.4, so the two thick lines overlap at
    // the corner.
    c.line(b.at(0.36f, 0.8f), b.at(0.88f, 0.22f), b.len(0.14f), colour);
}

void playArrow(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.polygon({b.at(0.25f, 0.12f), b.at(0.85f, 0.5f), b.at(0.25f, 0.88f)}, colour);
}

void backArrow(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.polygon({b.at(0.1f, 0.5f), b.at(0.5f, 0.15f), b.at(0.5f, 0.85f)}, colour);
    // The shaft begins at 0.45, inside the head that ends at 0.5, so no seam shows between them.
    c.rect(b.rect(0.45f, 0.38f, 0.45f, 0.24f), colour);
}

void pause(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.rect(b.rect(0.22f, 0.15f, 0.2f, 0.7f), colour);
    c.rect(b.rect(0.58f, 0.15f, 0.2f, 0.7f), colour);
}

void home(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.polygon({b.at(0.5f, 0.1f), b.at(0.92f, 0.48f), b.at(0.08f, 0.48f)}, colour);
    // The walls start at 0.46, just under the roof's lower edge at 0.48, to close the joint.
    c.rect(b.rect(0.2f, 0.46f, 0.6f, 0.42f), colour);
    c.rect(b.rect(0.42f, 0.62f, 0.16f, 0.26f), colour.shaded(-0.6f));
}

void restart(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    // Runs clockwise from -72 to about 259 degrees, leaving a gap of some 29 degrees near the top.
    c.ring({b.cx, b.cy}, b.len(0.26f), b.len(0.4f), colour, -kTau * 0.2f, kTau * 0.72f, 24);
    // The head points right and covers the arc's start, which lies near (0.6, 0.19).
    c.polygon({b.at(0.55f, 0.02f), b.at(0.85f, 0.2f), b.at(0.55f, 0.38f)}, colour);
}

// Takes the square already fitted, so that sound() and soundOff() can place their marks in the
// same one.
void speaker(Canvas2D& c, const Box& b, const Rgba& colour) {
    c.rect(b.rect(0.1f, 0.36f, 0.18f, 0.28f), colour);
    c.polygon({b.at(0.26f, 0.36f), b.at(0.5f, 0.14f), b.at(0.5f, 0.86f), b.at(0.26f, 0.64f)},
              colour);
}

void sound(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    speaker(c, b, colour);
    // From -45 to 45 degrees: the waves open to the right, away from the cone.
    c.ring(b.at(0.5f, 0.5f), b.len(0.16f), b.len(0.22f), colour, -kTau / 8, kTau / 8, 8);
    c.ring(b.at(0.5f, 0.5f), b.len(0.3f), b.len(0.36f), colour, -kTau / 8, kTau / 8, 8);
}

void soundOff(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    speaker(c, b, colour);
    c.line(b.at(0.6f, 0.35f), b.at(0.9f, 0.65f), b.len(0.08f), colour);
    c.line(b.at(0.9f, 0.35f), b.at(0.6f, 0.65f), b.len(0.08f), colour);
}

// Shared by music() and musicOff(). The head's right edge, 0.32 + 0.14 = 0.46, falls within the
// stem, which runs from 0.4 to 0.47.
void note(Canvas2D& c, const Box& b, const Rgba& colour) {
    c.circle(b.at(0.32f, 0.75f), b.len(0.14f), colour, 16);
    c.rect(b.rect(0.4f, 0.15f, 0.07f, 0.6f), colour);
    c.polygon({b.at(0.4f, 0.15f), b.at(0.72f, 0.26f), b.at(0.72f, 0.38f), b.at(0.4f, 0.27f)},
              colour);
}

void music(Canvas2D& c, const Rect& r, const Rgba& colour) {
    note(c, squareIn(r), colour);
}

void musicOff(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    note(c, b, colour);
    c.line(b.at(0.1f, 0.1f), b.at(0.9f, 0.9f), b.len(0.08f), colour);
}

void gun(Canvas2D& c, const Rect& r, const Rgba& colour) {
    // A rifle lying along the rectangle: barrel, body, scope, grip, stock.
    auto at = [&](float u, float v) { return Point{r.x + u * r.w, r.y + v * r.h}; };
    // In a rectangle of 200 by 50 the barrel below starts 110 across and 19 down, and is 86 by 5.
    auto part = [&](float u, float v, float w, float h) {
        Point p = at(u, v);
        c.rect({p.x, p.y, w * r.w, h * r.h}, colour);
    };
    part(0.55f, 0.38f, 0.43f, 0.1f);
    part(0.2f, 0.35f, 0.38f, 0.2f);
    part(0.3f, 0.18f, 0.25f, 0.1f);
    part(0.36f, 0.27f, 0.04f, 0.08f);
    part(0.3f, 0.55f, 0.07f, 0.3f);
    // The stock's right edge, 0.35 to 0.55 at u = 0.2, matches the left edge of the body.
    c.polygon({at(0.02f, 0.4f), at(0.2f, 0.35f), at(0.2f, 0.55f), at(0.02f, 0.72f)}, colour);
}

void grenade(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.circle(b.at(0.5f, 0.6f), b.len(0.32f), colour);
    c.rect(b.rect(0.4f, 0.16f, 0.2f, 0.14f), colour);
    c.line(b.at(0.6f, 0.2f), b.at(0.8f, 0.42f), b.len(0.06f), colour);
    c.ring(b.at(0.33f, 0.2f), b.len(0.04f), b.len(0.08f), colour, 0, kTau, 12);
}

void crosshair(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    // The four bars stop at 0.35 and start again at 0.65, which leaves the middle open for the
    // dot.
    c.rect(b.rect(0.47f, 0.05f, 0.06f, 0.3f), colour);
    c.rect(b.rect(0.47f, 0.65f, 0.06f, 0.3f), colour);
    c.rect(b.rect(0.05f, 0.47f, 0.3f, 0.06f), colour);
    c.rect(b.rect(0.65f, 0.47f, 0.3f, 0.06f), colour);
    c.circle({b.cx, b.cy}, b.len(0.04f), colour, 8);
}

void clock(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.ring({b.cx, b.cy}, b.len(0.38f), b.len(0.48f), colour);
    // The hands point straight up and to the right: three o'clock.
    c.line({b.cx, b.cy}, b.at(0.5f, 0.2f), b.len(0.07f), colour);
    c.line({b.cx, b.cy}, b.at(0.72f, 0.5f), b.len(0.07f), colour);
}

void gear(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.ring({b.cx, b.cy}, b.len(0.14f), b.len(0.34f), colour);
    // Eight teeth, 45 degrees apart. They start at 0.3, inside the ring's outer edge at 0.34, and
    // end at 0.48, within the square.
    for (int i = 0; i < 8; ++i) {
        float a = kTau * static_cast<float>(i) / 8;
        Point from{b.cx + b.len(0.3f) * std::cos(a), b.cy + b.len(0.3f) * std::sin(a)};
        Point to{b.cx + b.len(0.48f) * std::cos(a), b.cy + b.len(0.48f) * std::sin(a)};
        c.line(from, to, b.len(0.12f), colour);
    }
}

void share(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    Point left = b.at(0.25f, 0.5f), top = b.at(0.75f, 0.22f), bottom = b.at(0.75f, 0.78f);
    // The lines come first, so that the dots cover their ends.
    c.line(left, top, b.len(0.06f), colour);
    c.line(left, bottom, b.len(0.06f), colour);
    for (Point p : {left, top, bottom})
        c.circle(p, b.len(0.12f), colour, 16);
}

void video(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.rect(b.rect(0.05f, 0.2f, 0.9f, 0.6f), colour);
    c.polygon({b.at(0.4f, 0.32f), b.at(0.66f, 0.5f), b.at(0.4f, 0.68f)}, colour.shaded(-0.7f));
}

void skull(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.circle(b.at(0.5f, 0.42f), b.len(0.34f), colour);
    // The jaw begins at 0.6, well above the bottom of the cranium at 0.42 + 0.34 = 0.76, so the
    // two join.
    c.rect(b.rect(0.32f, 0.6f, 0.36f, 0.28f), colour);
    c.circle(b.at(0.37f, 0.45f), b.len(0.09f), colour.shaded(-0.8f), 12);
    c.circle(b.at(0.63f, 0.45f), b.len(0.09f), colour.shaded(-0.8f), 12);
}

// Fills the whole rectangle, with corners of a quarter of its smaller side. At 100 by 40 the
// radius is 10: a middle block 80 wide, two side strips 20 high and four quarter discs. The pieces
// meet without overlapping, so a translucent colour is not laid twice.
void rounded(Canvas2D& c, const Rect& r, const Rgba& colour) {
    float radius = std::min(r.w, r.h) * 0.25f;
    c.rect({r.x + radius, r.y, r.w - 2 * radius, r.h}, colour);
    c.rect({r.x, r.y + radius, radius, r.h - 2 * radius}, colour);
    c.rect({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, colour);
    const float quarter = kTau / 4;
    // A ring with an inner radius of 0 is a filled sector. Angles run clockwise on screen, so the
    // second to the third quarter is the top left corner.
    c.ring({r.x + radius, r.y + radius}, 0, radius, colour, 2 * quarter, 3 * quarter, 6);
    c.ring({r.x + r.w - radius, r.y + radius}, 0, radius, colour, 3 * quarter, 4 * quarter, 6);
    c.ring({r.x + r.w - radius, r.y + r.h - radius}, 0, radius, colour, 0, quarter, 6);
    c.ring({r.x + radius, r.y + r.h - radius}, 0, radius, colour, quarter, 2 * quarter, 6);
}

// Built at the first call and kept from then on. Several names may share a painter, as "coin" and
// "cash" do; a new icon needs its function above and an entry here.
const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> table = {
        {"star", star},       {"lock", lock},           {"circle", circle},
        {"ring", ring},       {"coin", coin},           {"cash", coin},
        {"heart", heart},     {"health", heart},        {"plus", plus},
        {"cross", cross},     {"close", cross},         {"check", check},
        {"play", playArrow},  {"next", playArrow},      {"back", backArrow},
        {"pause", pause},     {"home", home},           {"restart", restart},
        {"retry", restart},   {"sound", sound},         {"sound-off", soundOff},
        {"music", music},     {"music-off", musicOff},  {"gun", gun},
        {"grenade", grenade}, {"crosshair", crosshair}, {"clock", clock},
        {"settings", gear},   {"share", share},         {"video", video},
        {"skull", skull},     {"rounded", rounded},
    };
    return table;
}

}  // namespace

bool Sprites::draw(Canvas2D& canvas, const std::string& name, const Rect& rect,
                   const Rgba& colour) {
    // The match is exact, case included, and a miss leaves the canvas untouched.
    auto it = painters().find(name);
    if (it == painters().end())
        return false;
    it->second(canvas, rect, colour);
    return true;
}

// In alphabetical order, as the map is sorted; names that share a painter are listed separately.
std::vector<std::string> Sprites::names() {
    std::vector<std::string> out;
    for (const auto& [name, painter] : painters())
        out.push_back(name);
    return out;
}

}  // namespace render
