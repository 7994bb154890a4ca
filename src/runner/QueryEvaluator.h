#pragma once

#include "runner/FieldAccess.h"
#include "runner/RefResolver.h"
#include "runner/ScriptCommand.h"
#include "runner/ScriptValue.h"
#include "session/GameApp.h"
#include "session/TraceRecorder.h"

namespace runner {

// The value of a query of `expect` and `print`, read from the world as it is now.
class QueryEvaluator {
public:
    QueryEvaluator(session::GameApp& app, const RefResolver& refs,
                   const session::TraceRecorder& trace)
        : app_(app), engine_(app.engine()), refs_(refs), fields_(refs, engine_), trace_(trace) {}

    ScriptValue evaluate(const Query& query) const;

private:
    ScriptValue muted(const std::string& refOrClass) const;
    template <class T>
    T& componentOf(const engine::GameObject& object, const char* what) const;

    session::GameApp& app_;
    engine::Engine& engine_;
    const RefResolver& refs_;
    FieldAccess fields_;
    const session::TraceRecorder& trace_;
};

}  // namespace runner
