#include "engine/Scheduler.h"

#include <algorithm>
#include <tuple>

#include "engine/Component.h"

namespace engine {

void Scheduler::schedule(Entry entry) {
    entry.seq = nextSeq_++;
    // Work scheduled while the pass runs waits for the next frame, so a zero delay can
    // never spin inside one frame.
    entry.pass = inPass_ ? pass_ : 0;
    entries_.push_back(std::move(entry));
}

void Scheduler::invoke(Component& owner, const MethodInfo& method, double due, double period) {
    Entry e;
    e.due = due;
    e.period = period;
    e.owner = owner.id();
    e.component = owner.weak_from_this();
    e.method = &method;
    schedule(std::move(e));
}

void Scheduler::cancelInvoke(uint64_t owner, const std::string& method) {
    std::erase_if(entries_, [&](const Entry& e) {
        return e.owner == owner && e.method && e.method->name == method;
    });
}

void Scheduler::cancelInvokes(uint64_t owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.method; });
}

bool Scheduler::isInvoking(uint64_t owner, const std::string& method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.owner == owner && e.method && e.method->name == method;
    });
}

bool Scheduler::resumeRoutine(Component& owner, Routine& routine, uint64_t id,
                              const StepRunner& run) {
    // Routines may start routines: keep the outer one's bookkeeping.
    auto outer = std::tuple(running_, runningOwner_, runningStopped_);
    running_ = id;
    runningOwner_ = owner.id();
    runningStopped_ = false;
    bool completed = run(owner, "routine", [&] { routine.resume(); });
    bool stopped = runningStopped_;
    std::tie(running_, runningOwner_, runningStopped_) = outer;
    // Hiding its own object inside a step stops the routine as well.
    return completed && !routine.done() && !stopped;
}

void Scheduler::noteStopped(uint64_t owner, uint64_t routine) {
    if (running_ != 0 && runningOwner_ == owner && (routine == 0 || routine == running_))
        runningStopped_ = true;
}

uint64_t Scheduler::startRoutine(Component& owner, Routine routine, double now,
                                 const StepRunner& run) {
    if (!routine.valid()) return 0;
    auto shared = std::make_shared<Routine>(std::move(routine));
    uint64_t id = nextRoutine_++;
    if (!resumeRoutine(owner, *shared, id, run)) return 0;
    Entry e;
    e.due = now + shared->pendingWait();
    e.owner = owner.id();
    e.component = owner.weak_from_this();
    e.routine = shared;
    e.routineId = id;
    schedule(std::move(e));
    return id;
}

void Scheduler::stopRoutine(uint64_t owner, uint64_t routine) {
    noteStopped(owner, routine);
    std::erase_if(entries_,
                  [&](const Entry& e) { return e.owner == owner && e.routineId == routine; });
}

void Scheduler::stopRoutines(uint64_t owner) {
    noteStopped(owner, 0);
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.routine; });
}

void Scheduler::drop(uint64_t owner) {
    noteStopped(owner, 0);
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

void Scheduler::runDue(double now, const StepRunner& run) {
    ++pass_;
    inPass_ = true;
    for (;;) {
        // The earliest entry that is due and was not scheduled by this very pass.
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->pass == pass_ || it->due > now + kDueTolerance) continue;
            if (next == entries_.end() || it->due < next->due ||
                (it->due == next->due && it->seq < next->seq))
                next = it;
        }
        if (next == entries_.end()) break;

        Entry entry = std::move(*next);
        entries_.erase(next);
        auto component = entry.component.lock();
        if (!component) continue;

        if (entry.method) {
            if (entry.period > 0) {
                // A repeating call that fell behind owes one run per period: put the next
                // one back first, so it stays due within this pass when it is owed.
                Entry again = entry;
                again.due += entry.period;
                again.seq = nextSeq_++;
                entries_.push_back(std::move(again));
            }
            const MethodInfo* method = entry.method;
            run(*component, method->name, [&] { method->call(*component, MethodArg{}); });
        } else {
            if (!resumeRoutine(*component, *entry.routine, entry.routineId, run)) continue;
            // The next wait counts from this frame, and resumes in a later frame at the
            // earliest, however short it is.
            entry.due = now + entry.routine->pendingWait();
            entry.seq = nextSeq_++;
            entry.pass = pass_;
            entries_.push_back(std::move(entry));
        }
    }
    inPass_ = false;
}

}  // namespace engine
