/*
 * Keeps handlers by command name and refuses names the parser lacks.
 */
#include "runner/CommandTable.h"

#include <stdexcept>

#include "runner/ScriptParser.h"

namespace runner {

void CommandTable::add(const std::string& name, Handler handler) {
    if (!ScriptParser::info(name))
        throw std::logic_error("no script command \"" + name + "\" to handle");
    handlers_[name] = std::move(handler);
}

// Null means no handler; a found pointer survives later adds, since map entries do not move.
const CommandTable::Handler* CommandTable::find(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace runner
