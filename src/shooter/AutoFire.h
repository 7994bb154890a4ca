#pragma once

namespace shooter {

// Whether the gun in hand fires by itself while the aim rests on a target. The level decides
// it (`GameManager.autofire` names this very flag); the kit only reads it.
struct AutoFire {
    static inline bool on = false;
};

}  // namespace shooter
