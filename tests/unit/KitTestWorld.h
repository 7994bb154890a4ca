/*
 * Assembles a whole level from code and runs it frame by frame, so tests can watch the kit without
 * loading scene data. The constructor sets preferences and static flags, subscribes the recorder
 * and log sink, then loads the scene, whose builder creates and wires the objects before the first
 * frame. Tests advance time with frames() or seconds(), reach components through the accessors,
 * and read the results from the journal, the log lines, the fire count and the recorder's totals.
 * Autofire and refill are static flags shared by successive worlds, so each new world clears them.
 */
#pragma once

// A small level built in code for the kit's tests and benchmark: the player rig with its
// weapons, a few enemies in front of it, a wall and a metal plate.

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "kit/BoxCollider.h"
#include "kit/Layers.h"
#include "kit/MinimapMarker.h"
#include "kit/PlaySettings.h"
#include "kit/SlowMotion.h"
#include "kit/SphereCollider.h"
#include "menu/GunManager.h"
#include "shooter/AimDownSights.h"
#include "shooter/AutoFire.h"
#include "shooter/EnemyHealth.h"
#include "shooter/Footsteps.h"
#include "shooter/HitZone.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcWeapon.h"
#include "shooter/PlayerInput.h"
#include "shooter/PlayerVitals.h"
#include "shooter/ScreenFade.h"
#include "shooter/ShooterEvents.h"
#include "shooter/WeaponRack.h"
#include "shooter/WeaponUnit.h"
#include "state/PrefKeys.h"

namespace kittest {

// Stands in for the level: hears the kit's reports at post, as the level does, and records
// each under the name of the controller's hook the level runs for it, in order.
class RecordingLevel {
public:
    // Borrowed, not owned: the handlers write through this pointer whenever an event is posted, so
    // the vector must outlive the subscriptions.
    std::vector<std::string>* journal;
    int32_t killed = 0;  // counted kills reported
    int32_t cash = 0;
    // A reference to the static flag, not a copy, so setting it here switches autofire for the kit
    // itself. The constructor clears it because a value from an earlier test would carry over.
    bool& autofireOn = shooter::AutoFire::on;
    bool cashCover = false, notEnough = false, notEnoughHealth = false;

    RecordingLevel(std::vector<std::string>* j, engine::EventChannel& events) : journal(j) {
        autofireOn = false;
        // The handlers capture this, so the recorder must stay at one address while they are
        // subscribed. KitWorld holds it behind a unique_ptr for that.
        heard_.push_back(
            events.subscribeAtPost<shooter::EnemyKilled>([this](const shooter::EnemyKilled& kill) {
                journal->push_back("killed_stiker");
                journal->push_back("AddEnemyScore");
                // The cash is added before the counted check, so every reported kill pays. One
                // counted and one uncounted kill leave cash at 300 and killed at 1.
                cash += 150;
                if (!kill.counted) return;
                // The marker is a weak reference. If its object is already gone, the kill still
                // counts and only the switching off is skipped.
                if (auto marker = kill.marker.lock()) marker->SwitchOff();  // as the level does
                ++killed;
            }));
        heard_.push_back(
            events.subscribeAtPost<shooter::HeadShot>([this](const shooter::HeadShot&) {
                journal->push_back("HeadShotCountScore");
                journal->push_back("HShotSound");
            }));
        heard_.push_back(
            events.subscribeAtPost<shooter::PlayerDown>([this](const shooter::PlayerDown&) {
                journal->push_back("Lose");
                journal->push_back("LosePanelStarsDelay");
            }));
        heard_.push_back(
            events.subscribeAtPost<shooter::TopUpSign>([this](const shooter::TopUpSign& sign) {
                // A Cover sign sets cashCover whatever the offer is. For other signs the offer
                // decides: Health has its own flag, and anything else lands in notEnough.
                if (sign.sign == shooter::CashSign::Cover)
                    cashCover = sign.shown;
                else if (sign.offer == shooter::TopUp::Health)
                    notEnoughHealth = sign.shown;
                else
                    notEnough = sign.shown;
            }));
        heard_.push_back(events.subscribeAtPost<shooter::TopUpBought>(
            [this](const shooter::TopUpBought& bought) {
                // As the level does: off the saved cash and off the level's balance.
                auto& prefs = engine::prefs();
                prefs.SetInt(state::keys::Cash, prefs.GetInt(state::keys::Cash) - bought.price);
                // This balance starts at zero and is not seeded from the saved cash, so a 500
                // top-up before any kill leaves it at -500 even when the preferences held enough.
                cash -= bought.price;
            }));
    }

private:
    std::vector<engine::Subscription> heard_;
};

// The position is relative to the enemies' group, which stays at the origin. The tag goes on the
// enemy's root object only, not on its head or body.
struct EnemySpec {
    engine::Vec3 position;
    std::string tag = "Flesh";
};

class KitWorld {
public:
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> journal;
    std::unique_ptr<RecordingLevel> link;
    std::vector<std::string> logLines;

    // These handles are empty until build() fills them during the scene load in the constructor.
    std::shared_ptr<engine::GameObject> player, camera, inputObject, rackObject, overlay;
    std::shared_ptr<engine::GameObject> lowHealth, healthPanel, grenadePanel, wall, metal;
    std::vector<std::shared_ptr<engine::GameObject>> enemies;
    // The index is the rack slot: build() pushes each weapon here and into the rack's weaponOrder
    // in the same step.
    std::vector<std::shared_ptr<engine::GameObject>> weapons;

    int fires = 0;

    // By default there is one enemy, 30 units ahead of the player along z. The prefs pairs are
    // integer preferences to set before the scene exists.
    explicit KitWorld(std::vector<EnemySpec> specs = {{{0, 0, 30}}},
                      std::vector<std::pair<std::string, int32_t>> prefs = {}) {
        engine = std::make_unique<engine::Engine>();
        // Set before the scene loads, so components see these values from their creation on.
        for (const auto& [key, value] : prefs)
            engine->prefs().SetInt(key, value);
        engine->trace().addListener([this](const std::string& kind, const engine::Trace::Fields&) {
            // The comparison adds 1 for a "fire" trace and 0 for other kinds.
            fires += kind == "fire";
        });
        // Subscribed before the load, so events posted while the scene is built or in its first
        // frame are recorded too.
        link = std::make_unique<RecordingLevel>(&journal, engine->events());
        kit::PlaySettings::scripted();
        shooter::PlayerVitals::refill = false;
        engine->log().addSink(
            [this](engine::LogLevel, const std::string& text) { logLines.push_back(text); });
        // The specs are captured by value because the engine keeps this builder after the
        // constructor's parameter is gone.
        engine->setSceneBuilder(
            [this, specs](engine::Engine& e, const std::string&) { build(e, specs); });
        engine->loadSceneNow("GamePlay");
        engine->frame(1.0 / 60);  // first frame: starts
    }
    ~KitWorld() {
        // The engine is the first member, so by default it would be destroyed last, after the
        // journal and log lines its handlers write to. Resetting it here ends it while they still
        // exist.
        engine.reset();
        shooter::AutoFire::on = false;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(1.0 / 60);
    }
    // The added half rounds to the nearest frame: 0.51 s is 30.6 frames, becomes 31.1 and runs 31.
    // Plain truncation could also lose a frame when a product falls just under a whole number.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    shooter::PlayerVitals& vitals() const { return *player->GetComponent<shooter::PlayerVitals>(); }
    shooter::PlayerInput& input() const {
        return *inputObject->GetComponent<shooter::PlayerInput>();
    }
    shooter::WeaponRack& rack() const { return *rackObject->GetComponent<shooter::WeaponRack>(); }
    // The index is not checked, so i must be below enemies.size().
    shooter::EnemyHealth& enemy(size_t i) const {
        return *enemies[i]->GetComponent<shooter::EnemyHealth>();
    }
    // Only "head" and "body" are given a HitZone by makeEnemy(), so those are the names to ask
    // for.
    shooter::HitZone& zone(size_t i, const std::string& name) const {
        return *enemies[i]->findChild(name)->GetComponent<shooter::HitZone>();
    }
    // Counts whole entries, not prefixes: "HeadShot" does not match "HeadShotCountScore".
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& j : journal)
            n += j == entry;
        return n;
    }

private:
    // The cast needs no check because T's own class object creates the component. It is attached
    // before the caller sets its fields, so those fields are complete only once build() has
    // finished, ahead of the first frame.
    template <class T>
    static std::shared_ptr<T> add(engine::GameObject& o) {
        auto c = std::static_pointer_cast<T>(T::StaticClass().create());
        o.attach(c);
        return c;
    }
    static std::shared_ptr<engine::GameObject> child(engine::GameObject& parent,
                                                     const std::string& name) {
        auto o = std::make_shared<engine::GameObject>(name);
        parent.addChild(o);
        return o;
    }

    // The HUD comes first because the player's components point at its panels. All the objects
    // stay detached from the engine until the end, when every reference between them is set.
    void build(engine::Engine& e, const std::vector<EnemySpec>& specs) {
        auto hud = std::make_shared<engine::GameObject>("HUD");
        auto healthLabel = add<engine::Text>(*child(*hud, "HealthText"));
        healthLabel->colour = {255, 255, 255, 255};
        lowHealth = child(*hud, "Lowhealth");
        // The warning and the two buying panels start hidden, so a test that finds one active
        // knows it was shown during play.
        lowHealth->SetActive(false);
        healthPanel = child(*hud, "BuyingHealthPanel");
        healthPanel->SetActive(false);
        grenadePanel = child(*hud, "BuyingGernadepanel");
        grenadePanel->SetActive(false);
        auto fadeObject = child(*hud, "ScreenFade");
        auto fade = add<shooter::ScreenFade>(*fadeObject);
        overlay = child(*fadeObject, "Overlay");
        add<engine::Image>(*overlay);
        overlay->SetActive(false);
        fade->fadeOverlay = overlay;

        player = std::make_shared<engine::GameObject>("PlayerOne");
        auto vitals = add<shooter::PlayerVitals>(*player);
        add<engine::AudioSource>(*player);
        add<engine::AudioSource>(*player);
        camera = child(*player, "MainCamera");
        camera->localPosition = {0, 1.6f, 0};
        auto cam = add<engine::Camera>(*camera);
        inputObject = child(*player, "Input");
        auto in = add<shooter::PlayerInput>(*inputObject);
        add<engine::AudioSource>(*inputObject);
        in->view = cam;
        auto steps = add<shooter::Footsteps>(*child(*player, "Footsteps"));
        add<engine::AudioSource>(steps->gameObject());
        steps->input = in;
        auto sights = add<shooter::AimDownSights>(*child(*player, "Sights"));
        add<engine::AudioSource>(sights->gameObject());
        sights->input = in;
        sights->view = cam;
        rackObject = child(*player, "Rack");
        auto rack = add<shooter::WeaponRack>(*rackObject);
        add<engine::AudioSource>(*rackObject);
        rack->input = in;
        rack->BuyingGernadepanel = grenadePanel;
        // Eighteen slots, of which the player owns two at the start: slot 0 with ammo 10 and slot
        // 17, the grenade, with 2. The others exist but are not owned, and every weapon object
        // starts inactive.
        for (int i = 0; i < 18; ++i) {
            auto w = child(*rackObject, "W" + std::to_string(i));
            auto unit = add<shooter::WeaponUnit>(*w);
            for (int s = 0; s < 4; ++s)
                add<engine::AudioSource>(*w);
            unit->haveWeapon = i == 0 || i == 17;
            unit->isGrenade = i == 17;
            unit->ammo = i == 17 ? 2 : 10;
            w->SetActive(false);
            weapons.push_back(w);
            rack->weaponOrder.push_back(w);
        }
        // The vitals were created before the camera, input and rack they refer to, so their
        // references can be filled only here.
        vitals->healthText = healthLabel;
        vitals->Lowhealth = lowHealth;
        vitals->BuyingHealthPanel = healthPanel;
        vitals->screenFade = fade;
        vitals->mainCamera = cam;
        vitals->input = in;
        vitals->rack = rack;
        add<kit::SlowMotion>(*child(*player, "SlowMotion"));

        auto level = std::make_shared<engine::GameObject>("Level");
        wall = child(*level, "Wall");
        // The wall covers x from -22 to -18 and the plate x from 19 to 21, which leaves the line
        // to the default enemy at x = 0 clear. A test has to turn the player to hit either.
        wall->localPosition = {-20, 2, 40};
        add<kit::BoxCollider>(*wall)->size = {4, 4, 1};
        metal = child(*level, "MetalPlate");
        metal->tag = "Metal";
        metal->localPosition = {20, 2, 40};
        add<kit::BoxCollider>(*metal)->size = {2, 2, 0.2f};
        auto ground = child(*level, "Ground");
        // The box is 1 thick and centred half a unit down, which puts its top at height 0, where
        // the player and the default enemy stand.
        ground->localPosition = {0, -0.5f, 0};
        add<kit::BoxCollider>(*ground)->size = {400, 1, 400};

        auto group = std::make_shared<engine::GameObject>("Enemies");
        for (size_t i = 0; i < specs.size(); ++i)
            enemies.push_back(makeEnemy(*group, "Enemy" + std::to_string(i), specs[i]));

        auto guns = std::make_shared<engine::GameObject>("GunManager");
        auto manager = add<menu::GunManager>(*guns);
        // Only slots 3 to 13 go to the manager, so its indices are shifted by three: Guns[0] is
        // weapons[3] and Guns[10] is weapons[13].
        for (int i = 3; i <= 13; ++i)
            manager->Guns.push_back(weapons[static_cast<size_t>(i)]);

        e.addRoot(guns);
        e.addRoot(hud);
        e.addRoot(player);
        e.addRoot(level);
        e.addRoot(group);
    }

    std::shared_ptr<engine::GameObject> makeEnemy(engine::GameObject& group,
                                                  const std::string& name, const EnemySpec& shape) {
        auto root = child(group, name);
        root->tag = shape.tag;
        // The layer is set separately on the root, head and body, since child() copies nothing
        // from the parent. The other children keep the default layer.
        root->layer = kit::layers::Enemy;
        root->localPosition = shape.position;
        root->localRotation = engine::Quat::euler(0, 180, 0);  // facing the player
        auto health = add<shooter::EnemyHealth>(*root);
        add<engine::AudioSource>(*root);
        auto head = child(*root, "head");
        head->layer = kit::layers::Enemy;
        head->localPosition = {0, 1.7f, 0};
        // Measured from the enemy's feet, the head sphere reaches from 1.5 to 1.9 and the body box
        // from 0.4 to 1.6, so the two overlap by 0.1 at the neck.
        add<kit::SphereCollider>(*head)->radius = 0.2f;
        auto headZone = add<shooter::HitZone>(*head);
        // The body zone keeps the class's default multiplier, so a test can tell the two zones
        // apart by the damage dealt.
        headZone->damageMultiplier = 4;
        headZone->headHitSound = add<engine::AudioSource>(*head);
        auto body = child(*root, "body");
        body->layer = kit::layers::Enemy;
        body->localPosition = {0, 1.0f, 0};
        add<kit::BoxCollider>(*body)->size = {0.6f, 1.2f, 0.4f};
        add<shooter::HitZone>(*body);
        auto npc = child(*root, "Npc");
        add<shooter::NpcBehaviour>(*npc);
        add<engine::AudioSource>(*npc);
        auto gun = child(*root, "Gun");
        add<shooter::NpcWeapon>(*gun);
        add<engine::AudioSource>(*gun);
        auto bar = add<engine::Slider>(*child(*root, "Bar"));
        bar->maxValue = 100;
        health->Enemybar = bar;
        add<kit::MinimapMarker>(*child(*root, "Marker"));
        auto newGun = child(*root, "NewGun");
        newGun->SetActive(false);
        auto fx = child(*root, "NewGunFx");
        fx->SetActive(false);
        // Both objects start inactive and are handed to the enemy's health component, so a test
        // can see whether it has switched them on.
        health->EnemyNewGun = newGun;
        health->EnemyNewGunParticalEffect = fx;
        return root;
    }
};

}  // namespace kittest
