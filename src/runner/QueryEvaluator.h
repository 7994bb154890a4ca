#pragma once

#include "runner/FieldAccess.h"
#include "session/GameApp.h"
#include "runner/RefResolver.h"
#include "runner/ScriptCommand.h"
#include "runner/ScriptValue.h"
#include "session/TraceRecorder.h"

namespace app {

// The value of a query of `expect` and `print`, read from the world as it is now.
class QueryEvaluator {
public:
    QueryEvaluator(GameApp& app, const RefResolver& refs, const TraceRecorder& trace)
        : app_(app), engine_(app.engine()), refs_(refs), fields_(refs, engine_), trace_(trace) {}

    ScriptValue evaluate(const Query& query) const;

private:
    ScriptValue muted(const std::string& refOrClass) const;
    template <class T>
    T& componentOf(const engine::GameObject& object, const char* what) const;

    GameApp& app_;
    engine::Engine& engine_;
    const RefResolver& refs_;
    FieldAccess fields_;
    const TraceRecorder& trace_;
};

}  // namespace app
