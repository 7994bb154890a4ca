#pragma once

#include <string>

#include "platform/AdLoadCore.h"
#include "platform/AdPosition.h"
#include "platform/AdSize.h"

namespace platform {

// The part of a banner that its notices reach. It outlives the banner object while
// notices are pending; once the banner is destroyed or dropped they reach nobody.
class BannerCore : public AdLoadCore {
public:
    BannerCore(std::string unit, AdSize size, AdPosition position)
        : unit(std::move(unit)), size(size), position(position) {}

    const char* format() const { return size.isMediumRectangle() ? "mrec" : "banner"; }

    // Main thread only.
    const std::string unit;
    const AdSize size;
    AdPosition position;
    bool shownByGame = true;  // a new banner is shown until the game hides it
};

}  // namespace platform
