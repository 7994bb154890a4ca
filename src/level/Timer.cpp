#include "level/Timer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "level/GameManager.h"

namespace level {

bool Timer::timerIsRunning = false;

ENGINE_REFLECT(Timer) {
    r.field("timeRemaining", &Timer::timeRemaining)
        .field("timerIsRunning", &Timer::timerIsRunning)
        .field("timeText", &Timer::timeText)
        .field("timeshowinWinpanel", &Timer::timeshowinWinpanel)
        .field("timeshowinLosepanel", &Timer::timeshowinLosepanel);
}

void Timer::Start() {
    timerIsRunning = true;
}

void Timer::Update() {
    if (timerIsRunning) {
        // The frame that crosses zero only subtracts; the time-out follows a frame later.
        if (timeRemaining > 0) {
            timeRemaining -= engine::time().deltaTime;
        } else {
            engine::log().info("Time has run out!");
            timeRemaining = 0;
            GameManager::instance->TimeEnd();
            timerIsRunning = false;
        }
    }
    const std::string& shown = shownText(timeRemaining);
    timeText->text = shown;
    timeshowinWinpanel->text = shown;
    if (auto lossPanel = timeshowinLosepanel.lock()) lossPanel->text = shown;
}

Timer::Shown Timer::partsOf(float seconds) {
    if (!(seconds >= 0)) return {0, 0};
    // Whole numbers kept as floats, so no start value from the scene can overflow an int.
    // Adding 0 turns a negative zero into a plain one, which would otherwise print as "-0".
    return {std::floor(seconds / 60.0f) + 0.0f, std::floor(std::fmod(seconds, 60.0f)) + 0.0f};
}

std::string Timer::display(float seconds) {
    Shown parts = partsOf(seconds);
    return fmt::format("{:02.0f}:{:02.0f}", parts.minutes, parts.seconds);
}

const std::string& Timer::shownText(float seconds) {
    // The text changes once a second: it is written out again only then.
    Shown parts = partsOf(seconds);
    if (shownText_.empty() || parts.minutes != shown_.minutes || parts.seconds != shown_.seconds) {
        shown_ = parts;
        shownText_ = fmt::format("{:02.0f}:{:02.0f}", parts.minutes, parts.seconds);
    }
    return shownText_;
}

}  // namespace level
