#include "shooter/LevelLink.h"

#include "engine/MissingReference.h"

namespace shooter {

namespace {

// Stands in while no level is connected: the same fault as a level controller gone missing.
class UnconnectedLink : public LevelLink {
public:
    void killSticker() override { missing(); }
    void addEnemyScore() override { missing(); }
    void winPanelDelay() override { missing(); }
    void starsDelay() override { missing(); }
    void headShotCountScore() override { missing(); }
    void headShotSound() override { missing(); }
    void lose() override { missing(); }
    void losePanelStarsDelay() override { missing(); }
    // The reference needs no object behind it, because missing throws and does not return.
    int32_t& enemyKilled() override { missing(); }
    int32_t& cashBalance() override { missing(); }
    void showCashCover(bool) override { missing(); }
    void showNotEnoughCash(bool) override { missing(); }
    void showNotEnoughCashHealth(bool) override { missing(); }
    bool autofire() const override { return false; }

private:
    [[noreturn]] static void missing() { throw engine::MissingReference("GameManager.instance"); }
};

struct Links {
    std::unique_ptr<LevelLink> game = std::make_unique<UnconnectedLink>();
    std::unique_ptr<LevelLink> replacement;
};

Links& links() {
    static Links held;
    return held;
}

}  // namespace

LevelLink& LevelLink::get() {
    auto& held = links();
    return held.replacement ? *held.replacement : *held.game;
}

void LevelLink::connect(std::unique_ptr<LevelLink> gameLink) {
    links().game = gameLink ? std::move(gameLink) : std::make_unique<UnconnectedLink>();
}

void LevelLink::install(std::unique_ptr<LevelLink> link) {
    links().replacement = std::move(link);
}

}  // namespace shooter
