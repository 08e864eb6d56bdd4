#include "autoplay/game_run.h"

#include <cinttypes>
#include <cstdio>
#include <random>

#include "app/ironhail_app.h"
#include "autoplay/state_hash.h"
#include "common/data_pool.h"
#include "common/random_engine.h"
#include "data/game_records.h"
#include "data/player_info_data.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/user_defaults.h"
#include "game/core/game_random.h"
#include "game/core/game_state.h"
#include "game/core/orv_global.h"

namespace autoplay {
namespace {

PlayerInfoData* info() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}

int balance() {
    PlayerInfoData* p = info();
    return p ? p->m_Money.GetValue() : 0;
}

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

GameRun::GameRun(RunConfig config) : config_(config) {}

GameRun::GameRun(Recording replay) : replaying_(true), recording_(std::move(replay)) {
    config_.stage = recording_.stage;
    config_.unlimited = recording_.unlimited;
    config_.seed = recording_.seed;
    config_.maxTicks = int64_t(recording_.ticks);
    config_.stopOnResult = false;
}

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
        if (!recording_.profile.capture()) {
            failure_ = "the records to record are missing";
            return false;
        }
        feed_.recordInto(&recording_.events);
    }
    // Seeded last, so whatever the set-up drew does not shift the game's draws.
    if (config_.seed) {
        Common::RandomEngine::SetSeed(uint32_t(*config_.seed));
        SetGameSeed(long(*config_.seed));
    }
    startMoney_ = balance();
    if (config_.autoplay && !replaying_) bot_ = std::make_unique<Bot>(feed_);
    bool ok =
        launch ? launch(config_.stage, config_.unlimited) : launchGame(config_.stage, config_.unlimited);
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

int GameRun::coins() const {
    return balance() - startMoney_;
}

void GameRun::beforeTick() {
    if (!started_ || over_) return;
    feed_.setTick(ticks_);
    if (replaying_) {
        const auto& events = recording_.events;
        for (; nextEvent_ < events.size() && events[nextEvent_].tick <= ticks_; ++nextEvent_)
            feed_.deliver(events[nextEvent_]);
    } else if (bot_) {
        bot_->beforeTick();
    }
}

void GameRun::afterTick() {
    if (!started_ || over_) return;
    ++ticks_;
    if (replaying_) {
        const auto& checks = recording_.checks;
        while (nextCheck_ < checks.size() && checks[nextCheck_].tick < ticks_) ++nextCheck_;
        if (nextCheck_ < checks.size() && checks[nextCheck_].tick == ticks_) {
            uint64_t now = stateHash();
            if (now != checks[nextCheck_].hash) {
                failure_ = "replay desync at tick " + std::to_string(ticks_) + ": state hash " + hex(now) +
                           ", recorded " + hex(checks[nextCheck_].hash);
                finish();
                return;
            }
            ++nextCheck_;
        }
    } else if (config_.record && ticks_ % Recording::kCheckInterval == 0) {
        recording_.checks.push_back({ticks_, stateHash()});
    }
    bool result = won() || lost();
    int64_t budget = config_.maxTicks >= 0 ? config_.maxTicks : kTickCap;
    if ((config_.stopOnResult && result) || int64_t(ticks_) >= budget) finish();
}

bool GameRun::step() {
    if (!started_ || over_) return false;
    beforeTick();
    eng::Director::get().tick();
    afterTick();
    return !over_;
}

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
        if (failure_.empty() && !recording_.finalState.empty() &&
            recording_.finalState != gameStateName(gameState))
            failure_ = "replay ended in " + std::string(gameStateName(gameState)) + ", recorded " +
                       recording_.finalState;
        return;
    }
    if (config_.record) {
        if (recording_.checks.empty() || recording_.checks.back().tick != ticks_)
            recording_.checks.push_back({ticks_, stateHash()});
        recording_.ticks = ticks_;
        recording_.finalState = gameStateName(gameState);
        feed_.recordInto(nullptr);
    }
}

bool GameRun::run() {
    while (step()) {
    }
    return !failed();
}

std::string GameRun::summary() const {
    int missing = eng::AssetErrors::count() - eng::AssetErrors::malformed();
    char line[256];
    std::snprintf(line, sizeof line,
                  "result: state=%s stage=%d ticks=%" PRIu64
                  " coins=%d missing_assets=%d malformed_files=%d save_failures=%d",
                  gameStateName(gameState), OrvGlobal::shared()->levelId, ticks_, coins(), missing,
                  eng::AssetErrors::malformed(), eng::UserDefaults::saveFailures());
    return line;
}

}  // namespace autoplay
