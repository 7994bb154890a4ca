#pragma once

#include <memory>
#include <string>

#include "session/GameApp.h"

namespace runner {

// What a command handler may use while a script runs. A handler reports a problem by
// throwing: ScriptError (status 2: the command cannot run, e.g. "no living enemy") or
// ExpectationFailed (status 1: something the command needs did not hold). The runner adds
// "SCRIPT:LINE: ".
class RunContext {
public:
    virtual ~RunContext() = default;

    virtual session::GameApp& app() = 0;
    engine::Engine& engine() { return app().engine(); }
    // The object a REF names; throws ScriptError naming what does not resolve.
    virtual std::shared_ptr<engine::GameObject> resolve(const std::string& ref) = 0;
    // The enemy object that the last `kill`, `kill-untagged` or `hit` struck: what
    // `@target` names from now on.
    virtual void setTarget(const std::shared_ptr<engine::GameObject>& enemy) = 0;
    // The real length of one frame of this run (1 / fps).
    virtual double frameLength() const = 0;
};

}  // namespace runner
