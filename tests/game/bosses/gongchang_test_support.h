#pragma once
#include <vector>

#include "engine/base/log.h"
#include "game/bosses/boss_gongchang.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/level/level_data_con.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

// A game held in its start banner with the factory sheet loaded and the tank on the ground: the test
// drives the boss and, where beams must age, the projectile pass. The boss logs six HP lines a frame;
// they are kept for the tests but not printed.
class GongChangWorld : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        eng::setLogQuiet(true);
        Common::QalPlistLoader::GetInstance()->AddPlist("game/gongchang.plist", true);
        ASSERT_NE(Player::current(), nullptr);
        ASSERT_NE(Player::current()->body(), nullptr);
    }
    void TearDown() override {
        BossWorld::TearDown();
        eng::setLogQuiet(false);
    }
    // The factory boss spawned where the level director puts it.
    BossGongChang* spawnFactory() {
        return dynamic_cast<BossGongChang*>(
            BossCon::spawnBoss(tBossGongChang, 0, Vec2(win.width * 0.5f, win.height + 400)));
    }
    // A factory boss past its warning and entry, standing at `at`, every part hurtable. The frame that
    // ends the entry is its first patrol frame; its side effects are undone so each test starts clean.
    BossGongChang* fightingFactory(Vec2 at) {
        BossGongChang* b = spawnFactory();
        if (!b) return nullptr;
        b->stopAllActions();
        b->WaitTime = 0;
        b->EnterTime = kTick / 2;
        b->setPosition(at);
        b->update(kTick, 0, tank());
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
    // The boss's own frame n times, the director ticking first.
    void frames(BossGongChang* b, int n, Vec2 aim = Vec2(-1, -1)) {
        if (aim.x < 0) aim = tank();
        for (int i = 0; i < n; ++i) {
            tick();
            b->update(kTick, 0, aim);
        }
    }
    // The projectile half of a game frame: cull, then move and age.
    void bulletPass() { BulletCon::updateAll(kTick, 0, tank()); }
    // Every projectile gone from the list: the manager only parks enemy beams, so one pass culls them.
    void clearShots() {
        BulletCon::clearAll();
        bulletPass();
    }

    Vec2 tank() const { return tankPoint(); }
    // The ground line beams reach down to.
    static float foot() {
        eng::Sprite* body = Player::current()->body();
        return body->position().y - body->contentSize().height / 2;
    }
    Vec2 stand() const { return {win.width * 0.5f, win.height * 2.0f / 3.0f}; }
    static std::vector<BulletEnemyLaser*> beams() {
        std::vector<BulletEnemyLaser*> out;
        for (BulletBase* b : shots(tbulletEnemyLaser)) out.push_back(static_cast<BulletEnemyLaser*>(b));
        return out;
    }
    static bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return (a - b).length() < eps; }
    // A shot of the tank that the boss manager's hit pass will test.
    static BulletBase* playerShot(Vec2 at, float heading, float damage) {
        BulletBase* s = BulletCon::spawnBullet(tbulletBall, at, heading, oPlayer);
        if (s) s->damage = damage;
        return s;
    }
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
