/*
 * Names the logs of earlier runs and shifts each one place back before a new run writes its own.
 * Work stops at the first trouble and returns a message, so files not yet reached keep their
 * names.
 */
#include "engine/LogRotation.h"

namespace engine {

namespace fs = std::filesystem;

fs::path LogRotation::runLog(const fs::path& current, int age) {
    if (age <= 0) return current;
    const std::string stem = current.stem().string();
    const std::string extension = current.extension().string();
    // For "longshot.log", age 1 gives "longshot.old.log" and age 2 gives "longshot.old.2.log".
    const std::string back = age == 1 ? ".old" : ".old." + std::to_string(age);
    return current.parent_path() / (stem + back + extension);
}

std::string LogRotation::rotate(const fs::path& current) {
    std::error_code error;
    const fs::path folder = current.parent_path();
    // An empty folder means a bare file name, with nothing to make.
    if (!folder.empty() && !fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error || !fs::is_directory(folder))
            return "the log folder " + folder.string() + " cannot be made" +
                   (error ? ": " + error.message() : std::string());
    }
    // Oldest first, each into the place the one before it left; the oldest kept is replaced.
    for (int age = kOldRunsKept - 1; age >= 0; --age) {
        // With four old runs kept, age goes 3, 2, 1, 0, so the first move replaces slot 4.
        const fs::path from = runLog(current, age);
        const fs::path to = runLog(current, age + 1);
        // symlink_status looks at a link itself, so a link stops the rotation even when it points
        // to a regular file.
        fs::file_status found = fs::symlink_status(from, error);
        if (found.type() == fs::file_type::not_found) continue;
        if (found.type() != fs::file_type::regular)
            return from.string() + " is not a plain file: it and the newer logs stay as they are";
        fs::file_status place = fs::symlink_status(to, error);
        if (place.type() != fs::file_type::not_found && place.type() != fs::file_type::regular)
            return to.string() + " is not a plain file: it and the newer logs stay as they are";
        fs::rename(from, to, error);
        if (error)
            return from.string() + " cannot be moved to " + to.filename().string() + ": " +
                   error.message();
    }
    return "";
}

}  // namespace engine
