#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/AdPosition.h"

// The SDKs' types the facade holds and hears, known here by name only: the layers above
// ask the facade for ads without the platform's headers.
namespace platform {
class AdRequest;
class BannerView;
class FullScreenAd;
class InterstitialAd;
class RewardedAd;
struct AdEventArgs;
struct AdFailedToLoadArgs;
struct AdErrorArgs;
struct Reward;
enum class DependencyStatus;
enum class KestrelInitError;
enum class KestrelLoadError;
enum class KestrelShowError;
enum class KestrelCompletionState;
}  // namespace platform

namespace services {

// The one ad and analytics facade of the run: the menu and the level ask it for banners,
// interstitials and rewarded videos and it decides whether anything shows. Every request is
// fire and forget: it returns at once and reports nothing back. Each request is recorded as
// an `ad` trace event with its anchor.
//
// The ad networks' notices arrive on their own thread. Their handlers here only set a flag
// or write a line; everything else they cause is queued to the main thread.
class AllAdsSettings : public engine::Component {
    ENGINE_COMPONENT(AllAdsSettings)
public:
    // Memory tiers, in megabytes of system memory.
    static constexpr int32_t kBannerMemoryFloorMB = 600;     // banners and interstitials above
    static constexpr int32_t kRewardedMemoryFloorMB = 1200;  // rewarded videos above
    static constexpr int32_t kStrictQualityBelowMB = 1200;
    static constexpr int32_t kReducedQualityUpToMB = 2048;

    AllAdsSettings();
    ~AllAdsSettings() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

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

    // Start-up and loads.
    void FireBaseInitilization();
    void initLoadingADs();
    void RequestBannerAd(AdPosition position);
    void RequestRectBannerAd(AdPosition position);
    void RequestInterstitialAd2();
    void RequestSplashInterstitialAd();
    void RequestRewardedAd();
    platform::AdRequest CreateAdRequest() const;
    // The reward of a watched rewarded video, for the scene active now (see VideoRewards).
    // Main thread.
    void GrantReward();

    // Mobile ads SDK notices (any thread).
    void OnBannerAdLoaded(const void* sender, const platform::AdEventArgs& args);
    void OnBannerAdFailedToLoad(const void* sender, const platform::AdFailedToLoadArgs& args);
    void OnRectBannerAdLoaded(const void* sender, const platform::AdEventArgs& args);
    void OnRectBannerAdFailedToLoad(const void* sender, const platform::AdFailedToLoadArgs& args);
    void OnInterstitialAdLoaded(const void* sender, const platform::AdEventArgs& args);
    void OnInterstitialAdFailedToLoad(const void* sender, const platform::AdFailedToLoadArgs& args);
    void OnInterstitialAdClosed(const void* sender, const platform::AdEventArgs& args);
    void OnInterstitialAdLoadedSplash(const void* sender, const platform::AdEventArgs& args);
    void OnInterstitialAdFailedToLoadSplash(const void* sender,
                                            const platform::AdFailedToLoadArgs& args);
    void OnInterstitialAdClosedSplash(const void* sender, const platform::AdEventArgs& args);
    void onRewardedAdLoaded(const void* sender, const platform::AdEventArgs& args);
    void onRewardedAdFailedToShow(const void* sender, const platform::AdErrorArgs& args);
    void onRewardedAdClosed(const void* sender, const platform::AdEventArgs& args);
    void onUserEarnedReward(const void* sender, const platform::Reward& reward);

    // Video-ad network notices (any thread), passed on by the facade's listener.
    void OnInitializationComplete();
    void OnInitializationFailed(platform::KestrelInitError error, const std::string& message);
    void OnKestrelAdsAdLoaded(const std::string& placement);
    void OnKestrelAdsFailedToLoad(const std::string& placement, platform::KestrelLoadError error,
                                  const std::string& message);
    void OnKestrelAdsShowFailure(const std::string& placement, platform::KestrelShowError error,
                                 const std::string& message);
    void OnKestrelAdsShowStart(const std::string& placement);
    void OnKestrelAdsShowClick(const std::string& placement);
    void OnKestrelAdsShowComplete(const std::string& placement,
                                  platform::KestrelCompletionState state);
    // Asks the video-ad network to load a placement, its notices coming back here.
    void LoadKestrelPlacement(const std::string& placement);

    // Fields, in declared order. The flags that notice threads write are atomic.
private:
    std::atomic<bool> interstitialKestrelBool{false};
    std::atomic<bool> rewardedKestrelBool{false};

public:
    std::atomic<bool> isShowLogs{false};
    bool isTestAds = false;
    std::atomic<platform::DependencyStatus> dependencyStatus;  // UnavailableOther at first
    static engine::Ref<AllAdsSettings> Instance;
    std::unique_ptr<platform::BannerView> bannerView;
    std::unique_ptr<platform::BannerView> RectBannerView;
    std::unique_ptr<platform::InterstitialAd> interstitial;
    std::unique_ptr<platform::InterstitialAd> interstitialSplash;
    std::unique_ptr<platform::RewardedAd> rewardedAd;
    std::string BannerAdUnitId;
    std::string RectBannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string interstitialAdUnitIdSplash;
    std::string rewardedAdUnitId;
    std::string kestrelId;
    std::string VIDEO_PLACEMENT;
    std::string REWARDED_VIDEO_PLACEMENT;
    AdPosition bannerAdPosition = AdPosition::Top;
    AdPosition RectBannerAdPosition = AdPosition::BottomLeft;
    std::atomic<bool> isBannerAdLoaded{false};
    std::atomic<bool> isRectBannerAdLoaded{false};

private:
    class KestrelNotices;  // the listener the video-ad network tells
    std::unique_ptr<KestrelNotices> kestrelNotices_;
    bool requestingLoadingAdsOnce = false;
    bool requestingMainMenuAdsOnce = false;
    bool Internet_available = false;

    void record(const char* op, const std::string& anchor = "") const;
    // The anchor a scene control names; a warning and nothing for an unknown name.
    static std::optional<AdPosition> anchorNamed(const std::string& text);
    // Live reachability as the engine reports it now.
    static bool reachableNow();
    // Shows and hides pass only with connectivity at creation and now.
    bool connected() const { return Internet_available && reachableNow(); }
    void applyQualityTier();
    // A line of the facade's own, written only when the scene asks for them.
    void optionalLine(const std::string& text) const;
    // Work for the main thread, dropped if the facade is gone by then. Any thread: the
    // facade is reached only when the work runs.
    template <class Work>
    void onMainThread(const char* step, Work work);
    template <class Work>
    static void onMainThread(std::weak_ptr<engine::Component> self, const char* step, Work work);
    bool showKestrelPlacement(const std::string& placement, std::atomic<bool>& ready);
    static void showIfLoaded(platform::FullScreenAd* ad);
};

}  // namespace services
