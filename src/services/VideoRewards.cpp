/*
 * Keeps a table from scene name to reward function; install fills it and grant calls the entry for
 * a scene.
 */
#include "services/VideoRewards.h"

#include <map>

namespace services {

namespace {

std::map<std::string, VideoRewards::Reward>& rewards() {
    static std::map<std::string, VideoRewards::Reward> byScene;
    return byScene;
}

}  // namespace

void VideoRewards::install(const std::string& scene, Reward reward) {
    // Empty functions are not stored, so grant can call whatever it finds.
    if (reward)
        rewards()[scene] = std::move(reward);
    else
        rewards().erase(scene);
}

void VideoRewards::grant(const std::string& scene) {
    auto found = rewards().find(scene);
    if (found != rewards().end()) found->second();
}

}  // namespace services
