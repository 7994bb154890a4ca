#include "engine/MeshShape.h"

namespace engine {

ENGINE_REFLECT(MeshShape) {
    r.enumField("shape", &MeshShape::shape, {"box", "sphere", "capsule"});
    r.field("colour", &MeshShape::colour);
}

}  // namespace engine
