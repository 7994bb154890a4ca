#pragma once

#include "app/FieldAccess.h"
#include "app/GameApp.h"
#include "app/RefResolver.h"
#include "app/ScriptCommand.h"
#include "app/ScriptValue.h"
#include "app/TraceRecorder.h"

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
