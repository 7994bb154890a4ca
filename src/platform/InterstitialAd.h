#pragma once

#include "platform/FullScreenAd.h"

namespace platform {

// A full-screen interstitial of the mobile ads SDK.
class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(const std::string& unitId) : FullScreenAd("interstitial", unitId) {}
};

}  // namespace platform
