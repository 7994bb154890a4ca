/*
 * Holds one set of scene plans for the process: use() replaces it, and get() shares it, giving
 * null before the first use().
 */
#include "session/PrebuiltScenes.h"

namespace session {

namespace {

std::shared_ptr<const engine::ScenePlanFile>& carried() {
    static std::shared_ptr<const engine::ScenePlanFile> plans;
    return plans;
}

}  // namespace

void PrebuiltScenes::use(std::string_view bytes) {
    carried() = std::make_shared<const engine::ScenePlanFile>(bytes);
}

std::shared_ptr<const engine::ScenePlanFile> PrebuiltScenes::get() {
    return carried();
}

}  // namespace session
