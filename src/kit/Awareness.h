#pragma once

namespace kit {

// How much a soldier has made of the player so far: nothing (unaware), something that
// grows while he keeps the player in sight (suspicious), or enough to fight (alerted). A
// look that finds the player fills it, faster the nearer the player stands; a look that
// does not drains it again, so a player who drops out of sight in time stays unseen.
class Awareness {
public:
    enum class State { Unaware, Suspicious, Alerted };

    // Seconds in plain sight before a soldier is sure, at the near range and at his sight's
    // far end; between the two it grows with the distance.
    static constexpr float kNearRange = 25;
    static constexpr float kNearSeconds = 1.5f;
    static constexpr float kFarSeconds = 6.0f;
    // What a look that misses the player takes off, per second since the last look.
    static constexpr float kDrainPerSecond = 0.25f;

    // Seconds of plain sight before a soldier of this keenness (1 an ordinary one) is sure
    // of a player this far off; `farRange` is where his sight ends.
    static float secondsToAlert(float distance, float farRange, float keenness);

    // One look after `seconds`: whether it found the player, and how far off.
    void look(bool seen, float distance, float farRange, float keenness, float seconds);
    void alert() { level_ = 1; }
    // A sentry starts his watch half sure already.
    void prime(float level) { level_ = level > level_ ? level : level_; }

    float level() const { return level_; }  // 0 to 1
    State state() const {
        return level_ >= 1 ? State::Alerted : level_ > 0 ? State::Suspicious : State::Unaware;
    }

private:
    float level_ = 0;
};

}  // namespace kit
