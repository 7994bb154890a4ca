#pragma once

#include <functional>
#include <map>
#include <string>

#include "runner/RunContext.h"
#include "runner/ScriptCommand.h"

namespace runner {

// Handlers of script commands by name. The parser knows every command's shape; a part of
// the game makes its commands run by adding their handlers, from a file of its own:
//
//   // src/runner/ShooterCommands.cpp
//   void registerShooterCommands(CommandTable& table) {
//       table.add("kill", [](RunContext& run, const Command& c) { ... });
//       ...
//   }
//
// and one line in registerCommandExtensions (src/runner/CommandExtensions.cpp). A command
// the parser knows but no part handles ends the run with status 2.
//
// Before a handler runs, the runner has checked that the app runs (not quit), that the
// app has started where the command needs it, and that the active scene is "GamePlay"
// for the shooter actions other than `ai` and `slowmo`.
//
// Arguments, as the parser leaves them in the Command (word / number / flag):
//
//   kill            word zone "head"|"body" (default "body"), number range (default 10),
//                   flags explosion, npc
//   kill-untagged   the same keys as kill
//   hit             word zone (default "body"), number amount, number range (default 10)
//   damage, heal    number amount (not negative)
//   hp              number value
//   aim             word kind "enemy"|"metal"|"wall"|"none"
//   hold grenade, release grenade   (none)
//   look            number right (degrees of yaw), number up (degrees of pitch)
//   scope           flag on (absent: off)
//   zoom            number step, a whole number in 1..AimDownSights::kZoomStepCount
//   breath          flag hold (absent: release)
//   ai              flag on (absent: off)
//   slowmo          number chance, in 0..1
//   ads delay       number seconds (not negative)
//   ads fill        word format "banner"|"mrec"|"interstitial"|"rewarded"|"video"|
//                   "video-init"|"analytics", flag yes (absent: no)
//   ads close, ads reward, ads show-fail   (none)
//   video           word outcome "complete"|"skip"|"unknown"|"show-fail"
//
// A kill or hit that strikes an enemy calls RunContext::setTarget with its object.
class CommandTable {
public:
    using Handler = std::function<void(RunContext&, const Command&)>;

    // Throws std::logic_error for a name the parser does not know. A later add replaces.
    void add(const std::string& name, Handler handler);
    const Handler* find(const std::string& name) const;

private:
    std::map<std::string, Handler> handlers_;
};

}  // namespace runner
