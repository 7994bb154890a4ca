#pragma once

#include <functional>
#include <string>

namespace services {

// What a watched rewarded video gives, by the scene it was watched in. The layers that own
// those scenes install their rewards before any scene loads (the level refills what its
// offers asked for, the menu pays cash); a video watched in any other scene gives nothing.
class VideoRewards {
public:
    using Reward = std::function<void()>;

    // Replaces the scene's reward; an empty one removes it.
    static void install(const std::string& scene, Reward reward);
    // Gives the reward of the scene, if it has one. Main thread.
    static void grant(const std::string& scene);
};

}  // namespace services
