/*
 * Carries one game or a whole campaign from launch to its end, with input from a bot, a menu
 * driver or a recording. start() must succeed first: it restores or captures the profile, fixes
 * the clock and the seeds, and launches. After that each tick has three parts: input before it,
 * the director's tick, and the count and state check after it. A recording stores touches and
 * state hashes by tick number, and a replay feeds the touches back and compares the hashes. Once
 * over_ is set, no further tick is driven or checked.
 */
#include "autoplay/game_run.h"

#include <cinttypes>
#include <cstdio>
#include <random>

#include "app/game_scene.h"
#include "app/ironhail_app.h"
#include "autoplay/state_hash.h"
#include "common/data_pool.h"
#include "common/random_engine.h"
#include "common/time_utils.h"
#include "data/game_records.h"
#include "data/player_info_data.h"
#include "data/ui_event_data.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/user_defaults.h"
#include "game/core/game_random.h"
#include "game/core/game_state.h"
#include "game/core/orv_global.h"

namespace autoplay {
namespace {

// Null when the record is absent or of another type; callers then count its values as 0.
PlayerInfoData* info() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}

int balance() {
    PlayerInfoData* p = info();
    return p ? p->m_Money.GetValue() : 0;
}

// Padded to 16 digits, so hashes line up: 255 gives 00000000000000ff.
std::string hex(uint64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

}  // namespace

bool launchGame(int stage, bool unlimited) {
    IronhailApp app({stage, unlimited});
    return app.didFinishLaunching();
}

bool launchHome() {
    IronhailApp app;
    return app.didFinishLaunching();
}

GameRun::GameRun(RunConfig config) : config_(config) {}

const std::vector<FinishedGame>& GameRun::games() const {
    // Static, so the reference returned without a menu driver stays valid.
    static const std::vector<FinishedGame> none;
    return menu_ ? menu_->games() : none;
}

// Everything that shapes the game comes from the recording. The recorded length becomes the tick
// budget, and a win or loss does not stop the replay, so it runs for as many ticks as the recorded
// run.
GameRun::GameRun(Recording replay) : replaying_(true), recording_(std::move(replay)) {
    config_.stage = recording_.stage;
    config_.unlimited = recording_.unlimited;
    config_.seed = recording_.seed;
    config_.campaign = recording_.campaign;
    if (recording_.campaign) config_.clock = recording_.clock;
    config_.maxTicks = int64_t(recording_.ticks);
    config_.stopOnResult = false;
}

// The order carries the result: the profile is in place before the balance is read and the game
// launched, and the seeds are set just before the launch. On failure it returns false with
// failure_ set, and the run stays unstarted.
bool GameRun::start(const std::function<bool(int, bool)>& launch) {
    RegisterGameRecords();
    if (replaying_) {
        if (!recording_.profile.apply()) {
            failure_ = "the records the replay starts from are missing";
            return false;
        }
    } else if (config_.record) {
        // A recording must be replayable, so it always has a seed.
        if (!config_.seed) config_.seed = uint64_t(std::random_device{}()) & 0x7fffffff;
        recording_ = Recording{};
        recording_.stage = config_.stage;
        recording_.unlimited = config_.unlimited;
        recording_.seed = *config_.seed;
        recording_.campaign = config_.campaign;
        if (!recording_.profile.capture()) {
            failure_ = "the records to record are missing";
            return false;
        }
        // The feed keeps a pointer into recording_ until finish() or stop() takes it back, so this
        // object must stay where it is meanwhile.
        feed_.recordInto(&recording_.events);
    }
    if (config_.campaign) {
        // One day for the whole campaign: the home screen's sign-in does not depend on when it runs.
        if (!config_.clock) config_.clock = Common::Time::SystemNow();
        const int64_t now = *config_.clock;
        // The clock holds its own copy of the moment and does not depend on this object.
        Common::Time::SetClock([now] { return now; });
        recording_.clock = *config_.clock;
        // A launch's screens start with no stage chosen.
        if (auto* f = dynamic_cast<UIEventData*>(Common::DataPool::GetInstance()->GetData("UIEventData"))) {
            f->m_CurrentStage = -1;
            f->m_NewStageUnlocked = false;
        }
    }
    // Seeded last, so whatever the set-up drew does not shift the game's draws.
    if (config_.seed) {
        // This generator takes only the low 32 bits. The recording keeps the full seed, and a
        // replay narrows it in the same way.
        Common::RandomEngine::SetSeed(uint32_t(*config_.seed));
        SetGameSeed(long(*config_.seed));
    }
    // Read before the launch, so coins() also counts what the launch itself changes.
    startMoney_ = balance();
    // A replayed campaign's games are listed as they were when it was played.
    if (replaying_ && config_.campaign) menu_ = std::make_unique<MenuDriver>(feed_, false);
    if (config_.autoplay && !replaying_) {
        if (config_.campaign)
            menu_ = std::make_unique<MenuDriver>(feed_);
        else
            bot_ = std::make_unique<Bot>(feed_);
    }
    // A launch function that was passed in takes precedence, even in a campaign.
    bool ok = launch             ? launch(config_.stage, config_.unlimited)
              : config_.campaign ? launchHome()
                                 : launchGame(config_.stage, config_.unlimited);
    if (!ok) {
        failure_ = "the game did not start";
        return false;
    }
    started_ = true;
    return true;
}

bool GameRun::won() const {
    return gameState == gsPassed;
}
bool GameRun::lost() const {
    return gameState == gsLost;
}

// Negative when more was spent than earned.
int GameRun::coins() const {
    return balance() - startMoney_;
}

void GameRun::beforeTick() {
    if (!started_ || over_) return;
    // Comes before any touch of this tick, so the feed knows the current tick when input arrives.
    feed_.setTick(ticks_);
    if (replaying_) {
        const auto& events = recording_.events;
        // The index only moves forward, so events must be stored in tick order. With events at 5,
        // 5 and 8, tick 5 delivers two and the third waits until 8.
        for (; nextEvent_ < events.size() && events[nextEvent_].tick <= ticks_; ++nextEvent_)
            feed_.deliver(events[nextEvent_]);
        if (menu_) menu_->beforeTick();
    } else if (menu_) {
        menu_->beforeTick();
    } else if (bot_) {
        bot_->beforeTick();
    }
}

// The tick is counted first, so a check numbered 60 describes the state after 60 finished ticks.
void GameRun::afterTick() {
    if (!started_ || over_) return;
    ++ticks_;
    if (replaying_) {
        const auto& checks = recording_.checks;
        while (nextCheck_ < checks.size() && checks[nextCheck_].tick < ticks_) ++nextCheck_;
        if (nextCheck_ < checks.size() && checks[nextCheck_].tick == ticks_) {
            uint64_t now = hashNow();
            if (now != checks[nextCheck_].hash) {
                // The first difference ends the run, as everything after it would differ too.
                failure_ = "replay desync at tick " + std::to_string(ticks_) + ": state hash " + hex(now) +
                           ", recorded " + hex(checks[nextCheck_].hash);
                finish();
                return;
            }
            ++nextCheck_;
        }
    } else if (config_.record && ticks_ % Recording::kCheckInterval == 0) {
        recording_.checks.push_back({ticks_, hashNow()});
    }
    // An explicit budget wins over both caps, which are 216,000 ticks for a game and 2,160,000 for
    // a campaign. Since it is tested after a tick, a budget of 0 still plays one.
    int64_t budget = config_.maxTicks >= 0 ? config_.maxTicks
                     : config_.campaign    ? kCampaignTickCap
                                           : kTickCap;
    // A campaign goes on through the results: it ends when its driver has cleared the last stage.
    bool end = config_.campaign ? menu_ && menu_->done() : config_.stopOnResult && (won() || lost());
    if (end || int64_t(ticks_) >= budget) finish();
}

bool GameRun::step() {
    if (!started_ || over_) return false;
    beforeTick();
    eng::Director::get().tick();
    afterTick();
    return !over_;
}

const char* GameRun::stateName() const {
    // A campaign that ended between games tells how its last game ended, not the state left behind.
    GameScene* g = GameScene::current();
    // Applies only when no game scene is running and at least one game was finished.
    if (config_.campaign && !games().empty() && !(g && g->isRunning()))
        return games().back().won ? gameStateName(gsPassed) : gameStateName(gsLost);
    return gameStateName(gameState);
}

uint64_t GameRun::hashNow() const {
    return config_.campaign ? campaignHash() : stateHash();
}

// Takes no last hash and leaves the final state empty, which makes a replay skip the comparison of
// end states.
void GameRun::stop() {
    if (!started_ || over_) return;
    // The loop that ticked may have torn the game down already: nothing more is read from it, and
    // the recording ends at the last tick whose checks were taken.
    over_ = true;
    if (config_.record && !replaying_) {
        recording_.ticks = ticks_;
        recording_.finalState.clear();
        feed_.recordInto(nullptr);
    }
}

void GameRun::finish() {
    over_ = true;
    if (replaying_) {
        // An earlier desync keeps its message, because it is the first cause.
        if (failure_.empty() && !recording_.finalState.empty() &&
            recording_.finalState != gameStateName(gameState))
            failure_ = "replay ended in " + std::string(gameStateName(gameState)) + ", recorded " +
                       recording_.finalState;
        return;
    }
    if (config_.record) {
        // The end gets a check of its own unless the regular one fell on this very tick.
        if (recording_.checks.empty() || recording_.checks.back().tick != ticks_)
            recording_.checks.push_back({ticks_, hashNow()});
        recording_.ticks = ticks_;
        recording_.finalState = gameStateName(gameState);
        feed_.recordInto(nullptr);
    }
}

// Also returns false after a failed start(), since step() then does nothing and the failure
// stands.
bool GameRun::run() {
    while (step()) {
    }
    return !failed();
}

std::string GameRun::summary() const {
    // The total includes the malformed files: 5 errors with 2 malformed leave 3 missing.
    int missing = eng::AssetErrors::count() - eng::AssetErrors::malformed();
    char line[256];
    std::snprintf(line, sizeof line,
                  "result: state=%s stage=%d ticks=%" PRIu64
                  " coins=%d missing_assets=%d malformed_files=%d save_failures=%d",
                  stateName(), OrvGlobal::shared()->levelId, ticks_, coins(), missing,
                  eng::AssetErrors::malformed(), eng::UserDefaults::saveFailures());
    std::string out = line;
    if (config_.campaign) {
        PlayerInfoData* p = info();
        out += " progress=" + std::to_string(p ? p->m_Progress.GetValue() : 0);
    }
    return out;
}

}  // namespace autoplay
