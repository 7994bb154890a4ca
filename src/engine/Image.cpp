/*
 * Exposes Image's three fields by name through its reflection table.
 */
#include "engine/Image.h"

namespace engine {

ENGINE_REFLECT(Image) {
    r.field("colour", &Image::colour)
        .field("sprite", &Image::sprite)
        .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace engine
