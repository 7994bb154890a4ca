#pragma once

#include "shooter/LevelLink.h"

namespace level {

// The kit hooks' link to the running level: every call goes to `GameManager.instance`, and
// an empty instance is a missing reference like any other. The app installs it into the
// shooter layer before any scene loads.
class GameManagerLink : public shooter::LevelLink {
public:
    void killSticker() override;
    void addEnemyScore() override;
    void winPanelDelay() override;
    void starsDelay() override;
    void headShotCountScore() override;
    void headShotSound() override;
    void lose() override;
    void losePanelStarsDelay() override;
    int32_t& enemyKilled() override;
    int32_t& cashBalance() override;
    void showCashCover(bool shown) override;
    void showNotEnoughCash(bool shown) override;
    void showNotEnoughCashHealth(bool shown) override;
    bool autofire() const override;
};

}  // namespace level
