#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/bot.h"
#include "autoplay/touch_feed.h"
#include "engine/base/ref.h"

class GameScene;
class QalButton;
class UIWeaponUpgradeLayer;

namespace eng {
class Node;
class Scene;
class Sprite;
}  // namespace eng

namespace autoplay {

// One game the campaign finished: its stage, how it ended, how long it was played (to its result) and
// the coins it earned (the flip card's prize included, purchases during it not taken off).
struct FinishedGame {
    int stage = 0;
    bool won = false;
    uint64_t ticks = 0;
    int coins = 0;
    // The line the campaign prints for it.
    std::string line() const;
};

// Plays the whole game as a new player would, from the home screen: it looks at the running scene and
// taps what a finger would tap, always at a button's (or a map part's) screen position and after a
// moment of looking, and hands the games themselves to the bot. Between stages it spends coins by one
// plain rule (see wantUpgrade, wantSecondTank, wantLottery).
class MenuDriver {
  public:
    // Ticks a screen is looked at before its button is tapped, and the pause after a tap.
    static constexpr int kLook = 30;
    // The campaign is over once this stage is cleared.
    static constexpr int kLastStage = 16;
    static constexpr int kSecondTankPrice = 40000;

    // One that only `watches` keeps the list of games of a campaign played by someone else (a replay).
    explicit MenuDriver(TouchFeed& feed, bool drives = true) : feed_(feed), bot_(feed), drives_(drives) {}

    // Called once before every tick.
    void beforeTick();

    // The games finished so far, in order.
    const std::vector<FinishedGame>& games() const { return games_; }
    // Whether the last stage has been cleared (its game finished and won).
    bool done() const { return done_; }
    // The screen looked at last: "award", "home", "map", "info", "upgrade", "lottery", "game", "" (none).
    const std::string& screen() const { return screen_; }
    int taps() const { return taps_; }
    Bot& bot() { return bot_; }

    // The buying rule, read from the records: the selected tank's cheapest weapon level when the coins
    // pay it; the second tank once the first one's weapons are all at their top level and the coins
    // pay 40000; a lottery spin whenever one is held.
    static bool wantUpgrade();
    static bool wantSecondTank();
    static bool wantLottery();

    // A screen point on a map part where its own mask takes the touch, no other part's mask lies and no
    // button is drawn; false when the part has no such point.
    static bool pointOnPart(const eng::Sprite* part, const std::vector<QalButton*>& buttons, eng::Vec2& at);

  private:
    void watchGames();
    bool inGame();
    void award(eng::Node* layer);
    void home(eng::Node* scene);
    void map(eng::Scene* scene);
    void upgrade(UIWeaponUpgradeLayer* layer);
    bool loseDialog(GameScene* game);
    // Taps the button once it has been the one wanted for kLook ticks.
    void tapWhenLooked(QalButton* button);
    void tapAt(eng::Vec2 at, const void* what);

    TouchFeed& feed_;
    Bot bot_;
    uint64_t ticks_ = 0;
    std::string screen_;
    const void* looking_ = nullptr;
    int lookedFor_ = 0;
    int taps_ = 0;
    bool done_ = false;
    bool drives_ = true;

    // The game being played.
    eng::WeakPtr<GameScene> game_;
    bool tracking_ = false;
    bool gameEnded_ = false;
    FinishedGame current_;
    uint64_t gameStart_ = 0;
    int coinsAtStart_ = 0;
    int lastBalance_ = 0;
    int spent_ = 0;
    std::vector<FinishedGame> games_;
};

}  // namespace autoplay
