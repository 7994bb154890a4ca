#pragma once

#include <filesystem>
#include <string>

namespace session {

// An output file aimed at the preference store, or at one of the journal files beside it,
// would destroy the save. Returns the message that refuses it ("--trace FILE is ..."), or
// nothing when `output` is somewhere else. "-" (standard output) is never the store. The
// store of `saveFolder` (empty: none) and the player's default save are both guarded.
std::string storeClash(const std::string& option, const std::string& output,
                       const std::filesystem::path& saveFolder);

}  // namespace session
