#include <gtest/gtest.h>

#include "autoplay/game_run.h"
#include "autoplay/state_hash.h"
#include "engine/scene/director.h"
#include "game/bosses/boss_con.h"
#include "game/bullets/bullet_con.h"
#include "game/core/object_types.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_con.h"
#include "game/player/player.h"
#include "tests/autoplay/autoplay_world.h"

namespace {

class ReplayScenario : public ih_test::AutoplayWorld {
  protected:
    autoplay::Recording record(int ticks, uint64_t seed) {
        autoplay::RunConfig c;
        c.stage = 3;
        c.seed = seed;
        c.autoplay = true;
        c.record = true;
        c.maxTicks = ticks;
        autoplay::GameRun run(c);
        EXPECT_TRUE(run.start());
        EXPECT_TRUE(run.run()) << run.failure();
        EXPECT_EQ(run.ticks(), uint64_t(ticks));
        endGame();
        return run.recording();
    }
    // Back to no game, as a new process would start.
    void endGame() {
        GameScene::clear();
        eng::Director::get().reset();
    }
    std::string replay(const autoplay::Recording& r, uint64_t* ticks = nullptr) {
        autoplay::GameRun run(r);
        EXPECT_TRUE(run.start());
        run.run();
        if (ticks) *ticks = run.ticks();
        endGame();
        return run.failure();
    }
};

TEST_F(ReplayScenario, ARecordedRunReplaysWithoutDesync) {
    autoplay::Recording r = record(900, 21);
    // Play started and the bot steered: there is input to replay, and a check every second.
    EXPECT_GT(r.events.size(), 100u);
    ASSERT_EQ(r.checks.size(), 15u);
    EXPECT_EQ(r.checks.front().tick, 60u);
    EXPECT_EQ(r.checks.back().tick, 900u);
    EXPECT_EQ(r.finalState, "gsPlaying");
    EXPECT_EQ(r.seed, 21u);
    uint64_t ticks = 0;
    EXPECT_EQ(replay(r, &ticks), "");
    EXPECT_EQ(ticks, 900u);
    // The text form replays the same way.
    std::string error;
    auto reread = autoplay::Recording::fromText(r.toText(), &error);
    ASSERT_TRUE(reread) << error;
    EXPECT_EQ(replay(*reread), "");
}

TEST_F(ReplayScenario, TheFirstCheckAfterADifferentInputReportsTheDesync) {
    autoplay::Recording r = record(600, 5);
    // Move one steering event 300 points aside, just before a check (the tank drives back to the
    // same place once the next move comes, so a change long before a check can wash out).
    size_t changed = 0;
    for (size_t i = 0; i < r.events.size(); ++i)
        if (r.events[i].kind == autoplay::InputEvent::Moved && r.events[i].tick > 300 &&
            r.events[i].tick % 60 == 59) {
            changed = i;
            break;
        }
    ASSERT_GT(changed, 0u);
    uint64_t at = r.events[changed].tick;
    r.events[changed].at.x += r.events[changed].at.x > 682 ? -300 : 300;
    uint64_t ticks = 0;
    std::string failure = replay(r, &ticks);
    uint64_t firstCheck = (at / 60 + 1) * 60;
    EXPECT_EQ(failure.rfind("replay desync at tick " + std::to_string(firstCheck) + ":", 0), 0u) << failure;
    EXPECT_EQ(ticks, firstCheck);  // stopped there
}

template <class List>
ObjBase* newest(const List& list) {
    return list.empty() ? nullptr : list.back().get();
}

// One changed number an instant before a check, with nothing else different yet, must fail that check.
TEST_F(ReplayScenario, AChangedHitPointJustBeforeACheckIsReportedAtThatCheck) {
    constexpr uint64_t kBossAt = 540, kCheck = 600;
    // Steps the run to `until`; a boss comes down at kBossAt, so there is a boss body to change too.
    auto stepTo = [](autoplay::GameRun& run, uint64_t until) {
        while (run.ticks() < until && run.step())
            if (run.ticks() == kBossAt) {
                Vec2 top(OrvGlobal::shared()->visibleSize.width / 2,
                         OrvGlobal::shared()->visibleSize.height + 400);
                ASSERT_NE(BossCon::spawnBoss(tBossPingyuan, 0, top), nullptr);
            }
    };
    autoplay::RunConfig c;
    c.stage = 3;
    c.seed = 13;
    c.autoplay = true;
    c.record = true;
    c.maxTicks = int64_t(kCheck + 60);
    autoplay::Recording r;
    {
        autoplay::GameRun run(c);
        ASSERT_TRUE(run.start());
        stepTo(run, kCheck + 60);
        ASSERT_FALSE(run.failed()) << run.failure();
        r = run.recording();
        endGame();
    }
    {
        // Unchanged, it replays to the end: the boss comes down in the replay as it did.
        autoplay::GameRun run(r);
        ASSERT_TRUE(run.start());
        stepTo(run, kCheck + 60);
        EXPECT_EQ(run.failure(), "");
        EXPECT_EQ(run.ticks(), kCheck + 60);
        endGame();
    }
    struct Case {
        const char* what;
        ObjBase* (*pick)();
    };
    const Case cases[] = {
        {"enemy", [] { return newest(EnemyCon::enemys); }},
        {"projectile", [] { return newest(BulletCon::bullets); }},
        {"boss body", [] { return newest(BossCon::bosses); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        autoplay::GameRun run(r);
        ASSERT_TRUE(run.start());
        stepTo(run, kCheck - 1);
        ASSERT_EQ(run.ticks(), kCheck - 1);
        ObjBase* o = k.pick();
        ASSERT_NE(o, nullptr);
        o->HP += 1;
        run.run();
        EXPECT_EQ(run.failure().rfind("replay desync at tick " + std::to_string(kCheck) + ":", 0), 0u)
            << run.failure();
        EXPECT_EQ(run.ticks(), kCheck);
        endGame();
    }
}

TEST_F(ReplayScenario, ADifferentSeedOrProfileIsADesyncToo) {
    autoplay::Recording r = record(600, 8);
    autoplay::Recording seeded = r;
    seeded.seed = 9;
    EXPECT_EQ(replay(seeded).rfind("replay desync at tick", 0), 0u);
    // The weaker tank of a different save fires other shots: the first weapon of the tank it plays.
    autoplay::Recording weaker = r;
    int& first = weaker.profile.weaponLevels[3 * r.profile.selectTank];
    first = first == 3 ? 0 : 3;
    EXPECT_EQ(replay(weaker).rfind("replay desync at tick", 0), 0u);
    EXPECT_EQ(replay(r), "");
}

TEST_F(ReplayScenario, TheStateHashFollowsTheTankAndTheCoins) {
    startGame(3);
    seconds(5);
    uint64_t a = autoplay::stateHash();
    EXPECT_EQ(autoplay::stateHash(), a);  // reading changes nothing
    Player* tank = Player::current();
    tank->body()->setPositionX(tank->body()->position().x + 1);
    uint64_t moved = autoplay::stateHash();
    EXPECT_NE(moved, a);
    tank->HP -= 1;
    uint64_t hurt = autoplay::stateHash();
    EXPECT_NE(hurt, moved);
    profile()->m_Money = profile()->m_Money.GetValue() + 1;
    EXPECT_NE(autoplay::stateHash(), hurt);
    EXPECT_STREQ(autoplay::gameStateName(gameState), "gsPlaying");
    EXPECT_STREQ(autoplay::gameStateName(9), "unknown");
}

}  // namespace
