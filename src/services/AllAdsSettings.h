#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/AdPosition.h"

namespace services {

// The one ad facade of the run: the menu and the level ask it for banners, interstitials
// and rewarded videos and it decides whether anything shows. Every request is fire and
// forget: it returns at once and reports nothing back. Each request is recorded as an
// `ad` trace event with its anchor.
class AllAdsSettings : public engine::Component {
    ENGINE_COMPONENT(AllAdsSettings)
public:
    static engine::Ref<AllAdsSettings> Instance;

    void Awake() override;

    // Requests.
    void initMainMenuADs();
    void ShowBannerAd(AdPosition position);
    void HideBannerAd();
    void ShowRectBannerAd(AdPosition position);
    void HideRectBannerAd();
    void ShowInterstitialAd2();
    void ShowSplashInterstitialAd();
    void ShowInterstitialThanKestrelAd();
    void ShowKestrelRewardedVideo();
    void ShowKestrelThanIronSourceThanAdmobRewardedVideo();
    void ShowKestrelThanInterstitialAd();
    void ShowRewardedAd();
    void LogEvent(const std::string& name);

    // Scene controls pass the anchor by name ("top", "bottom-left", ...).
    void ShowBannerAd(const std::string& position);
    void ShowRectBannerAd(const std::string& position);

private:
    void record(const char* op, const std::string& anchor = "") const;
    static bool anchorNamed(const std::string& text, AdPosition& out);
};

}  // namespace services
