#pragma once
#include <vector>

#include "game/bosses/boss_shamo.h"
#include "tests/game/bosses/xueshan_test_support.h"

namespace ih_test {

// The snow world's parked tank and frame helpers, with the desert sheet loaded and the desert boss at
// hand.
class DesertWorld : public SnowWorld {
  protected:
    void SetUp() override {
        SnowWorld::SetUp();
        Common::QalPlistLoader::GetInstance()->AddPlist("game/ShaMo.plist", true);
    }
    // The desert boss spawned where the level director puts it.
    BossShaMo* spawnDesert() {
        return dynamic_cast<BossShaMo*>(
            BossCon::spawnBoss(tBossShaMo, 0, Vec2(win.width * 0.5f, win.height + 400)));
    }
    // A desert boss past its warning and entry, standing at `at`, every part hurtable.
    BossShaMo* fightingDesert(Vec2 at) {
        BossShaMo* b = spawnDesert();
        if (!b) return nullptr;
        b->stopAllActions();
        b->WaitTime = 0;
        b->EnterTime = kTick / 2;
        b->setPosition(at);
        b->update(kTick, 0, kTank);
        return b;
    }
    // Where the boss stands after its entry and between attacks.
    Vec2 home() const { return {win.width * 0.5f, win.height * 2.0f / 3.0f}; }
    // Where the centre gun fires from.
    Vec2 firingPoint() const { return {win.width * 0.5f, win.height * 0.75f}; }
    // The boss's own frame n times, the director ticking in between; shots stay where they were fired.
    void frames(BossBase* b, int n, Vec2 tank = kTank) {
        for (int i = 0; i < n; ++i) {
            tick();
            b->update(kTick, 0, tank);
        }
    }
    static BulletBase* playerShot(Vec2 at, float heading, float damage) {
        BulletBase* s = BulletCon::spawnBullet(tbulletBall, at, heading, oPlayer);
        if (s) s->damage = damage;
        return s;
    }
    // Projectiles of a type spawned since the list held `before` of them.
    static std::vector<BulletBase*> newShots(size_t before, int type) {
        std::vector<BulletBase*> out;
        for (size_t i = before; i < BulletCon::bullets.size(); ++i)
            if (BulletCon::bullets[i]->type == type) out.push_back(BulletCon::bullets[i].get());
        return out;
    }
};

}  // namespace ih_test
