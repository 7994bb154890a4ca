#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace kit {

// A place where a soldier can crouch out of a sniper's sight: its object stands where the
// soldier's body centre stands, turned the way he looks out over the cover. The level's
// place puts them behind its crates, sandbags and parapets; only the live ones (those of
// the level being played) can be taken, one soldier to each.
class CoverPoint : public engine::Component {
    ENGINE_COMPONENT(CoverPoint)
public:
    float top = 0.9f;  // the cover's top above the ground under the point, metres

    // The live points, in the order they became live.
    static const std::vector<CoverPoint*>& live();
    // Whether a point taken earlier is still live (its level may since have been left).
    static bool stillLive(const CoverPoint* point);

    engine::Vec3 facing() const;  // level, of length 1
    bool taken() const { return holder_ != nullptr; }
    bool heldBy(const void* holder) const { return holder_ == holder; }
    void take(const void* holder) { holder_ = holder; }
    void leave(const void* holder);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const void* holder_ = nullptr;
};

}  // namespace kit
