/*
 * Routes five kinds of shooter report from the event channel to whichever level controller is
 * current when the report arrives. The handlers capture nothing and look the controller up on each
 * call, so they hold no pointer to one that a scene load has replaced.
 */
#include "level/KitReports.h"

#include "level/GameManager.h"
#include "shooter/ShooterEvents.h"

namespace level {

namespace {

GameManager& controller() {
    return *GameManager::instance;
}

}  // namespace

std::vector<engine::Subscription>& KitReports::held() {
    static std::vector<engine::Subscription> subscriptions;
    return subscriptions;
}

void KitReports::listen(engine::EventChannel& events) {
    auto& subscriptions = held();
    // Emptied before it is refilled, so the list holds five subscriptions however often levels
    // load; one left over from an earlier load could pay the same kill twice.
    subscriptions.clear();
    subscriptions.push_back(events.subscribeAtPost<shooter::EnemyKilled>(
        [](const shooter::EnemyKilled& kill) { controller().enemyDied(kill); }));
    subscriptions.push_back(events.subscribeAtPost<shooter::HeadShot>(
        [](const shooter::HeadShot&) { controller().headShotMade(); }));
    subscriptions.push_back(events.subscribeAtPost<shooter::PlayerDown>(
        [](const shooter::PlayerDown&) { controller().playerDown(); }));
    subscriptions.push_back(events.subscribeAtPost<shooter::TopUpSign>(
        [](const shooter::TopUpSign& sign) { controller().showCashSign(sign); }));
    subscriptions.push_back(events.subscribeAtPost<shooter::TopUpBought>(
        [](const shooter::TopUpBought& bought) { controller().spendCash(bought.price); }));
}

}  // namespace level
