#pragma once

#include <memory>
#include <string>

#include "platform/AdEvent.h"
#include "platform/AdRequest.h"

namespace platform {

class FullScreenCore;
class StandIns;

// What interstitial and rewarded ads of the mobile ads SDK share: one load, one showing
// that covers the screen until the user closes it, and their notices, which arrive on the
// SDK's notice thread. Main thread only.
class FullScreenAd {
public:
    virtual ~FullScreenAd();  // an ad let go of sends no more notices
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdEvent<AdEventArgs>& OnAdLoaded();
    AdEvent<AdFailedToLoadArgs>& OnAdFailedToLoad();
    AdEvent<AdEventArgs>& OnAdOpening();
    AdEvent<AdEventArgs>& OnAdClosed();
    AdEvent<AdErrorArgs>& OnAdFailedToShow();

    void LoadAd(const AdRequest& request);
    // True from a successful load until the ad is shown.
    bool IsLoaded() const;
    void Show();
    void Destroy();

    const std::string& unitId() const { return unit_; }

protected:
    FullScreenAd(const std::string& format, const std::string& unitId);
    std::shared_ptr<FullScreenCore> core_;

private:
    void record(const std::string& op) const;

    StandIns* world_;
    std::string format_;
    std::string unit_;
};

}  // namespace platform
