/*
 * Gives the runner tests a component whose behaviour can be set and observed from a script. Start
 * arms the delayed calls, Ring and Tick note the frames in which they fire, and Update keeps
 * running totals; the reflection table makes these fields and the handlers reachable by name. The
 * remaining handlers pass straight on to engine services such as links, preferences and scene
 * loading.
 */
#include "RunnerProbe.h"

#include "engine/Engine.h"

namespace runner_test {

int32_t RunnerProbe::instances = 0;

ENGINE_REFLECT(RunnerProbe) {
    r.field("delay", &RunnerProbe::delay).field("period", &RunnerProbe::period);
    r.field("startFrame", &RunnerProbe::startFrame).field("rangFrame", &RunnerProbe::rangFrame);
    r.field("ticks", &RunnerProbe::ticks).field("tickFrames", &RunnerProbe::tickFrames);
    r.field("firstDelta", &RunnerProbe::firstDelta).field("updates", &RunnerProbe::updates);
    r.field("gameTime", &RunnerProbe::gameTime).field("quitAtFrame", &RunnerProbe::quitAtFrame);
    r.field("panel", &RunnerProbe::panel).field("label", &RunnerProbe::label);
    r.field("missing", &RunnerProbe::missing);
    r.array("items", &RunnerProbe::items, {"itemOne", "itemTwo", "itemThree"});
    // The names follow the order of Mode's values, so a new value needs its name at the same
    // place.
    r.enumField("mode", &RunnerProbe::mode, {"idle", "busy", "top-left"});
    r.field("instances", &RunnerProbe::instances);
    r.field("count", &RunnerProbe::count).field("said", &RunnerProbe::said);
    r.field("flag", &RunnerProbe::flag).field("ratio", &RunnerProbe::ratio);
    r.method("Ring", &RunnerProbe::Ring).method("Tick", &RunnerProbe::Tick);
    r.method("Add", &RunnerProbe::Add).method("Say", &RunnerProbe::Say);
    r.method("Quit", &RunnerProbe::Quit).method("OpenLink", &RunnerProbe::OpenLink);
    r.method("Fault", &RunnerProbe::Fault).method("Roll", &RunnerProbe::Roll);
    r.method("GoTo", &RunnerProbe::GoTo).method("Write", &RunnerProbe::Write);
}

void RunnerProbe::Start() {
    ++instances;
    startFrame = static_cast<int32_t>(engine::time().frameCount);
    Invoke("Ring", delay);
    if (period > 0) InvokeRepeating("Tick", period, period);
}

void RunnerProbe::Update() {
    // A negative value means not taken yet; a first frame of length 0 is kept, since 0 is not
    // below 0.
    if (firstDelta < 0) firstDelta = engine::time().deltaTime;
    ++updates;
    gameTime = engine::time().time;
    // Comes after the counting, so quitting in frame 3 leaves updates at 3.
    if (engine::time().frameCount == quitAtFrame) Quit();
}

void RunnerProbe::OnDestroy() {
    // Only a probe whose Start ran was counted, so one destroyed earlier must not lower the count.
    if (started) --instances;
}

void RunnerProbe::Ring() {
    rangFrame = static_cast<int32_t>(engine::time().frameCount);
}

void RunnerProbe::Tick() {
    ++ticks;
    // Ticks in frames 2 and 4 give "2 4", with no blank at either end.
    if (!tickFrames.empty()) tickFrames += ' ';
    tickFrames += std::to_string(engine::time().frameCount);
}

void RunnerProbe::Quit() {
    engine::world().os().Quit();
}

void RunnerProbe::OpenLink(const std::string& url) {
    engine::world().os().OpenURL(url);
}

void RunnerProbe::Fault() {
    missing->SetActive(false);
    count = -1000;  // never reached
}

void RunnerProbe::Roll() {
    engine::log().info("rolled " + std::to_string(engine::world().random().range(0, 1000000)));
}

void RunnerProbe::GoTo(const std::string& scene) {
    engine::world().LoadScene(scene);
}

void RunnerProbe::Write(int value) {
    engine::prefs().SetInt("probe", value);
}

}  // namespace runner_test
