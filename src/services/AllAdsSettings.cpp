/*
 * Runs the game's ads and analytics behind one component that outlives scene changes. Awake keeps
 * a single facade and starts the services, Start sets the quality tier and requests the first ads,
 * and the main menu requests the rest. Show requests only use what has already been loaded;
 * nothing waits for a load. Notices from the networks set atomic flags and write log lines at
 * once, while work that touches ad objects or the game is queued to the main thread. That queued
 * work holds the facade weakly, so it is dropped when the facade has gone.
 */
#include "services/AllAdsSettings.h"

#include <exception>

#include <fmt/format.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "platform/AdPosition.h"
#include "platform/AdRequest.h"
#include "platform/AnalyticsService.h"
#include "platform/BannerView.h"
#include "platform/DependencyStatus.h"
#include "platform/InterstitialAd.h"
#include "platform/KestrelAds.h"
#include "platform/KestrelTypes.h"
#include "platform/MobileAds.h"
#include "platform/RewardedAd.h"
#include "services/KestrelShowCompleted.h"
#include "services/VideoRewards.h"

namespace services {

// Read through lock(), so Awake takes an empty or expired reference to mean that no facade exists
// yet.
engine::Ref<AllAdsSettings>
    AllAdsSettings::Instance;  // named by the class table, for fault reports

namespace {

// Quality settings of the two reduced tiers.
constexpr int32_t kStrictTextureLimit = 3;  // every texture drops its three largest mip levels
// A texture 1024 texels wide is used from its 256 level on here, and from its 128 level on in the
// strict tier.
constexpr int32_t kReducedTextureLimit = 2;
constexpr int32_t kStrictWidth = 854;
constexpr int32_t kStrictHeight = 480;
// Set on its own and not worked out from the size above, since 854 / 480 is about 1.779 and not
// exactly 16:9.
constexpr float kStrictAspect = 1.7777778f;  // 16:9

// The quality tiers and the floors for requesting ads all read the memory here, so they judge the
// device by the same figure.
int32_t memoryMB() {
    return engine::world().device().memoryMB;
}

// The SDK's anchor of the same name.
platform::AdPosition sdkAnchor(AdPosition position) {
    // Goes by name and not by a cast. value() throws std::bad_optional_access if the SDK's parser
    // does not know the name.
    return platform::parseAdPosition(adPositionName(position)).value();
}

using A = AllAdsSettings;

// Flags that notice threads write are atomics; the reflection table reads and writes them
// like plain bools.
engine::FieldInfo atomicBool(const std::string& name, std::atomic<bool> A::*member) {
    // The accessors cast the component to the facade without a check, so this field may be
    // registered only in the facade's own table.
    engine::FieldInfo f;
    f.name = name;
    f.kind = engine::FieldKind::Bool;
    f.get = [member](engine::Component* c, size_t) {
        return engine::Value(static_cast<bool>(static_cast<A*>(c)->*member));
    };
    f.set = [member](engine::Component* c, size_t, const engine::Value& v) {
        // A value of another type is ignored and the flag keeps its state.
        if (auto* b = std::get_if<bool>(&v)) (static_cast<A*>(c)->*member) = *b;
    };
    return f;
}

engine::FieldInfo dependencyStatusField() {
    engine::FieldInfo f;
    f.name = "dependencyStatus";
    f.kind = engine::FieldKind::Enum;
    f.enumNames = platform::dependencyStatusNames();
    f.get = [](engine::Component* c, size_t) {
        // The status travels as its enumerator's number, because the table's value type carries
        // enums as int32_t; enumNames supplies the text for it.
        return engine::Value(static_cast<int32_t>(static_cast<A*>(c)->dependencyStatus.load()));
    };
    f.set = [](engine::Component* c, size_t, const engine::Value& v) {
        if (auto* i = std::get_if<int32_t>(&v))
            static_cast<A*>(c)->dependencyStatus = static_cast<platform::DependencyStatus>(*i);
    };
    return f;
}

// An ad object reads as its unit identifier while the facade holds one, else as "null".
template <class Ad>
engine::FieldInfo adObjectField(const std::string& name, std::unique_ptr<Ad> A::*member) {
    // The field is for reading. Its text is worked out at each read, so it follows the pointer as
    // ads are requested and dropped.
    engine::FieldInfo f;
    f.name = name;
    f.kind = engine::FieldKind::String;
    f.get = [member](engine::Component* c, size_t) {
        const auto& ad = static_cast<A*>(c)->*member;
        return engine::Value(ad ? ad->unitId() : std::string("null"));
    };
    f.set = [](engine::Component*, size_t, const engine::Value&) {};  // only the facade makes them
    return f;
}

}  // namespace

// Plain members go in as fields. The atomics and the owned ad objects need the custom accessors
// above, as they cannot be copied in and out like ordinary values.
ENGINE_REFLECT(AllAdsSettings) {
    r.custom(atomicBool("interstitialKestrelBool", &A::interstitialKestrelBool))
        .custom(atomicBool("rewardedKestrelBool", &A::rewardedKestrelBool))
        .custom(atomicBool("isShowLogs", &A::isShowLogs))
        .field("isTestAds", &A::isTestAds)
        .custom(dependencyStatusField())
        .field("Instance", &A::Instance)
        .custom(adObjectField("bannerView", &A::bannerView))
        .custom(adObjectField("RectBannerView", &A::RectBannerView))
        .custom(adObjectField("interstitial", &A::interstitial))
        .custom(adObjectField("interstitialSplash", &A::interstitialSplash))
        .custom(adObjectField("rewardedAd", &A::rewardedAd))
        .field("BannerAdUnitId", &A::BannerAdUnitId)
        .field("RectBannerAdUnitId", &A::RectBannerAdUnitId)
        .field("interstitialAdUnitId", &A::interstitialAdUnitId)
        .field("interstitialAdUnitIdSplash", &A::interstitialAdUnitIdSplash)
        .field("rewardedAdUnitId", &A::rewardedAdUnitId)
        .field("kestrelId", &A::kestrelId)
        .field("VIDEO_PLACEMENT", &A::VIDEO_PLACEMENT)
        .field("REWARDED_VIDEO_PLACEMENT", &A::REWARDED_VIDEO_PLACEMENT)
        .enumField("bannerAdPosition", &A::bannerAdPosition, adPositionNames())
        .enumField("RectBannerAdPosition", &A::RectBannerAdPosition, adPositionNames())
        .custom(atomicBool("isBannerAdLoaded", &A::isBannerAdLoaded))
        .custom(atomicBool("isRectBannerAdLoaded", &A::isRectBannerAdLoaded))
        .field("requestingLoadingAdsOnce", &A::requestingLoadingAdsOnce)
        .field("requestingMainMenuAdsOnce", &A::requestingMainMenuAdsOnce)
        .field("Internet_available", &A::Internet_available);
    // These are the operations that can be called by name through the table.
    r.method("initMainMenuADs", &A::initMainMenuADs)
        .method("ShowBannerAd", &A::ShowBannerAd)
        .method("HideBannerAd", &A::HideBannerAd)
        .method("ShowRectBannerAd", &A::ShowRectBannerAd)
        .method("HideRectBannerAd", &A::HideRectBannerAd)
        .method("ShowInterstitialAd2", &A::ShowInterstitialAd2)
        .method("ShowSplashInterstitialAd", &A::ShowSplashInterstitialAd)
        .method("ShowInterstitialThanKestrelAd", &A::ShowInterstitialThanKestrelAd)
        .method("ShowKestrelRewardedVideo", &A::ShowKestrelRewardedVideo)
        .method("ShowKestrelThanIronSourceThanAdmobRewardedVideo",
                &A::ShowKestrelThanIronSourceThanAdmobRewardedVideo)
        .method("ShowKestrelThanInterstitialAd", &A::ShowKestrelThanInterstitialAd)
        .method("ShowRewardedAd", &A::ShowRewardedAd)
        .method("LogEvent", &A::LogEvent)
        .method("GrantReward", &A::GrantReward);
}

// What the video-ad network tells, passed on to the facade that owns this listener.
class AllAdsSettings::KestrelNotices : public platform::KestrelInitListener,
                                       public platform::KestrelLoadListener,
                                       public platform::KestrelShowListener {
public:
    // The facade owns this object and is held by plain reference, so the network must be told to
    // forget the listener before the facade goes; OnDestroy does that.
    explicit KestrelNotices(AllAdsSettings& facade) : facade_(facade) {}

    void OnInitializationComplete() override { facade_.OnInitializationComplete(); }
    void OnInitializationFailed(platform::KestrelInitError error,
                                const std::string& message) override {
        facade_.OnInitializationFailed(error, message);
    }
    void OnKestrelAdsAdLoaded(const std::string& placement) override {
        facade_.OnKestrelAdsAdLoaded(placement);
    }
    void OnKestrelAdsFailedToLoad(const std::string& placement, platform::KestrelLoadError error,
                                  const std::string& message) override {
        facade_.OnKestrelAdsFailedToLoad(placement, error, message);
    }
    void OnKestrelAdsShowFailure(const std::string& placement, platform::KestrelShowError error,
                                 const std::string& message) override {
        facade_.OnKestrelAdsShowFailure(placement, error, message);
    }
    void OnKestrelAdsShowStart(const std::string& placement) override {
        facade_.OnKestrelAdsShowStart(placement);
    }
    void OnKestrelAdsShowClick(const std::string& placement) override {
        facade_.OnKestrelAdsShowClick(placement);
    }
    void OnKestrelAdsShowComplete(const std::string& placement,
                                  platform::KestrelCompletionState state) override {
        facade_.OnKestrelAdsShowComplete(placement, state);
    }

private:
    AllAdsSettings& facade_;
};

// The status starts as unavailable and stays so until the analytics check answers. The listener
// only stores the reference, so handing it a facade that is still being built does no harm.
AllAdsSettings::AllAdsSettings()
    : dependencyStatus(platform::DependencyStatus::UnavailableOther),
      kestrelNotices_(std::make_unique<KestrelNotices>(*this)) {}

// Defined in this file because the owned listener is a complete type only here. Members are
// destroyed after this body, so OnDestroy can still pass the listener's pointer to the network.
AllAdsSettings::~AllAdsSettings() {
    OnDestroy();
}

// ---------------------------------------------------------------------------------------
// Start-up

void AllAdsSettings::Awake() {
    const auto& device = engine::world().device();
    // Taken once, here. Later checks of the live connection do not change this field, so a run
    // that starts offline is treated as offline to its end.
    Internet_available = device.reachability != engine::Reachability::NotReachable;
    isTestAds = device.debugBuild;

    auto existing = Instance.lock();
    if (existing && existing.get() != this) {
        // The first facade keeps the run; this one goes before it starts anything.
        engine::world().Destroy(gameObject());
        // Leaving now keeps a second facade from replacing Instance or starting the services
        // again.
        return;
    }
    Instance = std::static_pointer_cast<AllAdsSettings>(shared_from_this());
    engine::world().DontDestroyOnLoad(gameObject());

    // Debug builds swap in the sample units. This has to come before the first request, because
    // each ad object takes its unit identifier when it is made.
    if (isTestAds) {
        BannerAdUnitId = platform::MobileAds::SampleBannerUnitId;
        RectBannerAdUnitId = platform::MobileAds::SampleBannerUnitId;
        interstitialAdUnitId = platform::MobileAds::SampleInterstitialUnitId;
        interstitialAdUnitIdSplash = platform::MobileAds::SampleInterstitialUnitId;
        rewardedAdUnitId = platform::MobileAds::SampleRewardedUnitId;
    }
    if (!Internet_available) return;  // no ads and no analytics for the whole run
    // A fault while the services start must not stop the game from starting. If Initialize throws,
    // the analytics check is skipped too, and the fault is written only when isShowLogs is set.
    try {
        platform::MobileAds::Initialize([](const platform::InitializationStatus&) {});
        FireBaseInitilization();
    } catch (const std::exception& fault) {
        optionalLine(fmt::format("Exception Generated{}", fault.what()));
    }
}

// The quality tier applies with or without a connection; only the ad requests depend on it.
void AllAdsSettings::Start() {
    applyQualityTier();
    if (connected()) initLoadingADs();
}

// The destructor calls this as well, so the steps can run twice. Resetting an empty pointer does
// nothing.
void AllAdsSettings::OnDestroy() {
    // Nothing the networks still have to say may reach a facade that is gone.
    platform::KestrelAds::Forget(kestrelNotices_.get());
    bannerView.reset();
    RectBannerView.reset();
    interstitial.reset();
    interstitialSplash.reset();
    rewardedAd.reset();
}

// The first bound is exclusive and the second inclusive: a device with exactly
// kStrictQualityBelowMB is not in the strict tier, and one with exactly kReducedQualityUpToMB is
// still in the reduced one. Above both, the graphics settings are left alone.
void AllAdsSettings::applyQualityTier() {
    int32_t memory = memoryMB();
    auto& graphics = engine::world().graphics();
    if (memory < kStrictQualityBelowMB) {
        graphics.textureLimit = kStrictTextureLimit;
        graphics.pixelLightCount = 0;
        graphics.SetResolution(kStrictWidth, kStrictHeight, true);
        // The facade's object carries the camera that gets 16:9; without one the rest of the
        // tier still holds.
        if (auto* camera = gameObject().GetComponentInChildren<engine::Camera>())
            camera->aspect = kStrictAspect;
    } else if (memory <= kReducedQualityUpToMB) {
        graphics.textureLimit = kReducedTextureLimit;
        graphics.pixelLightCount = 0;
    }
}

void AllAdsSettings::FireBaseInitilization() {
    // Taken before the check starts, because the facade may be gone by the time the answer comes.
    // The callback therefore captures this weak pointer and not the facade itself.
    std::weak_ptr<engine::Component> self = weak_from_this();
    platform::AnalyticsService::get().CheckAndFixDependenciesAsync(
        [self](platform::DependencyStatus status) {
            // The answer comes on the service's thread; what it starts runs on the main one.
            onMainThread(self, "FireBaseInitilization", [status](A& facade) {
                facade.dependencyStatus = status;
                auto& analytics = platform::AnalyticsService::get();
                // Only Available switches collection on. With any other status the service is not
                // touched further, and the error line appears only when isShowLogs is set.
                if (status == platform::DependencyStatus::Available) {
                    analytics.DefaultInstance();
                    facade.optionalLine("Enabling data collection.");
                    analytics.SetAnalyticsCollectionEnabled(true);
                } else if (facade.isShowLogs) {
                    engine::log().error(
                        fmt::format("Could not resolve all Firebase dependencies: {}",
                                    platform::dependencyStatusName(status)));
                }
            });
        });
}

// ---------------------------------------------------------------------------------------
// Request batches and loads

void AllAdsSettings::initLoadingADs() {
    if (requestingLoadingAdsOnce) return;
    // The floor itself is excluded: a device with exactly kBannerMemoryFloorMB requests nothing
    // here.
    if (memoryMB() > kBannerMemoryFloorMB) {
        RequestSplashInterstitialAd();
        RequestBannerAd(bannerAdPosition);
    }
    // Set even when the memory test skipped the requests, since a later call would find the same
    // device.
    requestingLoadingAdsOnce = true;
}

// The trace entry is written before the checks, so it shows the call even when nothing is
// requested.
void AllAdsSettings::initMainMenuADs() {
    record("initMainMenuADs");
    // Not marked as done here, so a later menu start with connectivity tries again.
    if (!connected() || requestingMainMenuAdsOnce) return;
    if (memoryMB() > kBannerMemoryFloorMB) {
        RequestRectBannerAd(RectBannerAdPosition);
        RequestInterstitialAd2();
    }
    // Tested apart from the banner floor, so each group of ads depends on its own limit.
    if (memoryMB() > kRewardedMemoryFloorMB) {
        RequestRewardedAd();
        // This only begins the start-up of the video-ad network. Its placements are loaded once
        // OnInitializationComplete arrives, so both ready flags are still down when this returns.
        platform::KestrelAds::Initialize(kestrelId, false, kestrelNotices_.get());
    }
    requestingMainMenuAdsOnce = true;
}

platform::AdRequest AllAdsSettings::CreateAdRequest() const {
    return platform::AdRequest::Builder().Build();
}

// Replaces any earlier banner. The old view is destroyed first, so that two banners never stand on
// the screen together.
void AllAdsSettings::RequestBannerAd(AdPosition position) {
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    // Remembers the anchor the view was made with. ShowBannerAd can move the view later without
    // changing this field.
    bannerAdPosition = position;
    bannerView = std::make_unique<platform::BannerView>(BannerAdUnitId, platform::AdSize::Banner(),
                                                        sdkAnchor(position));
    // The handlers are attached before LoadAd so that no notice of this load can be missed. They
    // hold a plain pointer to the facade, which is why OnDestroy drops the views.
    bannerView->OnAdLoaded().subscribe([this](auto* s, const auto& a) { OnBannerAdLoaded(s, a); });
    bannerView->OnAdFailedToLoad().subscribe(
        [this](auto* s, const auto& a) { OnBannerAdFailedToLoad(s, a); });
    bannerView->LoadAd(CreateAdRequest());
    bannerView->Hide();  // visible only through ShowBannerAd
}

// Follows the same order as RequestBannerAd: drop the old view, attach the handlers, load, then
// hide. Only ShowRectBannerAd makes the result visible.
void AllAdsSettings::RequestRectBannerAd(AdPosition position) {
    if (RectBannerView) {
        RectBannerView->Destroy();
        RectBannerView.reset();
    }
    RectBannerAdPosition = position;
    RectBannerView = std::make_unique<platform::BannerView>(
        RectBannerAdUnitId, platform::AdSize::MediumRectangle(), sdkAnchor(position));
    RectBannerView->OnAdLoaded().subscribe(
        [this](auto* s, const auto& a) { OnRectBannerAdLoaded(s, a); });
    RectBannerView->OnAdFailedToLoad().subscribe(
        [this](auto* s, const auto& a) { OnRectBannerAdFailedToLoad(s, a); });
    RectBannerView->LoadAd(CreateAdRequest());
    RectBannerView->Hide();
}

// Also called each time the interstitial has been closed, so that the next one is loading before
// the game asks for it.
void AllAdsSettings::RequestInterstitialAd2() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    interstitial = std::make_unique<platform::InterstitialAd>(interstitialAdUnitId);
    interstitial->OnAdLoaded().subscribe(
        [this](auto* s, const auto& a) { OnInterstitialAdLoaded(s, a); });
    interstitial->OnAdFailedToLoad().subscribe(
        [this](auto* s, const auto& a) { OnInterstitialAdFailedToLoad(s, a); });
    // The closed notice is what keeps the cycle going: it queues this same method on the main
    // thread.
    interstitial->OnAdClosed().subscribe(
        [this](auto* s, const auto& a) { OnInterstitialAdClosed(s, a); });
    interstitial->LoadAd(CreateAdRequest());
}

// Works like RequestInterstitialAd2 with its own unit and object, so the splash ad and the later
// interstitial load and show independently.
void AllAdsSettings::RequestSplashInterstitialAd() {
    if (interstitialSplash) {
        interstitialSplash->Destroy();
        interstitialSplash.reset();
    }
    interstitialSplash = std::make_unique<platform::InterstitialAd>(interstitialAdUnitIdSplash);
    interstitialSplash->OnAdLoaded().subscribe(
        [this](auto* s, const auto& a) { OnInterstitialAdLoadedSplash(s, a); });
    interstitialSplash->OnAdFailedToLoad().subscribe(
        [this](auto* s, const auto& a) { OnInterstitialAdFailedToLoadSplash(s, a); });
    interstitialSplash->OnAdClosed().subscribe(
        [this](auto* s, const auto& a) { OnInterstitialAdClosedSplash(s, a); });
    interstitialSplash->LoadAd(CreateAdRequest());
}

void AllAdsSettings::RequestRewardedAd() {
    // The previous rewarded ad is let go of, not destroyed.
    rewardedAd = std::make_unique<platform::RewardedAd>(rewardedAdUnitId);
    rewardedAd->OnAdLoaded().subscribe(
        [this](auto* s, const auto& a) { onRewardedAdLoaded(s, a); });
    rewardedAd->OnAdFailedToShow().subscribe(
        [this](auto* s, const auto& a) { onRewardedAdFailedToShow(s, a); });
    // Earning the reward and closing the ad are separate notices. The first queues GrantReward and
    // the second queues the next request, so closing the ad does not by itself pay anything.
    rewardedAd->OnUserEarnedReward().subscribe(
        [this](auto* s, const auto& a) { onUserEarnedReward(s, a); });
    rewardedAd->OnAdClosed().subscribe(
        [this](auto* s, const auto& a) { onRewardedAdClosed(s, a); });
    rewardedAd->LoadAd(CreateAdRequest());
}

// ---------------------------------------------------------------------------------------
// Requests of the game

void AllAdsSettings::record(const char* op, const std::string& anchor) const {
    const auto& trace = engine::world().trace();
    if (trace.enabled()) trace.emit("ad", {{"op", op}, {"arg", anchor}});
}

// An unknown name gives a warning, whatever isShowLogs says, and an empty result on which the
// callers do nothing.
std::optional<AdPosition> AllAdsSettings::anchorNamed(const std::string& text) {
    auto named = parseAdPosition(text);
    if (!named)
        engine::log().warning(
            fmt::format("Ad request with an unknown screen anchor \"{}\" ignored", text));
    return named;
}

// Asks the device at each call, unlike Internet_available, which keeps the answer from Awake.
bool AllAdsSettings::reachableNow() {
    return engine::world().device().reachability != engine::Reachability::NotReachable;
}

void AllAdsSettings::ShowBannerAd(AdPosition position) {
    record("ShowBannerAd", adPositionName(position));
    // A show asked for before the load has completed is not remembered.
    if (!connected() || !bannerView || !isBannerAdLoaded) return;
    // Moved before it is shown, so that the banner does not appear at its old anchor first.
    bannerView->SetPosition(sdkAnchor(position));
    bannerView->Show();
}

// With an unknown name the request ends at the warning and leaves no trace entry, because the
// other overload does the recording.
void AllAdsSettings::ShowBannerAd(const std::string& position) {
    if (auto anchor = anchorNamed(position)) ShowBannerAd(*anchor);
}

void AllAdsSettings::HideBannerAd() {
    record("HideBannerAd");
    // The loaded flag is not asked for here, so a view that is still loading can be hidden too.
    if (!connected() || !bannerView) return;
    bannerView->Hide();
}

// Has the same conditions as ShowBannerAd but its own view and flag, so one banner can be ready
// while the other is not.
void AllAdsSettings::ShowRectBannerAd(AdPosition position) {
    record("ShowRectBannerAd", adPositionName(position));
    if (!connected() || !RectBannerView || !isRectBannerAdLoaded) return;
    RectBannerView->SetPosition(sdkAnchor(position));
    RectBannerView->Show();
}

void AllAdsSettings::ShowRectBannerAd(const std::string& position) {
    if (auto anchor = anchorNamed(position)) ShowRectBannerAd(*anchor);
}

void AllAdsSettings::HideRectBannerAd() {
    record("HideRectBannerAd");
    // Unlike the banner, the rect banner hides whatever the live reachability says.
    if (!Internet_available || !RectBannerView) return;
    RectBannerView->Hide();
}

// Accepts null, which is what the callers pass before the first request. An ad that is not loaded
// is skipped, and the request is not kept for later.
void AllAdsSettings::showIfLoaded(platform::FullScreenAd* ad) {
    if (ad && ad->IsLoaded()) ad->Show();
}

// Returns true when the video was handed to the network, and false as the sign for the caller to
// try its other ad. True does not mean that the video has played: a failure arrives later through
// OnKestrelAdsShowFailure.
bool AllAdsSettings::showKestrelPlacement(const std::string& placement, std::atomic<bool>& ready) {
    if (!platform::KestrelAds::IsInitialized() || !ready) return false;
    platform::KestrelAds::Show(placement, kestrelNotices_.get());
    // A loaded video serves one show. The flag goes up again when OnKestrelAdsAdLoaded reports the
    // placement.
    ready = false;
    return true;
}

void AllAdsSettings::ShowInterstitialAd2() {
    record("ShowInterstitialAd2");
    if (connected()) showIfLoaded(interstitial.get());
}

void AllAdsSettings::ShowSplashInterstitialAd() {
    record("ShowSplashInterstitialAd");
    if (connected()) showIfLoaded(interstitialSplash.get());
}

void AllAdsSettings::ShowRewardedAd() {
    record("ShowRewardedAd");
    if (connected()) showIfLoaded(rewardedAd.get());
}

void AllAdsSettings::ShowKestrelRewardedVideo() {
    record("ShowKestrelRewardedVideo");
    // The order of the tests matters: without a connection the network is not asked at all, and
    // after a successful hand-over the return keeps the rewarded ad from opening on top of the
    // video.
    if (!connected() || showKestrelPlacement(REWARDED_VIDEO_PLACEMENT, rewardedKestrelBool)) return;
    showIfLoaded(rewardedAd.get());
}

// Takes the same two steps as ShowKestrelRewardedVideo; only the name in the trace differs.
void AllAdsSettings::ShowKestrelThanIronSourceThanAdmobRewardedVideo() {
    record("ShowKestrelThanIronSourceThanAdmobRewardedVideo");
    if (!connected() || showKestrelPlacement(REWARDED_VIDEO_PLACEMENT, rewardedKestrelBool)) return;
    showIfLoaded(rewardedAd.get());
}

// Prefers the interstitial and falls back to the video, the reverse of
// ShowKestrelThanInterstitialAd.
void AllAdsSettings::ShowInterstitialThanKestrelAd() {
    record("ShowInterstitialThanKestrelAd");
    if (!connected()) return;
    // IsLoaded is tested here and not through showIfLoaded, which does not tell whether it showed
    // anything.
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    showKestrelPlacement(VIDEO_PLACEMENT, interstitialKestrelBool);
}

void AllAdsSettings::ShowKestrelThanInterstitialAd() {
    record("ShowKestrelThanInterstitialAd");
    // With the network started and the flag up, the video is shown and the interstitial stays
    // loaded for a later request.
    if (!connected() || showKestrelPlacement(VIDEO_PLACEMENT, interstitialKestrelBool)) return;
    showIfLoaded(interstitial.get());
}

void AllAdsSettings::LogEvent(const std::string& name) {
    record("LogEvent");
    if (!connected()) return;  // dropped
    // A fault in analytics must not reach the game code that logs the event. The confirming line
    // comes after the call, so it is written only when the call did not throw.
    try {
        platform::AnalyticsService::get().LogEvent(name);
        optionalLine(fmt::format("Logging an Event: {}", name));
    } catch (const std::exception& fault) {
        optionalLine(fmt::format("Exception Generated{}", fault.what()));
    }
}

void AllAdsSettings::GrantReward() {
    // The reward depends on the scene that is active when this runs, not on the one where the ad
    // was requested.
    VideoRewards::grant(engine::world().activeScene());
    optionalLine("RewardedAd Reward received");
}

// ---------------------------------------------------------------------------------------
// Notices: flags and lines here, everything else queued to the main thread

void AllAdsSettings::optionalLine(const std::string& text) const {
    // Called from notice threads as well as the main one, which is why isShowLogs is atomic.
    if (isShowLogs) engine::log().info(text);
}

template <class Work>
void AllAdsSettings::onMainThread(const char* step, Work work) {
    // Only a weak reference goes into the queue, so a waiting step does not keep the facade alive.
    onMainThread(weak_from_this(), step, std::move(work));
}

template <class Work>
void AllAdsSettings::onMainThread(std::weak_ptr<engine::Component> self, const char* step,
                                  Work work) {
    // The weak pointer is locked when the step runs, not when it is queued. If the facade or the
    // engine has gone by then, the work is dropped without a line. Otherwise the locked pointer
    // keeps the facade alive until the step ends. The work is captured by copy and called as
    // const, so it must allow both.
    platform::MobileAds::RunOnMainThread([self, step, work] {
        auto facade = std::static_pointer_cast<AllAdsSettings>(self.lock());
        if (facade && engine::Engine::exists())
            engine::world().runStep(*facade, step, [&] { work(*facade); });
    });
}

// The flag is what lets ShowBannerAd through. It is atomic because it is written here and read by
// the game's requests.
void AllAdsSettings::OnBannerAdLoaded(const void*, const platform::AdEventArgs&) {
    isBannerAdLoaded = true;
    optionalLine("BannerAd Loaded event received");
}

void AllAdsSettings::OnBannerAdFailedToLoad(const void*, const platform::AdFailedToLoadArgs&) {
    // Lowers the flag, so ShowBannerAd turns requests away until a load succeeds.
    isBannerAdLoaded = false;
    optionalLine("BannerAd FailedToReceiveAd event received with message: ");
}

void AllAdsSettings::OnRectBannerAdLoaded(const void*, const platform::AdEventArgs&) {
    isRectBannerAdLoaded = true;
    optionalLine("RectBannerAd Loaded event received");
}

void AllAdsSettings::OnRectBannerAdFailedToLoad(const void*, const platform::AdFailedToLoadArgs&) {
    isRectBannerAdLoaded = false;
    optionalLine("RectBannerAd FailedToReceiveAd event received with message: ");
}

// No flag is kept for interstitials, because the show methods ask the ad object itself through
// IsLoaded.
void AllAdsSettings::OnInterstitialAdLoaded(const void*, const platform::AdEventArgs&) {
    optionalLine("InterstitialAd Loaded event");
}

void AllAdsSettings::OnInterstitialAdFailedToLoad(const void*,
                                                  const platform::AdFailedToLoadArgs&) {
    optionalLine("InterstitialAd FailedToReceiveAd event received with message: ");
}

void AllAdsSettings::OnInterstitialAdClosed(const void*, const platform::AdEventArgs&) {
    // The new request destroys the very object that is raising this event, so it is queued and not
    // made here.
    onMainThread("RequestInterstitialAd2", [](A& facade) { facade.RequestInterstitialAd2(); });
    optionalLine("InterstitialAd Closed event received");
}

void AllAdsSettings::OnInterstitialAdLoadedSplash(const void*, const platform::AdEventArgs&) {
    optionalLine("InterstitialAdSplash Loaded event");
}

void AllAdsSettings::OnInterstitialAdFailedToLoadSplash(const void*,
                                                        const platform::AdFailedToLoadArgs&) {
    optionalLine("InterstitialAdSplash FailedToReceiveAd event received with message: ");
}

// Requests no replacement, unlike OnInterstitialAdClosed.
void AllAdsSettings::OnInterstitialAdClosedSplash(const void*, const platform::AdEventArgs&) {
    optionalLine("InterstitialAdSplash Closed event received");
}

void AllAdsSettings::onRewardedAdLoaded(const void*, const platform::AdEventArgs&) {
    optionalLine("RewardedAdLoaded event received");
}

void AllAdsSettings::onRewardedAdFailedToShow(const void*, const platform::AdErrorArgs&) {
    optionalLine("RewardedAdFailedToShow event received with message: ");
}

void AllAdsSettings::onRewardedAdClosed(const void*, const platform::AdEventArgs&) {
    // Queued because the request replaces the ad that is raising this event. The video network's
    // rewarded placement is loaded again in the same step, so both sources of a rewarded video are
    // renewed together.
    onMainThread("RequestRewardedAd", [](A& facade) {
        facade.RequestRewardedAd();
        facade.LoadKestrelPlacement(facade.REWARDED_VIDEO_PLACEMENT);
    });
    optionalLine("RewardedAdClosed event received");
}

void AllAdsSettings::onUserEarnedReward(const void*, const platform::Reward&) {
    // Queued because the grant reads the active scene, which belongs to the main thread.
    onMainThread("GrantReward", [](A& facade) { facade.GrantReward(); });
    optionalLine("RewardedAdRewarded event received for ");
}

// The video-ad network's lines are written whatever isShowLogs says.

void AllAdsSettings::LoadKestrelPlacement(const std::string& placement) {
    // The outcome comes back through the listener: OnKestrelAdsAdLoaded raises the ready flag of
    // the placement, and OnKestrelAdsFailedToLoad writes a line.
    platform::KestrelAds::Load(placement, kestrelNotices_.get());
}

void AllAdsSettings::OnInitializationComplete() {
    // The loads wait for the main thread, so the line below may be written before they have been
    // asked for.
    onMainThread("OnInitializationComplete", [](A& facade) {
        facade.LoadKestrelPlacement(facade.REWARDED_VIDEO_PLACEMENT);
        facade.LoadKestrelPlacement(facade.VIDEO_PLACEMENT);
    });
    engine::log().info("Init Success");
}

// Requests no loads, so the show methods that start with the video network go on to their other
// ad.
void AllAdsSettings::OnInitializationFailed(platform::KestrelInitError error,
                                            const std::string& message) {
    engine::log().info(
        fmt::format("Init Failed: [{0}]: {1}", platform::kestrelErrorName(error), message));
}

void AllAdsSettings::OnKestrelAdsAdLoaded(const std::string& placement) {
    // Two separate tests and no else: if both placements were set to the same name, one load would
    // raise both flags.
    if (placement == REWARDED_VIDEO_PLACEMENT) rewardedKestrelBool = true;
    if (placement == VIDEO_PLACEMENT) interstitialKestrelBool = true;
    engine::log().info(fmt::format("Load Success: {}", placement));
}

void AllAdsSettings::OnKestrelAdsFailedToLoad(const std::string& placement,
                                              platform::KestrelLoadError error,
                                              const std::string& message) {
    engine::log().info(fmt::format("Load Failed: [{0}:{1}] {2}", platform::kestrelErrorName(error),
                                   placement, message));
}

void AllAdsSettings::OnKestrelAdsShowFailure(const std::string&, platform::KestrelShowError error,
                                             const std::string& message) {
    engine::log().info(fmt::format("OnKestrelAdsShowFailure: [{0}]: {1}",
                                   platform::kestrelErrorName(error), message));
}

void AllAdsSettings::OnKestrelAdsShowStart(const std::string& placement) {
    engine::log().info(fmt::format("OnKestrelAdsShowStart: {}", placement));
}

void AllAdsSettings::OnKestrelAdsShowClick(const std::string& placement) {
    engine::log().info(fmt::format("OnKestrelAdsShowClick: {}", placement));
}

void AllAdsSettings::OnKestrelAdsShowComplete(const std::string& placement,
                                              platform::KestrelCompletionState state) {
    // The whole decision, comparisons included, is made on the main thread.
    onMainThread("OnKestrelAdsShowComplete", [placement, state](A& facade) {
        KestrelShowCompleted{placement, facade, state}.run();
    });
}

}  // namespace services
