#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"

namespace engine {

enum class MeshKind { Box, Sphere, Capsule, Cylinder };

// The grain a shape's face carries: a procedural pattern laid over its colour, in metres
// from the shape's own corner, so a house's windows start at its own walls.
enum class Surface { Plain, Plaster, Brick, Concrete, Sand, Grass, Metal, Wood, Stone, Snow, Windows, Glow };

// What an object looks like in the 3D view when nothing else gives it a shape: a flat-
// shaded box, sphere, capsule or cylinder of one colour, sized by the object's scale (a unit
// box, a sphere of diameter 1, a capsule 1 wide and 2 tall, a cylinder 1 wide and 1 tall
// along y, all centred on the object).
// Drawing only, and what a shot that strikes it throws up and sounds like; no game logic
// reads it.
class MeshShape final : public Component {
    ENGINE_COMPONENT(MeshShape)
public:
    MeshKind shape = MeshKind::Box;
    Colour colour{160, 160, 160, 255};
    Surface surface = Surface::Plain;
};

}  // namespace engine
