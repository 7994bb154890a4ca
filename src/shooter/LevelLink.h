#pragma once

#include <cstdint>
#include <memory>

namespace shooter {

// Where the kit's hooks report to the level controller. The level's own link (reaching
// `GameManager.instance`) is connected by the app before any scene loads; tests of the kit
// alone put a recorder in its place. With nothing connected, every report is a missing
// reference to the level controller and auto-fire is off.
class LevelLink {
public:
    virtual ~LevelLink() = default;

    virtual void killSticker() = 0;
    virtual void addEnemyScore() = 0;
    virtual void winPanelDelay() = 0;
    virtual void starsDelay() = 0;
    virtual void headShotCountScore() = 0;
    virtual void headShotSound() = 0;
    virtual void lose() = 0;
    virtual void losePanelStarsDelay() = 0;

    virtual int32_t& enemyKilled() = 0;
    virtual int32_t& cashBalance() = 0;
    virtual void showCashCover(bool shown) = 0;      // shown while an offer panel is open
    virtual void showNotEnoughCash(bool shown) = 0;  // the grenade offer's notice
    virtual void showNotEnoughCashHealth(bool shown) = 0;
    virtual bool autofire() const = 0;

    static LevelLink& get();
    // The game's own link, kept for the whole run.
    static void connect(std::unique_ptr<LevelLink> gameLink);
    // Puts another link in place of the game's own (null: back to it); for tests of the kit.
    static void install(std::unique_ptr<LevelLink> link);
};

}  // namespace shooter
