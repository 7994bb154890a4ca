#include "services/AllAdsSettings.h"

#include "engine/Engine.h"

namespace services {

// Named, so that a missing one is reported by its name.
engine::Ref<AllAdsSettings> AllAdsSettings::Instance = [] {
    engine::Ref<AllAdsSettings> ref;
    ref.setName("AllAdsSettings.Instance");
    return ref;
}();

ENGINE_REFLECT(AllAdsSettings) {
    r.field("Instance", &AllAdsSettings::Instance);
    r.method("initMainMenuADs", &AllAdsSettings::initMainMenuADs)
        .method("ShowBannerAd", &AllAdsSettings::ShowBannerAd)
        .method("HideBannerAd", &AllAdsSettings::HideBannerAd)
        .method("ShowRectBannerAd", &AllAdsSettings::ShowRectBannerAd)
        .method("HideRectBannerAd", &AllAdsSettings::HideRectBannerAd)
        .method("ShowInterstitialAd2", &AllAdsSettings::ShowInterstitialAd2)
        .method("ShowSplashInterstitialAd", &AllAdsSettings::ShowSplashInterstitialAd)
        .method("ShowInterstitialThanKestrelAd", &AllAdsSettings::ShowInterstitialThanKestrelAd)
        .method("ShowKestrelRewardedVideo", &AllAdsSettings::ShowKestrelRewardedVideo)
        .method("ShowKestrelThanIronSourceThanAdmobRewardedVideo",
                &AllAdsSettings::ShowKestrelThanIronSourceThanAdmobRewardedVideo)
        .method("ShowKestrelThanInterstitialAd", &AllAdsSettings::ShowKestrelThanInterstitialAd)
        .method("ShowRewardedAd", &AllAdsSettings::ShowRewardedAd)
        .method("LogEvent", &AllAdsSettings::LogEvent);
}

void AllAdsSettings::Awake() {
    auto existing = Instance.lock();
    if (existing && existing.get() != this) {
        engine::world().Destroy(gameObject());
        return;
    }
    Instance = std::static_pointer_cast<AllAdsSettings>(shared_from_this());
    engine::world().DontDestroyOnLoad(gameObject());
}

void AllAdsSettings::record(const char* op, const std::string& anchor) const {
    const auto& trace = engine::world().trace();
    if (trace.enabled()) trace.emit("ad", {{"op", op}, {"arg", anchor}});
}

bool AllAdsSettings::anchorNamed(const std::string& text, AdPosition& out) {
    if (parseAdPosition(text, out)) return true;
    engine::log().warning("Ad request with an unknown screen anchor \"" + text + "\" ignored");
    return false;
}

void AllAdsSettings::initMainMenuADs() {
    record("initMainMenuADs");
}

void AllAdsSettings::ShowBannerAd(AdPosition position) {
    record("ShowBannerAd", adPositionName(position));
}

void AllAdsSettings::ShowBannerAd(const std::string& position) {
    AdPosition anchor{};
    if (anchorNamed(position, anchor)) ShowBannerAd(anchor);
}

void AllAdsSettings::HideBannerAd() {
    record("HideBannerAd");
}

void AllAdsSettings::ShowRectBannerAd(AdPosition position) {
    record("ShowRectBannerAd", adPositionName(position));
}

void AllAdsSettings::ShowRectBannerAd(const std::string& position) {
    AdPosition anchor{};
    if (anchorNamed(position, anchor)) ShowRectBannerAd(anchor);
}

void AllAdsSettings::HideRectBannerAd() {
    record("HideRectBannerAd");
}

void AllAdsSettings::ShowInterstitialAd2() {
    record("ShowInterstitialAd2");
}

void AllAdsSettings::ShowSplashInterstitialAd() {
    record("ShowSplashInterstitialAd");
}

void AllAdsSettings::ShowInterstitialThanKestrelAd() {
    record("ShowInterstitialThanKestrelAd");
}

void AllAdsSettings::ShowKestrelRewardedVideo() {
    record("ShowKestrelRewardedVideo");
}

void AllAdsSettings::ShowKestrelThanIronSourceThanAdmobRewardedVideo() {
    record("ShowKestrelThanIronSourceThanAdmobRewardedVideo");
}

void AllAdsSettings::ShowKestrelThanInterstitialAd() {
    record("ShowKestrelThanInterstitialAd");
}

void AllAdsSettings::ShowRewardedAd() {
    record("ShowRewardedAd");
}

void AllAdsSettings::LogEvent([[maybe_unused]] const std::string& name) {
    // The hand-over to analytics, behind the connectivity gate, comes with the start-up.
    record("LogEvent");
}

}  // namespace services
