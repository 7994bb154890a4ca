/*
 * Runs the sound, mute, ad and analytics services inside a real engine and checks what they leave
 * behind. ServicesWorld builds the same audio and ad objects for each scene it loads, so a second
 * load also tests what happens to duplicate managers. The tests act through the services' static
 * instances, then read the preference store, the AudioSource or the recorded trace events. Those
 * instances come from the scene, so a scene must be loaded before a test uses them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "platform/AnalyticsService.h"
#include "services/AllAdsSettings.h"
#include "services/AutoSHootManager.h"
#include "services/MusicManager.h"
#include "services/SoundManager.h"
#include "shooter/SoundMute.h"
#include "state/PrefKeys.h"

namespace {

using engine::Engine;
using engine::GameObject;

// A copy of one trace event, so the tests can read its fields after the callback has returned.
struct Event {
    std::string kind;
    nlohmann::ordered_json fields;
};

// Every scene holds one object carrying a sound manager with its source, the two other
// managers and an ad facade, as the boot scene and the level do.
struct ServicesWorld {
    Engine engine;
    std::vector<Event> events;

    ServicesWorld() {
        // The listener and the tests share events through this, so a world must stay where it was
        // built.
        engine.trace().addListener([this](const std::string& kind, const auto& fields) {
            events.push_back({kind, fields});
        });
        // Runs again for each scene loaded, whatever its name, so the second load brings a second
        // set of managers beside the survivors of the first.
        engine.setSceneBuilder([](Engine& e, const std::string&) {
            auto root = std::make_shared<GameObject>("Audio");
            // The source shares the manager's object because the tests look it up through the
            // manager's gameObject().
            root->attach(engine::AudioSource::StaticClass().create());
            root->attach(services::SoundManager::StaticClass().create());
            root->attach(services::MusicManager::StaticClass().create());
            root->attach(services::AutoSHootManager::StaticClass().create());
            auto ads = std::make_shared<GameObject>("Ads");
            ads->attach(services::AllAdsSettings::StaticClass().create());
            e.addRoot(root);
            e.addRoot(ads);
        });
    }
    void load(const std::string& scene) {
        engine.loadSceneNow(scene);
        // One frame after the load lets the new objects take their first steps and leave the
        // scene, if they remove themselves, before a test counts them.
        engine.frame(1.0 / 60);
    }
    int count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events)
            n += e.kind == kind;
        return n;
    }
    int liveObjectsNamed(const std::string& name) const {
        int n = 0;
        engine.walk([&](GameObject& o, bool) { n += o.name == name; });
        return n;
    }
};

TEST(SoundManager, FirstOneSurvivesAndLaterCopiesRemoveThemselves) {
    ServicesWorld w;
    w.load("splash");
    // The addresses show which copy survived; the counts by name below show that the other copies
    // are really gone. Neither check proves both.
    auto* first = &services::SoundManager::Instance();
    auto* facade = services::AllAdsSettings::Instance.lock().get();
    w.load("MainMenu");
    w.load("GamePlay");
    EXPECT_EQ(&services::SoundManager::Instance(), first);
    EXPECT_EQ(services::AllAdsSettings::Instance.lock().get(), facade);
    EXPECT_EQ(w.liveObjectsNamed("Audio"), 1);
    EXPECT_EQ(w.liveObjectsNamed("Ads"), 1);
}

// The kit's two mute keys are asked for by every NPC every frame; whatever keeps their
// answer, a write is seen by the very next read, and a new store is read afresh.
TEST(SoundMuteKeys, FollowEveryWriteAndEveryNewStore) {
    // world and weapons are the answers expected after the write. The store keeps its values from
    // step to step: the third step still expects world to be true because MutedMusic is 1 from the
    // first.
    struct Step {
        const char* key;
        int32_t value;
        bool world, weapons;
    } steps[] = {
        {state::keys::MutedMusic, 1, true, false},
        {state::keys::MutedMusic, 1, true, false},  // the same value again
        {state::keys::WeaponSoundMuted, 1, true, true},
        {state::keys::MutedMusic, 2, false, true},  // only 1 mutes
        {state::keys::MutedMusic, 0, false, true},
        {"SomeOtherKey", 1, false, true},
        {state::keys::WeaponSoundMuted, 0, false, false},
    };
    {
        Engine engine;
        // Reading before the first write means that a kept "not muted" answer already exists,
        // which the first step must replace.
        EXPECT_FALSE(shooter::SoundMute::world());
        for (const Step& s : steps) {
            engine.prefs().SetInt(s.key, s.value);
            EXPECT_EQ(shooter::SoundMute::world(), s.world) << s.key << " " << s.value;
            EXPECT_EQ(shooter::SoundMute::weapons(), s.weapons) << s.key << " " << s.value;
        }
        // Leaves the first store muted, so an answer carried over to the next engine would show up
        // as true where false is expected.
        engine.prefs().SetInt(state::keys::MutedMusic, 1);
        EXPECT_TRUE(shooter::SoundMute::world());
    }
    Engine fresh;  // a store of its own, perhaps where the last one was
    EXPECT_FALSE(shooter::SoundMute::world());
    fresh.prefs().SetInt(state::keys::MutedMusic, 1);
    EXPECT_TRUE(shooter::SoundMute::world());
}

TEST(SoundManager, ToggleMutesTheSurvivingSourceAndStoresTheKey) {
    ServicesWorld w;
    w.load("splash");
    auto& manager = services::SoundManager::Instance();
    // The pointer stays usable across the later load only because the first manager's object
    // survives scene changes.
    auto* source = manager.gameObject().GetComponent<engine::AudioSource>();
    EXPECT_FALSE(source->mute);
    manager.MutePressed();
    EXPECT_TRUE(source->mute);
    EXPECT_EQ(w.engine.prefs().GetInt(state::keys::Muted), 1);
    w.load("GamePlay");  // the copy in the new scene must not undo it
    EXPECT_TRUE(source->mute);
    manager.MutePressed();
    EXPECT_FALSE(source->mute);
    EXPECT_EQ(w.engine.prefs().GetInt(state::keys::Muted), 0);
}

TEST(SoundManager, OnlyOneMeansMutedOnStart) {
    for (int stored : {0, 1, 2, -1}) {
        ServicesWorld w;
        // Written before the load, since the manager takes its starting state from the stored key.
        w.engine.prefs().SetInt(state::keys::Muted, stored);
        w.load("splash");
        auto* source =
            services::SoundManager::Instance().gameObject().GetComponent<engine::AudioSource>();
        // 2 and -1 leave the source audible: the test is for exactly 1, not for any non-zero
        // value.
        EXPECT_EQ(source->mute, stored == 1) << stored;
    }
}

TEST(MuteManagers, ToggleFlipsFromTheStoredValueAndWritesZeroOrOne) {
    struct Case {
        int stored;
        int afterOnePress;
    };
    // A stored 5 counts as not muted, so one press writes 1, neither 0 nor 6.
    for (Case c : {Case{0, 1}, Case{1, 0}, Case{5, 1}}) {
        ServicesWorld w;
        w.engine.prefs().SetInt(state::keys::MutedMusic, c.stored);
        // This key is "AutoShoot" and the automatic-fire key is "autoShoot"; they differ only in
        // the case of the first letter, hence the check at the end that the other was not written.
        w.engine.prefs().SetInt(state::keys::WeaponSoundMuted, c.stored);
        w.load("GamePlay");
        services::MusicManager::Instance->MutePressed();
        services::AutoSHootManager::Instance->MutePressed();
        EXPECT_EQ(w.engine.prefs().GetInt(state::keys::MutedMusic), c.afterOnePress);
        EXPECT_EQ(w.engine.prefs().GetInt(state::keys::WeaponSoundMuted), c.afterOnePress);
        // The automatic-fire key of the level is a different key and stays untouched.
        EXPECT_FALSE(w.engine.prefs().HasKey(state::keys::AutoFire));
    }
}

TEST(AllAdsSettings, EveryRequestIsTracedWithItsAnchor) {
    ServicesWorld w;
    w.load("splash");
    auto& ads = *services::AllAdsSettings::Instance;
    // Drops the events of the load itself, so the list below holds only the requests made here.
    w.events.clear();
    ads.ShowInterstitialThanKestrelAd();
    ads.ShowRectBannerAd(services::AdPosition::BottomLeft);
    ads.ShowBannerAd(std::string("top"));
    ads.ShowBannerAd(std::string("sideways"));  // no such anchor: warned, not requested
    ads.HideRectBannerAd();
    ads.LogEvent("custom");
    std::vector<std::pair<std::string, std::string>> requests;
    for (const auto& e : w.events)
        if (e.kind == "ad") requests.emplace_back(e.fields["op"], e.fields["arg"]);
    // Six calls but five entries, in call order, as the unknown anchor leaves no event. An enum
    // anchor and a text anchor both come out as text, and LogEvent's arg is empty although a name
    // was passed.
    EXPECT_EQ(requests, (std::vector<std::pair<std::string, std::string>>{
                            {"ShowInterstitialThanKestrelAd", ""},
                            {"ShowRectBannerAd", "bottom-left"},
                            {"ShowBannerAd", "top"},
                            {"HideRectBannerAd", ""},
                            {"LogEvent", ""}}));
}

TEST(AnalyticsService, AppendsOneJsonLinePerEventToTheSaveFolder) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() /
                  ("longshot-analytics-" + std::to_string(::getpid()));
    // The service appends, so lines left by an earlier run under the same process id would spoil
    // the list of names.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ServicesWorld w;
    w.engine.setSaveFolder(folder);
    platform::AnalyticsService::get().LogEvent("fps_lvl1_win");
    platform::AnalyticsService::get().LogEvent("fps_lvl30_loose");
    // Read while the engine is still alive, so the lines must have reached the file by the time
    // LogEvent returned.
    std::ifstream in(folder / platform::AnalyticsService::kEventsFile);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // parse throws on a malformed line, which fails the test, so each line has to be a
        // complete JSON value by itself.
        auto json = nlohmann::json::parse(line);
        EXPECT_EQ(json["time"].get<std::string>().size(), 24u);  // 2024-01-02T03:04:05.678Z
        names.push_back(json["name"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"fps_lvl1_win", "fps_lvl30_loose"}));
    // Each event goes to the trace as well as to the file.
    EXPECT_EQ(w.count("analytics"), 2);
    std::filesystem::remove_all(folder);
}

TEST(AnalyticsService, AnUnwritableFolderWarnsOnceAndStillTraces) {
    ServicesWorld w;
    int warnings = 0;
    w.engine.log().addSink([&](engine::LogLevel level, const std::string&) {
        warnings += level == engine::LogLevel::Warning;
    });
    // /proc takes no new folders, even from root, so the writes fail whoever runs the test.
    w.engine.setSaveFolder("/proc/no-such-folder/longshot");
    for (int i = 0; i < 3; ++i)
        platform::AnalyticsService::get().LogEvent("fps_lvl2_win");
    // Three failed writes may add at most one warning to the log, yet all three events must still
    // be traced.
    EXPECT_LE(warnings, 1);
    EXPECT_EQ(w.count("analytics"), 3);
}

}  // namespace
