#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"

namespace engine {

enum class MeshKind { Box, Sphere, Capsule };

// What an object looks like in the 3D view when nothing else gives it a shape: a flat-
// shaded box, sphere or capsule of one colour, sized by the object's scale (a unit box, a
// sphere of diameter 1, a capsule 1 wide and 2 tall, all centred on the object).
// Drawing only; no logic reads it.
class MeshShape : public Component {
    ENGINE_COMPONENT(MeshShape)
public:
    MeshKind shape = MeshKind::Box;
    Colour colour{160, 160, 160, 255};
};

}  // namespace engine
