#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace level {

// The level's countdown, in game time: shown as minutes and seconds on the HUD and on the
// win and loss panels; when it has run out it tells the level controller once.
class Timer : public engine::Component {
    ENGINE_COMPONENT(Timer)
public:
    float timeRemaining = kDefaultStart;
    static bool timerIsRunning;  // stopped by the win; one copy for the whole program
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> timeshowinWinpanel;
    engine::Ref<engine::Text> timeshowinLosepanel;  // optional: filled like its win twin

    static constexpr float kDefaultStart = 120;

    void Start() override;
    void Update() override;

    // "{0:00}:{1:00}": whole minutes and seconds, at least two digits each; a remainder
    // below zero reads 00:00.
    static std::string display(float seconds);

private:
    struct Shown {
        float minutes = 0, seconds = 0;
    };
    static Shown partsOf(float seconds);
    const std::string& shownText(float seconds);
    Shown shown_;
    std::string shownText_;
};

}  // namespace level
