/*
 * Turns a component's requests for delayed calls and routines into scheduler entries under its id,
 * by which they are later cancelled or queried. Methods are found by name in the class's
 * reflection table.
 */
#include "engine/Component.h"

#include "engine/Engine.h"

namespace engine {

Component::~Component() = default;

bool Component::isLive() const {
    return owner_ && owner_->activeInHierarchy() && !owner_->destroyed;
}

void Component::Invoke(const std::string& method, double delay) {
    // A period of 0 stands for a single call.
    InvokeRepeating(method, delay, 0);
}

void Component::InvokeRepeating(const std::string& method, double delay, double period) {
    Engine& engine = Engine::get();
    const MethodInfo* info = classInfo().method(method);
    // A delayed call has no argument to pass, so a method that takes one is refused like an
    // unknown name: logged, with nothing scheduled.
    if (!info || info->arg != ArgKind::None) {
        engine.log().error(classInfo().name() + ": no method \"" + method + "\" to call later");
        return;
    }
    // The scheduler gets an absolute game time: a delay of 2 asked for at 10 falls due at 12.
    engine.scheduler().invoke(*this, *info, engine.time().time + delay, period);
}

void Component::CancelInvoke(const std::string& method) {
    Engine::get().scheduler().cancelInvoke(id_, method);
}

void Component::CancelInvoke() {
    Engine::get().scheduler().cancelInvokes(id_);
}

bool Component::IsInvoking(const std::string& method) const {
    return Engine::get().scheduler().isInvoking(id_, method);
}

uint64_t Component::StartCoroutine(Routine routine) {
    Engine& engine = Engine::get();
    return engine.scheduler().startRoutine(
        *this, std::move(routine), engine.time().time,
        [&engine](Component& c, const std::string& step, const std::function<void()>& body) {
            return engine.runStep(c, step, body);
        });
}

void Component::StopCoroutine(uint64_t id) {
    Engine::get().scheduler().stopRoutine(id_, id);
}

void Component::StopAllCoroutines() {
    Engine::get().scheduler().stopRoutines(id_);
}

}  // namespace engine
