/*
 * Answers a query by testing its name against one branch after another and reading the matching
 * value. Queries that need no object come first; the rest resolve their first argument to a game
 * object and read one of its components or its transform. Floats read here go out together with
 * the text that is printed for them. The lookups throw a ScriptError naming the object when the
 * component they need is absent, so the branches have no failure values of their own.
 */
#include "runner/QueryEvaluator.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "runner/ScriptError.h"
#include "session/KillCam.h"
#include "session/NumberText.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcPatrol.h"
#include "shooter/PlayerVitals.h"

namespace runner {

namespace {

// A REF holds at least one of these characters, so text with none of them can only be a class
// name: `PlayerInput` is bare, `Enemy#0` and `@target` are not. The parser makes the same test on
// the argument of `muted`, and the two must agree.
bool isBareClass(const std::string& text) {
    return text.find_first_of(".#/:@") == std::string::npos;
}

// Every sound source on the object is muted; false when it has none to mute.
bool allMuted(const engine::GameObject& object, bool& any) {
    // Starts true, so an object without a source also gives true; `any` is what tells the two
    // cases apart. It is set here but not cleared, so the caller passes it in as false.
    bool muted = true;
    for (const auto& c : object.components())
        if (auto* source = dynamic_cast<engine::AudioSource*>(c.get())) {
            any = true;
            muted = muted && source->mute;
        }
    return muted;
}

// The camera the kit aims and fires along.
const engine::Camera& playerCamera() {
    // Both links are locked anew on each call, so a player or camera that has gone gives an error.
    // The locals do not keep the returned camera alive for the caller: use it at once, as aimRay
    // and `fov` do.
    auto player = shooter::PlayerVitals::instance.lock();
    if (!player) throw ScriptError("the scene has no player (PlayerVitals)");
    auto camera = player->mainCamera.lock();
    if (!camera) throw ScriptError("the player has no camera (PlayerVitals.mainCamera)");
    return *camera;
}

// Worked out in double from the camera's rotation, so that the printed figures are the
// view's own and not float noise of a rotated vector.
ScriptValue aimRay() {
    engine::Quat q = playerCamera().gameObject().rotation().normalized();
    double w = q.w, x = q.x, y = q.y, z = q.z;
    // The vector (0, 0, 1) turned by q. For a quarter turn about y, w = y = 0.7071: fx = 2 * 0.5 =
    // 1, fy = 0 and fz = 1 - 2 * 0.5 = 0, so yaw is atan2(1, 0) = 90 degrees and pitch is 0.
    double fx = 2 * (x * z + w * y), fy = 2 * (y * z - w * x), fz = 1 - 2 * (x * x + y * y);
    double yaw = std::atan2(fx, fz) * 180.0 / engine::kPi;
    // atan2 can give -180 or 180 for the same heading; yaw is kept above -180 and up to 180.
    if (yaw <= -180.0) yaw += 360.0;
    // Rounding can push fy just past 1 for a view straight up, and asin would then give NaN.
    double pitch = std::asin(std::clamp(fy, -1.0, 1.0)) * 180.0 / engine::kPi;
    // No "-0": a level view prints as 0.
    auto yawShown = static_cast<float>(yaw) + 0.0f, pitchShown = static_cast<float>(pitch) + 0.0f;
    // A yaw a hair above -180 passes the test in double but rounds to -180 as a float, so the text
    // needs the same change to 180.
    return ScriptValue::heading(
        yaw, pitch,
        {session::NumberText::formatFloat(yawShown == -180.0f ? 180.0f : yawShown),
         session::NumberText::formatFloat(pitchShown)});
}

// The mind may sit on a child of the enemy, so children are searched too; NpcPatrol is looked up
// with GetComponent instead.
const shooter::NpcBehaviour& mindOf(const engine::GameObject& enemy) {
    auto* mind = enemy.GetComponentInChildren<shooter::NpcBehaviour>();
    if (!mind) throw ScriptError("object " + enemy.path() + " has no NPC mind (NpcBehaviour)");
    return *mind;
}

// What an enemy makes of the player: unaware, suspicious, alerted, or alerted and down in
// cover at a cover point.
std::string npcState(const engine::GameObject& enemy) {
    const shooter::NpcBehaviour& mind = mindOf(enemy);
    // The order matters: death wins over whatever awareness is left, and cover is tested before
    // the switch because it refines the alerted state. An enemy without NpcPatrol still gets an
    // answer from its awareness.
    if (mind.dead()) return "dead";
    auto* legs = enemy.GetComponent<shooter::NpcPatrol>();
    if (mind.alerted() && legs && legs->inCover()) return "cover";
    switch (mind.awareness()) {
        case kit::Awareness::State::Unaware:
            return "unaware";
        case kit::Awareness::State::Suspicious:
            return "suspicious";
        default:
            return "alerted";
    }
}

// Unlike npcState, this has nothing to answer from without NpcPatrol, so its absence is an error.
std::string stanceOf(const engine::GameObject& enemy) {
    auto* legs = enemy.GetComponent<shooter::NpcPatrol>();
    if (!legs) throw ScriptError("object " + enemy.path() + " has no NPC legs (NpcPatrol)");
    switch (legs->stance()) {
        case shooter::NpcPatrol::Stance::Crouched:
            return "crouched";
        case shooter::NpcPatrol::Stance::Peeking:
            return "peeking";
        default:
            return "standing";
    }
}

}  // namespace

// T decides the lookup and `what` only names it in the error, so the two must be kept in step at
// each call.
template <class T>
T& QueryEvaluator::componentOf(const engine::GameObject& object, const char* what) const {
    auto* component = object.GetComponent<T>();
    if (!component) throw ScriptError("object " + object.path() + " has no " + what);
    return *component;
}

ScriptValue QueryEvaluator::muted(const std::string& refOrClass) const {
    if (isBareClass(refOrClass)) {
        // Called only for its ScriptError: a misspelt class could otherwise pass for one with
        // nothing in the scene, which gives true.
        refs_.classNamed(refOrClass);
        bool muted = true;
        for (const auto& c : engine_.componentsOf(refOrClass)) {
            if (!c->isLive()) continue;
            bool any = false;
            // `any` is not read here: an object without a source counts as muted. A single REF,
            // below, is stricter and throws.
            muted = allMuted(c->gameObject(), any) && muted;
        }
        return ScriptValue::boolean(muted);
    }
    auto object = refs_.resolve(refOrClass);
    bool any = false;
    bool muted = allMuted(*object, any);
    if (!any) throw ScriptError("object " + object->path() + " has no sound source");
    return ScriptValue::boolean(muted);
}

ScriptValue QueryEvaluator::evaluate(const Query& query) const {
    const std::string& name = query.name;
    const auto& args = query.args;
    if (name == "timescale")
        return ScriptValue::number(engine_.timeScale(),
                                   session::NumberText::formatFloat(engine_.timeScale()));
    if (name == "scene") return ScriptValue::text(engine_.activeScene());
    if (name == "pref") return ScriptValue::integer(engine_.prefs().GetInt(args.at(0)));
    if (name == "field") return fields_.read(args.at(0));
    if (name == "muted") return muted(args.at(0));
    if (name == "count") {
        std::string key = args.at(1);
        // For sounds the key is the path of the object, so the REF must resolve at this moment;
        // `*` and the other kinds go to the trace as written.
        if (args.at(0) == "sound" && key != "*") key = refs_.resolve(key)->path();
        return ScriptValue::integer(trace_.count(args.at(0), key));
    }
    if (name == "count-prefix")
        return ScriptValue::integer(trace_.countPrefix(args.at(0), args.at(1)));
    if (name == "aimray") return aimRay();
    if (name == "killcam") {
        // Without a KillCam service the answer is false, not an error.
        const auto* cam = app_.service<session::KillCam>();
        return ScriptValue::boolean(cam && cam->running());
    }
    if (name == "fov") {
        float fov = playerCamera().fieldOfView;
        return ScriptValue::number(fov, session::NumberText::formatFloat(fov));
    }

    // From here on the first argument is a REF. A query that takes no object must be answered
    // above this line.
    auto object = refs_.resolve(args.at(0));
    if (name == "shown") return ScriptValue::boolean(object->activeSelf());
    if (name == "visible") return ScriptValue::boolean(object->activeInHierarchy());
    if (name == "pressable")
        return ScriptValue::boolean(componentOf<engine::Button>(*object, "Button").pressable);
    if (name == "text") return ScriptValue::text(componentOf<engine::Text>(*object, "Text").text);
    if (name == "colour")
        return ScriptValue::colour(componentOf<engine::Text>(*object, "Text").colour.hex());
    if (name == "value") {
        float value = componentOf<engine::Slider>(*object, "Slider").value();
        return ScriptValue::number(value, session::NumberText::formatFloat(value));
    }
    if (name == "position") {
        engine::Vec3 p = object->position();
        return ScriptValue::numbers({p.x, p.y, p.z}, {session::NumberText::formatFloat(p.x),
                                                      session::NumberText::formatFloat(p.y),
                                                      session::NumberText::formatFloat(p.z)});
    }
    if (name == "npc") return ScriptValue::text(npcState(*object));
    if (name == "stance") return ScriptValue::text(stanceOf(*object));
    if (name == "detection") {
        float level = mindOf(*object).detection();
        return ScriptValue::number(level, session::NumberText::formatFloat(level));
    }
    if (name == "yaw") {
        float yaw = object->rotation().yawDegrees();
        return ScriptValue::angle(yaw, session::NumberText::formatFloat(yaw));
    }
    if (name == "rotation") {
        // This reads localRotation, where `yaw` reads rotation(). With the sign rule below, (-0.5,
        // 0.5, 0.5, 0.5) goes out as (0.5, -0.5, -0.5, -0.5).
        engine::Quat q = object->localRotation.normalized();
        if (q.w < 0)  // q and -q are one rotation: print the one with w >= 0
            q = {-q.w, -q.x, -q.y, -q.z};
        return ScriptValue::rotation(
            {q.w, q.x, q.y, q.z},
            {session::NumberText::formatFloat(q.w), session::NumberText::formatFloat(q.x),
             session::NumberText::formatFloat(q.y), session::NumberText::formatFloat(q.z)});
    }
    throw ScriptError("unknown query \"" + name + "\"");
}

}  // namespace runner
