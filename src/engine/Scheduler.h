#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace engine {

class Component;

// Delayed calls by method name and timed routines, both due in game time. Everything due
// runs in one pass per frame, in order of due time (then of scheduling).
class Scheduler {
public:
    // Runs one step of a component and reports a fault of that step; true if it completed.
    using StepRunner =
        std::function<bool(Component&, const std::string& step, const std::function<void()>&)>;

    static constexpr double kDueTolerance = 1e-9;

    void invoke(Component& owner, const MethodInfo& method, double due, double period);
    void cancelInvoke(uint64_t owner, const std::string& method);
    void cancelInvokes(uint64_t owner);
    bool isInvoking(uint64_t owner, const std::string& method) const;

    // Runs the routine at once up to its first wait; returns its id (0 if it already ended).
    uint64_t startRoutine(Component& owner, Routine routine, double now, const StepRunner& run);
    void stopRoutine(uint64_t owner, uint64_t routine);
    void stopRoutines(uint64_t owner);

    // Forget everything of a component that is being destroyed.
    void drop(uint64_t owner);
    void runDue(double now, const StepRunner& run);
    size_t pending() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t seq = 0;
        double due = 0;
        double period = 0;  // > 0: repeating
        uint64_t owner = 0;
        std::weak_ptr<Component> component;
        const MethodInfo* method = nullptr;  // null for a routine
        std::shared_ptr<Routine> routine;
        uint64_t routineId = 0;
        uint64_t pass = 0;  // the pass that scheduled it
    };

    void schedule(Entry entry);
    bool resumeRoutine(Component& owner, Routine& routine, uint64_t id, const StepRunner& run);
    void noteStopped(uint64_t owner, uint64_t routine);

    std::vector<Entry> entries_;
    uint64_t nextSeq_ = 1;
    uint64_t nextRoutine_ = 1;
    uint64_t pass_ = 0;
    bool inPass_ = false;
    uint64_t running_ = 0;  // the routine whose step is running now
    uint64_t runningOwner_ = 0;
    bool runningStopped_ = false;
};

}  // namespace engine
