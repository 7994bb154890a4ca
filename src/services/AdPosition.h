#pragma once

#include "platform/AdPosition.h"

namespace services {

// The banner anchors are the mobile ads SDK's own; the game's layers above name them
// through the facade's layer.
using platform::AdPosition;
using platform::adPositionName;
using platform::adPositionNames;
using platform::parseAdPosition;

}  // namespace services
