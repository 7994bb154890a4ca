#include "shooter/LevelLink.h"

#include "level/GameManager.h"

namespace shooter {

namespace {

// The level controller of the running level, through its static instance; an empty
// instance is a missing reference like any other.
class GameManagerLink : public LevelLink {
public:
    void killSticker() override { gm().killed_stiker(); }
    void addEnemyScore() override { gm().AddEnemyScore(); }
    void winPanelDelay() override { gm().WinpnaelDelay(); }
    void starsDelay() override { gm().StarsDelay(); }
    void headShotCountScore() override { gm().HeadShotCountScore(); }
    void headShotSound() override { gm().HShotSound(); }
    void lose() override { gm().Lose(); }
    void losePanelStarsDelay() override { gm().LosePanelStarsDelay(); }
    int32_t& enemyKilled() override { return gm().enemyKilled; }
    int32_t& cashBalance() override { return gm().EnemykilledCurrencyScore; }
    void showCashCover(bool shown) override { gm().EnemyCashkill->SetActive(shown); }
    void showNotEnoughCash(bool shown) override { gm().NotEnoughCash->SetActive(shown); }
    void showNotEnoughCashHealth(bool shown) override {
        gm().NotEnoughCash_health->SetActive(shown);
    }
    bool autofire() const override { return level::GameManager::autofire; }

private:
    static level::GameManager& gm() { return *level::GameManager::instance; }
};

std::unique_ptr<LevelLink>& slot() {
    static std::unique_ptr<LevelLink> link = std::make_unique<GameManagerLink>();
    return link;
}

}  // namespace

LevelLink& LevelLink::get() {
    return *slot();
}

void LevelLink::install(std::unique_ptr<LevelLink> link) {
    slot() = link ? std::move(link) : std::make_unique<GameManagerLink>();
}

}  // namespace shooter
