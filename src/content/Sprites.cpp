/*
 * Paints flat icons, chosen by name, onto a 2D canvas from circles, rings, rectangles, lines and
 * polygons. A name is first brought to one spelling, then looked up in a table of painter
 * functions; a name outside the table that starts with "gun-" gets a rifle whose proportions come
 * from a hash of the name, and other names are refused. Most painters work in fractions of a
 * centred square, so an icon keeps its shape in a wide or tall rectangle, while the rifle, the
 * stage and the rounded button stretch with it. The table is built once and is the state kept
 * between calls.
 */
#include "content/Sprites.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

namespace content {

using render::Canvas2D;
using render::Point;
using render::Rect;
using render::Rgba;

namespace {

// A full turn in radians. y grows downwards here, so angles run clockwise on the screen from the
// right: a quarter turn points down and minus a quarter points up.
constexpr float kTau = 6.2831853f;

// A square of the rectangle's smaller side, centred in it: icons keep their proportions.
struct Box {
    float cx, cy, s;  // centre and side
    // Maps fractions of the square to canvas points, (0, 0) being its top left and (1, 1) its
    // bottom right. In a 200 by 100 rectangle at the origin the square has centre (100, 50) and
    // side 100, so at(0, 0) is (50, 0) and at(1, 1) is (150, 100).
    Point at(float u, float v) const { return {cx + (u - 0.5f) * s, cy + (v - 0.5f) * s}; }
    // The top left corner and the size, both in fractions of the side. In that same square,
    // rect(0.2, 0.45, 0.6, 0.45) gives x 70, y 45, width 60 and height 45.
    Rect rect(float u, float v, float w, float h) const {
        Point p = at(u, v);
        return {p.x, p.y, w * s, h * s};
    }
    float len(float f) const { return f * s; }
};

Box squareIn(const Rect& r) {
    return {r.centreX(), r.centreY(), std::min(r.w, r.h)};
}

using Painter = std::function<void(Canvas2D&, const Rect&, const Rgba&)>;

// Ten points 36 degrees apart, outer and inner by turns, starting straight up. The lower tips
// reach only 0.5 * cos 36 = 0.40 below the centre against 0.5 above it, so the star is moved down
// by 0.06: it then spans 0.06 to 0.96 of the square and looks centred.
void star(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        float radius = b.len(i % 2 == 0 ? 0.5f : 0.2f);
        float angle = -kTau / 4 + kTau * static_cast<float>(i) / 10;
        points.push_back(
            {b.cx + radius * std::cos(angle), b.cy + 0.06f * b.s + radius * std::sin(angle)});
    }
    // A star is not convex: a fan from its centre.
    Point centre{b.cx, b.cy + 0.06f * b.s};
    // The remainder closes the outline: the last triangle joins point 9 back to point 0.
    for (size_t i = 0; i < points.size(); ++i)
        c.triangle(centre, points[i], points[(i + 1) % points.size()], colour);
}

void lock(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    // Half a turn to a full turn is the upper half of the ring, the shackle. The strip drawn next
    // is as wide as the ring and overlaps both its ends and the body, so no gap shows between
    // them.
    c.ring(b.at(0.5f, 0.42f), b.len(0.16f), b.len(0.25f), colour, kTau / 2, kTau, 16);
    c.rect(b.rect(0.25f, 0.4f, 0.5f, 0.12f).inset(0, 0), colour);
    c.rect(b.rect(0.2f, 0.45f, 0.6f, 0.45f), colour);
    // The keyhole, in a darker shade of the same colour, must come after the body or it would be
    // covered.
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
    c.circle(b.at(0.3f, 0.35f), b.len(0.22f), colour);
    c.circle(b.at(0.7f, 0.35f), b.len(0.22f), colour);
    // The two upper corners lie on the rims of the circles, 0.22 from their centres, so the sides
    // run on from the lobes without a step. The circles overlap in the middle, which leaves no
    // hole above the triangle.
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
    c.line(b.at(0.36f, 0.8f), b.at(0.88f, 0.22f), b.len(0.14f), colour);
}

void playArrow(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.polygon({b.at(0.25f, 0.12f), b.at(0.85f, 0.5f), b.at(0.25f, 0.88f)}, colour);
}

void backArrow(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.polygon({b.at(0.1f, 0.5f), b.at(0.5f, 0.15f), b.at(0.5f, 0.85f)}, colour);
    // The shaft starts at 0.45, inside the head that ends at 0.5, so the two join without a seam.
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
    c.rect(b.rect(0.2f, 0.46f, 0.6f, 0.42f), colour);
    c.rect(b.rect(0.42f, 0.62f, 0.16f, 0.26f), colour.shaded(-0.6f));
}

void restart(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    // The arc covers 0.92 of a turn, from 0.2 of a turn before the right to 0.72 after it, leaving
    // a gap near the top. The arrowhead sits over the arc's starting end and points clockwise,
    // across the gap's right side.
    c.ring({b.cx, b.cy}, b.len(0.26f), b.len(0.4f), colour, -kTau * 0.2f, kTau * 0.72f, 24);
    c.polygon({b.at(0.55f, 0.02f), b.at(0.85f, 0.2f), b.at(0.55f, 0.38f)}, colour);
}

// Shared by the sound icons. It takes the square already worked out, so the waves or the cross its
// caller adds are placed in the same fractions.
void speaker(Canvas2D& c, const Box& b, const Rgba& colour) {
    c.rect(b.rect(0.1f, 0.36f, 0.18f, 0.28f), colour);
    c.polygon({b.at(0.26f, 0.36f), b.at(0.5f, 0.14f), b.at(0.5f, 0.86f), b.at(0.26f, 0.64f)},
              colour);
}

void sound(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    speaker(c, b, colour);
    // Both waves are quarter circles about the middle of the square, an eighth of a turn either
    // side of straight right, so they open away from the speaker.
    c.ring(b.at(0.5f, 0.5f), b.len(0.16f), b.len(0.22f), colour, -kTau / 8, kTau / 8, 8);
    c.ring(b.at(0.5f, 0.5f), b.len(0.3f), b.len(0.36f), colour, -kTau / 8, kTau / 8, 8);
}

void soundOff(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    speaker(c, b, colour);
    c.line(b.at(0.6f, 0.35f), b.at(0.9f, 0.65f), b.len(0.08f), colour);
    c.line(b.at(0.9f, 0.35f), b.at(0.6f, 0.65f), b.len(0.08f), colour);
}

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

// A rifle lying along the rectangle: barrel, body, scope, magazine, grip and stock. Each
// gun's name picks its own proportions, so the store's guns do not look alike.
void rifle(Canvas2D& c, const Rect& r, const Rgba& colour, unsigned variant) {
    // Turns three bits of the variant, a number from 0 to 7, into a length between the two limits,
    // both included. For 0x2d5 the groups from the lowest up are 5, 2, 3 and 1, giving a barrel of
    // 0.3 + 0.15 * 5 / 7 = 0.41 and a scope of 0.22. Keep the shifts three apart, or two parts
    // would vary together.
    auto pick = [&](int shift, float from, float to) {
        return from + (to - from) * static_cast<float>((variant >> shift) & 7u) / 7.0f;
    };
    float barrel = pick(0, 0.3f, 0.45f), scope = pick(3, 0.18f, 0.32f);
    float magazine = pick(6, 0.12f, 0.3f), stockDrop = pick(9, 0.1f, 0.3f);
    // Width and height scale separately here, unlike in the square icons, so the rifle stretches
    // to the shape of its rectangle.
    auto at = [&](float u, float v) { return Point{r.x + u * r.w, r.y + v * r.h}; };
    auto part = [&](float u, float v, float w, float h) {
        Point p = at(u, v);
        c.rect({p.x, p.y, w * r.w, h * r.h}, colour);
    };
    part(0.58f, 0.4f, barrel, 0.08f);
    part(0.22f, 0.36f, 0.38f, 0.18f);
    part(0.3f, 0.2f, scope, 0.1f);
    part(0.34f, 0.28f, 0.04f, 0.08f);
    // The second mount follows the scope's length and stays 0.04 inside its end, as the first does
    // at the other end. Even the shortest scope, 0.18, puts it at 0.4, clear of the first, which
    // ends at 0.38.
    part(0.3f + scope - 0.08f, 0.28f, 0.04f, 0.08f);
    part(0.45f, 0.54f, 0.07f, magazine);
    part(0.26f, 0.54f, 0.06f, 0.28f);
    c.polygon({at(0.02f, 0.38f), at(0.22f, 0.36f), at(0.22f, 0.54f), at(0.02f, 0.54f + stockDrop)},
              colour);
}

void gun(Canvas2D& c, const Rect& r, const Rgba& colour) {
    rifle(c, r, colour, 0x2d5u);
}

void gunSound(Canvas2D& c, const Rect& r, const Rgba& colour, bool on) {
    Box b = squareIn(r);
    // The rifle is kept to the left 0.7 of the square and half its height, to leave room on the
    // right for the waves or the cross.
    rifle(c, {b.cx - b.s / 2, b.cy - b.s * 0.35f, b.s * 0.7f, b.s * 0.5f}, colour, 0x2d5u);
    if (on) {
        c.ring(b.at(0.62f, 0.45f), b.len(0.16f), b.len(0.22f), colour, -kTau / 8, kTau / 8, 8);
        c.ring(b.at(0.62f, 0.45f), b.len(0.3f), b.len(0.36f), colour, -kTau / 8, kTau / 8, 8);
    } else {
        c.line(b.at(0.7f, 0.3f), b.at(0.95f, 0.6f), b.len(0.08f), colour);
        c.line(b.at(0.95f, 0.3f), b.at(0.7f, 0.6f), b.len(0.08f), colour);
    }
}

void power(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    // The ring stops 0.6 radians short of straight up on both sides, an opening of about 69
    // degrees through which the upright bar passes without touching it.
    c.ring({b.cx, b.cy + b.len(0.04f)}, b.len(0.3f), b.len(0.4f), colour, -kTau / 4 + 0.6f,
           kTau * 0.75f - 0.6f, 24);
    c.rect(b.rect(0.45f, 0.05f, 0.1f, 0.45f), colour);
}

void sun(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.circle({b.cx, b.cy}, b.len(0.22f), colour);
    for (int i = 0; i < 8; ++i) {
        float a = kTau * static_cast<float>(i) / 8;
        c.line({b.cx + b.len(0.3f) * std::cos(a), b.cy + b.len(0.3f) * std::sin(a)},
               {b.cx + b.len(0.46f) * std::cos(a), b.cy + b.len(0.46f) * std::sin(a)}, b.len(0.07f),
               colour);
    }
}

void flag(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.rect(b.rect(0.2f, 0.08f, 0.07f, 0.84f), colour);
    c.polygon({b.at(0.27f, 0.1f), b.at(0.85f, 0.28f), b.at(0.27f, 0.48f)}, colour);
}

void headshot(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.circle(b.at(0.5f, 0.36f), b.len(0.22f), colour);
    c.polygon({b.at(0.18f, 0.95f), b.at(0.3f, 0.62f), b.at(0.7f, 0.62f), b.at(0.82f, 0.95f)},
              colour);
    c.ring(b.at(0.5f, 0.36f), b.len(0.06f), b.len(0.1f), colour.shaded(-0.8f), 0, kTau, 12);
}

void scopeWheel(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.ring({b.cx, b.cy}, b.len(0.36f), b.len(0.48f), colour);
    c.rect(b.rect(0.48f, 0.1f, 0.04f, 0.8f), colour);
    c.rect(b.rect(0.1f, 0.48f, 0.8f, 0.04f), colour);
}

void toggle(Canvas2D& c, const Rect& r, const Rgba& colour, bool on) {
    // A switch: a rounded track with its knob at the right when on.
    float h = std::min(r.h, r.w / 1.8f), w = h * 1.8f;
    // The track is the largest of 1.8 to 1 that fits, centred: a 90 by 60 rectangle gives 90 by
    // 50, and a 200 by 40 one gives 72 by 40.
    Rect track{r.centreX() - w / 2, r.centreY() - h / 2, w, h};
    Rgba trackColour = on ? colour : colour.greyed(0.9f).shaded(-0.45f);
    c.circle({track.x + h / 2, track.centreY()}, h / 2, trackColour, 20);
    c.circle({track.x + w - h / 2, track.centreY()}, h / 2, trackColour, 20);
    c.rect({track.x + h / 2, track.y, w - h, h}, trackColour);
    float knobX = on ? track.x + w - h / 2 : track.x + h / 2;
    // A dark rim keeps the white knob apart from a light track.
    c.circle({knobX, track.centreY()}, h * 0.44f, Rgba{0.1f, 0.1f, 0.12f, colour.a}, 20);
    // The knob and its rim are not tinted, but take the colour's alpha so that they fade together
    // with the track.
    c.circle({knobX, track.centreY()}, h * 0.36f, Rgba{1, 1, 1, colour.a}, 20);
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
    c.rect(b.rect(0.47f, 0.05f, 0.06f, 0.3f), colour);
    c.rect(b.rect(0.47f, 0.65f, 0.06f, 0.3f), colour);
    c.rect(b.rect(0.05f, 0.47f, 0.3f, 0.06f), colour);
    c.rect(b.rect(0.65f, 0.47f, 0.3f, 0.06f), colour);
    c.circle({b.cx, b.cy}, b.len(0.04f), colour, 8);
}

void clock(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.ring({b.cx, b.cy}, b.len(0.38f), b.len(0.48f), colour);
    c.line({b.cx, b.cy}, b.at(0.5f, 0.2f), b.len(0.07f), colour);
    c.line({b.cx, b.cy}, b.at(0.72f, 0.5f), b.len(0.07f), colour);
}

void gear(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.ring({b.cx, b.cy}, b.len(0.14f), b.len(0.34f), colour);
    for (int i = 0; i < 8; ++i) {
        float a = kTau * static_cast<float>(i) / 8;
        // The teeth begin at 0.3, inside the ring's outer edge at 0.34, so they stay joined to the
        // wheel.
        Point from{b.cx + b.len(0.3f) * std::cos(a), b.cy + b.len(0.3f) * std::sin(a)};
        Point to{b.cx + b.len(0.48f) * std::cos(a), b.cy + b.len(0.48f) * std::sin(a)};
        c.line(from, to, b.len(0.12f), colour);
    }
}

void share(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    Point left = b.at(0.25f, 0.5f), top = b.at(0.75f, 0.22f), bottom = b.at(0.75f, 0.78f);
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
    c.rect(b.rect(0.32f, 0.6f, 0.36f, 0.28f), colour);
    c.circle(b.at(0.37f, 0.45f), b.len(0.09f), colour.shaded(-0.8f), 12);
    c.circle(b.at(0.63f, 0.45f), b.len(0.09f), colour.shaded(-0.8f), 12);
}

void rounded(Canvas2D& c, const Rect& r, const Rgba& colour) {
    // The corner radius is a quarter of the shorter side. One full-height middle piece, two side
    // pieces and four quarter discs meet edge to edge without overlapping, so a translucent colour
    // is not laid twice. At 200 by 80 the radius is 20, the middle 160 by 80 and each side piece
    // 20 by 40.
    float radius = std::min(r.w, r.h) * 0.25f;
    c.rect({r.x + radius, r.y, r.w - 2 * radius, r.h}, colour);
    c.rect({r.x, r.y + radius, radius, r.h - 2 * radius}, colour);
    c.rect({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, colour);
    const float quarter = kTau / 4;
    // An inner radius of 0 makes the ring a solid wedge. The quarters are counted clockwise from
    // the right, so the third, from half a turn to three quarters, is the top left corner.
    c.ring({r.x + radius, r.y + radius}, 0, radius, colour, 2 * quarter, 3 * quarter, 6);
    c.ring({r.x + r.w - radius, r.y + radius}, 0, radius, colour, 3 * quarter, 4 * quarter, 6);
    c.ring({r.x + r.w - radius, r.y + r.h - radius}, 0, radius, colour, 0, quarter, 6);
    c.ring({r.x + radius, r.y + r.h - radius}, 0, radius, colour, quarter, 2 * quarter, 6);
}

// An ellipse filling the rect: a fan about its centre.
void ellipse(Canvas2D& c, const Rect& r, const Rgba& colour, int segments = 40) {
    std::vector<Point> points;
    for (int i = 0; i < segments; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(
            {r.centreX() + r.w / 2 * std::cos(a), r.centreY() + r.h / 2 * std::sin(a)});
    }
    // An ellipse is convex, so its outline can go to the canvas as one polygon, which the star's
    // cannot.
    c.polygon(points, colour);
}

// A stage for what is on show: a pool of light that brightens towards its middle, over a
// floor lit where the light falls.
void stage(Canvas2D& c, const Rect& r, const Rgba& colour) {
    // Each ellipse is 0.12 smaller than the one before, from full size down to 0.4, and carries a
    // sixth of the alpha. The outer band gets one layer and the middle all six, which makes the
    // brightening. With more than nine steps the size would fall below zero.
    constexpr int kSteps = 6;
    for (int i = 0; i < kSteps; ++i) {
        float share = 1 - 0.12f * static_cast<float>(i);
        ellipse(c,
                {r.centreX() - r.w * share / 2, r.centreY() - r.h * share / 2, r.w * share,
                 r.h * share},
                colour.scaledAlpha(1.0f / kSteps));
    }
    Rect floor{r.x + r.w * 0.15f, r.y + r.h * 0.78f, r.w * 0.7f, r.h * 0.14f};
    ellipse(c, floor, colour.shaded(0.25f).scaledAlpha(0.5f));
}

// A padlock on a round badge of its colour, the lock in the colour's dark.
void lockBadge(Canvas2D& c, const Rect& r, const Rgba& colour) {
    Box b = squareIn(r);
    c.circle({b.cx, b.cy}, b.len(0.5f), colour, 24);
    Rgba dark = colour.shaded(-0.85f);
    // The square is 0.6 of the badge and raised by 0.02 of its side, because the padlock fills
    // 0.17 to 0.9 of its own square and would otherwise sit low. Its middle, 0.535 * 0.6 = 0.32
    // below the top edge, then falls on the badge's centre.
    Rect inner{b.cx - b.s * 0.3f, b.cy - b.s * 0.32f, b.s * 0.6f, b.s * 0.6f};
    lock(c, inner, dark);
}

// Painters that need an on or off flag are wrapped in lambdas to fit the common signature. They
// capture nothing, so the table's copies stay valid after this function returns.
const std::map<std::string, Painter>& painters() {
    auto gunSoundOn = [](Canvas2D& c, const Rect& r, const Rgba& k) { gunSound(c, r, k, true); };
    auto gunSoundOff = [](Canvas2D& c, const Rect& r, const Rgba& k) { gunSound(c, r, k, false); };
    auto toggleOn = [](Canvas2D& c, const Rect& r, const Rgba& k) { toggle(c, r, k, true); };
    auto toggleOff = [](Canvas2D& c, const Rect& r, const Rgba& k) { toggle(c, r, k, false); };
    // Built on the first call and then reused. Keys must be in lower case with hyphens, as the
    // lookup uses the normalised name: an entry spelt with a capital, a space or an underscore
    // would never be found. Several names may share one painter.
    static const std::map<std::string, Painter> table = {
        {"star", star},
        {"lock", lock},
        {"padlock", lock},
        {"lock-badge", lockBadge},
        {"stage", stage},
        {"circle", circle},
        {"ring", ring},
        {"ring-inner", ring},
        {"ring-outer", ring},
        {"coin", coin},
        {"cash", coin},
        {"heart", heart},
        {"health", heart},
        {"plus", plus},
        {"cross", cross},
        {"close", cross},
        {"check", check},
        {"tick", check},
        {"play", playArrow},
        {"next", playArrow},
        {"back", backArrow},
        {"pause", pause},
        {"home", home},
        {"restart", restart},
        {"retry", restart},
        {"sound", sound},
        {"sound-on", sound},
        {"sound-off", soundOff},
        {"music", music},
        {"music-on", music},
        {"music-off", musicOff},
        {"ashootsound-on", gunSoundOn},
        {"ashootsound-off", gunSoundOff},
        {"toggle-on", toggleOn},
        {"toggle-off", toggleOff},
        {"gun", gun},
        {"grenade", grenade},
        {"crosshair", crosshair},
        {"scope", scopeWheel},
        {"scope-wheel", scopeWheel},
        {"clock", clock},
        {"settings", gear},
        {"gear", gear},
        {"power", power},
        {"quit", power},
        {"share", share},
        {"video", video},
        {"skull", skull},
        {"kill", skull},
        {"headshot", headshot},
        {"sun", sun},
        {"mode-day", sun},
        {"flag", flag},
        {"mode-campaign", flag},
        {"button", rounded},
        {"rounded", rounded},
    };
    return table;
}

// Lower-cases the name and turns underscores and spaces into hyphens, so "Toggle_On" becomes
// "toggle-on". The cast to unsigned char is needed because tolower is undefined for negative
// values other than EOF, which a plain char can hold.
std::string normalised(const std::string& name) {
    std::string out;
    for (char ch : name)
        out += ch == '_' || ch == ' '
                   ? '-'
                   : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// A name's own number, so that each gun keeps its look from run to run.
unsigned variantOf(const std::string& name) {
    // This is the FNV-1a hash, written out because std::hash promises no particular value across
    // libraries. Overflow wraps, as unsigned arithmetic does. The rifle reads the lowest twelve
    // bits, and changing either constant would change the guns' looks.
    unsigned h = 2166136261u;
    for (char ch : name)
        h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    return h;
}

}  // namespace

// Returns false, with nothing drawn, for a name it does not know, the empty one included, so the
// caller can tell and do something else. The table is tried first, so an entry there would win
// over the rifle for the same name.
bool Sprites::draw(Canvas2D& canvas, const std::string& name, const Rect& rect,
                   const Rgba& colour) {
    std::string key = normalised(name);
    auto it = painters().find(key);
    if (it != painters().end()) {
        it->second(canvas, rect, colour);
        return true;
    }
    // Looking backwards from position 0 can match only at the start, so this is a prefix test. The
    // variant is taken from the normalised key, which gives "gun_svd" and "gun-svd" the same
    // rifle.
    if (key.rfind("gun-", 0) == 0) {  // gun-svd, gun-m107, ...
        rifle(canvas, rect, colour, variantOf(key));
        return true;
    }
    return false;
}

// The table's names come in sorted order, as the map keeps them, aliases included. The last entry
// stands for the whole family of gun names; it begins with "gun-" itself, so passing it to draw
// also gives a rifle.
std::vector<std::string> Sprites::names() {
    std::vector<std::string> out;
    for (const auto& [name, painter] : painters())
        out.push_back(name);
    out.push_back("gun-*");
    return out;
}

}  // namespace content
