#pragma once
#include <vector>

#include "game/bosses/boss_conglin.h"
#include "game/core/game_state.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

// A game whose own frame step is switched off and whose tank has left the field: only the director's
// actions and timers run, and the test drives the boss manager. The state can be set to normal play
// without waves, tank fire or the start banner getting in the way.
class ConglinWorld : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        game->unscheduleUpdate();
        if (Player* tank = Player::current()) tank->removeFromParent(true);
        Player::resetShared();
        Common::QalPlistLoader::GetInstance()->AddPlist("game/conglin.plist", true);
    }
    void TearDown() override {
        gameState = gsIntro;
        BossWorld::TearDown();
    }
    // The jungle boss spawned where the level director puts it.
    BossConglin* spawnJungle() {
        return dynamic_cast<BossConglin*>(
            BossCon::spawnBoss(tBossConglin, 0, Vec2(win.width * 0.5f, win.height + 400)));
    }
    // A jungle boss past its warning and entry, standing at `at`, every part hurtable.
    BossConglin* fightingJungle(Vec2 at) {
        BossConglin* b = spawnJungle();
        if (!b) return nullptr;
        b->stopAllActions();
        b->WaitTime = 0;
        b->EnterTime = kTick / 2;
        b->setPosition(at);
        b->update(kTick, 0, kTank);
        return b;
    }
    // The boss's own frame n times with a fixed aim point, the director ticking in between.
    void frames(BossConglin* b, int n, Vec2 tank = kTank) {
        for (int i = 0; i < n; ++i) {
            tick();
            b->update(kTick, 0, tank);
        }
    }
    static bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return (a - b).length() < eps; }

    // Projectiles of a type that leave from a point (within half a point).
    static std::vector<BulletBase*> shotsFrom(int type, Vec2 at) {
        std::vector<BulletBase*> out;
        for (BulletBase* b : shots(type))
            if (near(b->position(), at, 0.5f)) out.push_back(b);
        return out;
    }

    // Straight below the boss's stand, on the ground line.
    static constexpr Vec2 kTank{684, 90};
};

}  // namespace ih_test
