/*
 * Builds the numbered preference keys; level index 0 gives "beststars1", not "beststars0".
 */
#include "state/PrefKeys.h"

namespace state {

std::string gunKey(int storeIndex) {
    return "gun" + std::to_string(storeIndex);
}

std::string bestStarsKey(int levelIndex) {
    return "beststars" + std::to_string(levelIndex + 1);
}

}  // namespace state
