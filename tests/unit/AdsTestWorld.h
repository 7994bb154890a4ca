#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "platform/KestrelTypes.h"
#include "platform/StandIns.h"
#include "services/AllAdsSettings.h"
#include "session/GameClasses.h"

// An engine with the outside services and one ad facade per scene (named "Ads", or as the
// builder is told), configured as the boot scene configures it, and the layers connected
// as the game connects them (a watched video's reward, say). Log lines and `sdk`
// events are kept with the thread that wrote them.
struct AdsTestWorld {
    struct Seen {
        std::string text;  // log: the line; sdk: "op:format:unit"
        bool onMainThread = true;
    };

    engine::Engine engine;
    std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<Seen> lines;
    std::vector<Seen> sdkCalls;
    std::unique_ptr<platform::StandIns> outside;
    std::shared_ptr<services::AllAdsSettings> facade;  // the last one built
    std::map<std::string, std::string> facadeObjectByScene;
    bool showLogs = true;  // the scene's isShowLogs for facades built from now on

    explicit AdsTestWorld(platform::NoticeThread::Mode mode, double delaySeconds = 0) {
        session::connectGameLayers();
        platform::StandIns::Options options;
        options.mode = mode;
        if (mode == platform::NoticeThread::Mode::Stepped)
            options.clock = [this] { return engine.time().realTime; };
        outside = std::make_unique<platform::StandIns>(std::move(options));
        outside->settings().setDelaySeconds(delaySeconds);
        engine.log().addSink([this](engine::LogLevel, const std::string& text) {
            std::lock_guard lock(mutex);
            lines.push_back({text, std::this_thread::get_id() == mainThread});
        });
        engine.trace().addListener([this](const std::string& kind, const auto& f) {
            if (kind != "sdk") return;
            std::lock_guard lock(mutex);
            sdkCalls.push_back({f["op"].template get<std::string>() + ":" +
                                    f["format"].template get<std::string>() + ":" +
                                    f["unit"].template get<std::string>(),
                                std::this_thread::get_id() == mainThread});
        });
        engine.setSceneBuilder([this](engine::Engine& e, const std::string& scene) {
            auto named = facadeObjectByScene.find(scene);
            auto object = std::make_shared<engine::GameObject>(
                named == facadeObjectByScene.end() ? "Ads" : named->second);
            facade = std::static_pointer_cast<services::AllAdsSettings>(
                services::AllAdsSettings::StaticClass().create());
            facade->isShowLogs = showLogs;
            facade->BannerAdUnitId = "banner";
            facade->RectBannerAdUnitId = "rect";
            facade->interstitialAdUnitId = "interstitial";
            facade->interstitialAdUnitIdSplash = "splash";
            facade->rewardedAdUnitId = "rewarded";
            facade->kestrelId = "game";
            facade->VIDEO_PLACEMENT = "video";
            facade->REWARDED_VIDEO_PLACEMENT = "rewardedVideo";
            object->attach(facade);
            e.addRoot(object);
        });
    }
    ~AdsTestWorld() {
        outside->stop();  // nothing more may reach a facade as the world goes
        engine.shutdown();
    }

    void frame() {
        if (outside->notices().mode() == platform::NoticeThread::Mode::Stepped)
            outside->deliverDue();
        engine.frame(1.0 / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    int countLines(const std::string& prefix) {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const auto& l : lines)
            n += l.text.rfind(prefix, 0) == 0;
        return n;
    }
    int countCalls(const std::string& prefix) {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const auto& c : sdkCalls)
            n += c.text.rfind(prefix, 0) == 0;
        return n;
    }
};
