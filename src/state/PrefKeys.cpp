#include "state/PrefKeys.h"

namespace state {

std::string gunKey(int storeIndex) {
    return "gun" + std::to_string(storeIndex);
}

}  // namespace state
