#pragma once
#include "engine/base/log.h"
#include "game/bosses/boss_gongchang.h"
#include "game/level/level_data_con.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

struct FactoryFight : FightDefaults {
    using Boss = BossGongChang;
    static constexpr int kType = tBossGongChang;
    static constexpr const char* kSheet = "game/gongchang.plist";
    static constexpr FightTank kTankSetup = FightTank::Kept;
    static constexpr bool kFrameStepOff = false;
};

// The factory boss's fight in a game held in its start banner, the tank on the ground: the test
// drives the boss and, where beams must age, the projectile pass; the frames aim at the live tank.
// The boss logs six HP lines a frame; they are kept for the tests but not printed.
class GongChangWorld : public BossFight<FactoryFight> {
  protected:
    void SetUp() override {
        BossFight::SetUp();
        eng::setLogQuiet(true);
        ASSERT_NE(Player::current(), nullptr);
        ASSERT_NE(Player::current()->body(), nullptr);
    }
    void TearDown() override {
        BossFight::TearDown();
        eng::setLogQuiet(false);
    }
    BossGongChang* spawnFactory() { return spawn(); }
    // A fighting boss whose entry-ending frame, its first patrol frame, is undone so each test starts
    // clean.
    BossGongChang* fightingFactory(Vec2 at) {
        BossGongChang* b = fighting(at);
        if (!b) return nullptr;
        b->setPosition(at);
        b->mainCannon->stopAllActions();
        b->mainCannon->setShootInfoAndShoot(0, true);
        b->setMainCannonShootLastTime(0);
        b->setLaserShootLastTime(0);
        b->setLeftLauncherLaunchLastTime(0);
        b->setRightLauncherLaunchLastTime(0);
        b->setScatterWaitTime(BossGongChang::kScatterEvery);
        return b;
    }
    // The boss's own frames aimed at `at`, or at the live tank while at.x is negative.
    void frames(BossBase* b, int n, Vec2 at = Vec2(-1, -1)) {
        BossFight::frames(b, n, at.x < 0 ? aim() : at);
    }
    // The projectile half of a game frame: cull, then move and age.
    void bulletPass() { BulletCon::updateAll(kTick, 0, tank()); }
    // Every projectile gone from the list: the manager only parks enemy beams, so one pass culls them.
    void clearShots() {
        BulletCon::clearAll();
        bulletPass();
    }

    Vec2 tank() const { return tankPoint(); }
    static float foot() { return tankFoot(); }
    Vec2 stand() const { return {win.width * 0.5f, win.height * 2.0f / 3.0f}; }
    // A shot-kind damage of the factory table changed for one test, so two names can be told apart.
    struct DamageOverride {
        DamageOverride(const char* n, float v) : name(n) {
            BossData* d = LevelDataCon::shared()->getBossData(tBossGongChang);
            was = d->getBulletDamge(name);
            LevelDataCon::shared()->setBossBulletamage(tBossGongChang, name, v);
        }
        ~DamageOverride() { LevelDataCon::shared()->setBossBulletamage(tBossGongChang, name, was); }
        const char* name;
        float was = 0;
    };
};

}  // namespace ih_test
