/*
 * Registers a label's fields under their data names, with alignment written as words.
 */
#include "engine/Text.h"

namespace engine {

ENGINE_REFLECT(Text) {
    r.field("text", &Text::text).field("colour", &Text::colour).field("fontSize", &Text::fontSize);
    // These follow TextAlign's enumerator order.
    r.enumField("alignment", &Text::alignment, {"left", "centre", "right"});
}

}  // namespace engine
