/*
 * Fills MeshShape's reflection table; both name lists must follow the order of their enumerators,
 * because an enumeration travels as its index.
 */
#include "engine/MeshShape.h"

namespace engine {

ENGINE_REFLECT(MeshShape) {
    r.enumField("shape", &MeshShape::shape, {"box", "sphere", "capsule", "cylinder"});
    r.field("colour", &MeshShape::colour);
    r.enumField("surface", &MeshShape::surface,
                {"plain", "plaster", "brick", "concrete", "sand", "grass", "metal", "wood", "stone",
                 "snow", "windows", "glow"});
}

}  // namespace engine
