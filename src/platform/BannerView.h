#pragma once

#include <memory>
#include <string>

#include "platform/AdEvent.h"
#include "platform/AdPosition.h"
#include "platform/AdRequest.h"
#include "platform/AdSize.h"

namespace platform {

class BannerCore;
class StandIns;

// A banner of the mobile ads SDK at one of the screen anchors. Main thread only; its
// loaded and failed-to-load notices arrive on the SDK's notice thread.
class BannerView {
public:
    BannerView(const std::string& unitId, AdSize size, AdPosition position);
    ~BannerView();  // a banner let go of sends no more notices
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<AdEventArgs>& OnAdLoaded();
    AdEvent<AdFailedToLoadArgs>& OnAdFailedToLoad();

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void Destroy();

    bool isLoaded() const;
    bool isShown() const;
    AdPosition position() const;
    const std::string& unitId() const;

private:
    void record(const std::string& op, const std::string& arg = "") const;

    StandIns* world_;
    std::shared_ptr<BannerCore> core_;
};

}  // namespace platform
