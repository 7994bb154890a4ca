/*
 * Passes the shooter layer's calls on to whichever GameManager is the instance at that moment. The
 * manager is looked up anew on each call and never kept here, so the link outlives any one level.
 */
#include "level/GameManagerLink.h"

#include "level/GameManager.h"

namespace level {

namespace {

GameManager& gm() {
    return *GameManager::instance;
}

}  // namespace

void GameManagerLink::killSticker() {
    gm().killed_stiker();
}
void GameManagerLink::addEnemyScore() {
    gm().AddEnemyScore();
}
void GameManagerLink::winPanelDelay() {
    gm().WinpnaelDelay();
}
void GameManagerLink::starsDelay() {
    gm().StarsDelay();
}
void GameManagerLink::headShotCountScore() {
    gm().HeadShotCountScore();
}
void GameManagerLink::headShotSound() {
    gm().HShotSound();
}
void GameManagerLink::lose() {
    gm().Lose();
}
void GameManagerLink::losePanelStarsDelay() {
    gm().LosePanelStarsDelay();
}
// The reference is to the manager's own counter: writing through it changes the level's count, and
// it must not be kept beyond that manager's life.
int32_t& GameManagerLink::enemyKilled() {
    return gm().enemyKilled;
}
int32_t& GameManagerLink::cashBalance() {
    return gm().EnemykilledCurrencyScore;
}
void GameManagerLink::showCashCover(bool shown) {
    gm().EnemyCashkill->SetActive(shown);
}
void GameManagerLink::showNotEnoughCash(bool shown) {
    gm().NotEnoughCash->SetActive(shown);
}
void GameManagerLink::showNotEnoughCashHealth(bool shown) {
    gm().NotEnoughCash_health->SetActive(shown);
}
// A static flag, so this one needs no running level.
bool GameManagerLink::autofire() const {
    return GameManager::autofire;
}

}  // namespace level
