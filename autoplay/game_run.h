#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/bot.h"
#include "autoplay/menu_driver.h"
#include "autoplay/recording.h"
#include "autoplay/touch_feed.h"

namespace autoplay {

struct RunConfig {
    int stage = 1;  // 1-based
    bool unlimited = false;
    // Both random generators are seeded with it when the game starts; a recording always has one.
    std::optional<uint64_t> seed;
    bool autoplay = false;
    bool record = false;
    // Stop after this many ticks; negative: only when the game is won or lost (or after kTickCap).
    int64_t maxTicks = -1;
    bool stopOnResult = true;
    // The whole game from the home screen, menus included, until the last stage is cleared (or the
    // budget runs out); the autoplay drives it through the menu driver.
    bool campaign = false;
    // A campaign's calendar stands still at this moment (seconds since the epoch); unset: the moment it
    // starts. Recorded, so a replay sees the same day's sign-in.
    std::optional<int64_t> clock;
};

// One headless game from launch to its end: the bot (or a recording) feeds the input before every
// tick, the state hash is kept or checked every second of game time, and the run stops when the game
// is won or lost, after the tick budget, or at the first replay desync.
class GameRun {
  public:
    // An hour of game time: a headless run that can never end stops there.
    static constexpr int64_t kTickCap = 60 * 60 * 60;
    // A campaign without a budget gets ten.
    static constexpr int64_t kCampaignTickCap = 10 * kTickCap;

    explicit GameRun(RunConfig config);
    // Plays a recording back instead: its start, its input, its checks.
    explicit GameRun(Recording replay);

    // Sets up the profile (a replay's), seeds, and launches the game with `launch`, which must run the
    // first game scene (the default builds the game as the app's launch does).
    bool start(const std::function<bool(int stage, bool unlimited)>& launch = {});
    // One tick with its input; false once the run is over.
    bool step();
    // The two halves of step() for a loop that ticks the director itself (the window): the input
    // before a tick, the checks after it. Both do nothing once the run is over.
    void beforeTick();
    void afterTick();
    // Steps until the run is over; true unless it failed.
    bool run();
    // Ends the run where it stands (a window closed), without reading the game again.
    void stop();

    bool over() const { return over_; }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    uint64_t ticks() const { return ticks_; }
    bool won() const;
    bool lost() const;
    // Coins the balance gained since the start.
    int coins() const;
    // The one line a headless run ends with.
    std::string summary() const;

    // The recording being written (record runs) or played.
    const Recording& recording() const { return recording_; }
    Bot* bot() { return menu_ ? &menu_->bot() : bot_.get(); }
    // The campaign's driver (campaign runs with the autoplay).
    MenuDriver* menu() { return menu_.get(); }
    bool campaign() const { return config_.campaign; }
    // The games a campaign finished so far (empty for other runs).
    const std::vector<FinishedGame>& games() const;
    TouchFeed& feed() { return feed_; }

  private:
    void finish();
    // The state a check records: a campaign's covers the screens and the records too.
    uint64_t hashNow() const;
    const char* stateName() const;

    RunConfig config_;
    bool replaying_ = false;
    Recording recording_;
    TouchFeed feed_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<MenuDriver> menu_;
    uint64_t ticks_ = 0;
    size_t nextEvent_ = 0;
    size_t nextCheck_ = 0;
    int startMoney_ = 0;
    bool started_ = false;
    bool over_ = false;
    std::string failure_;
};

// The launch the desktop shell does: the records, the stage choice and the first game scene.
bool launchGame(int stage, bool unlimited);
// A player's launch: the records and the home screen.
bool launchHome();

}  // namespace autoplay
