#pragma once
#include <vector>

#include "game/bosses/boss_haibian.h"
#include "game/core/game_state.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

// A game whose own frame step is switched off and whose tank has left the field: only the director's
// actions and timers run, and the test drives the boss. Shots stand where they were fired.
class HaiBianWorld : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        game->unscheduleUpdate();
        if (Player* tank = Player::current()) tank->removeFromParent(true);
        Player::resetShared();
        Common::QalPlistLoader::GetInstance()->AddPlist("game/haibian.plist", true);
    }
    void TearDown() override {
        gameState = gsIntro;
        BossWorld::TearDown();
    }
    // The seaside boss spawned where the level director puts it.
    BossHaiBian* spawnSeaside() {
        return dynamic_cast<BossHaiBian*>(
            BossCon::spawnBoss(tBossHaiBian, 0, Vec2(win.width * 0.5f, win.height + 400)));
    }
    // A seaside boss past its warning and entry, standing at `at`, every part hurtable.
    BossHaiBian* fightingSeaside(Vec2 at) {
        BossHaiBian* b = spawnSeaside();
        if (!b) return nullptr;
        b->stopAllActions();
        b->WaitTime = 0;
        b->EnterTime = kTick / 2;
        b->setPosition(at);
        b->update(kTick, 0, kTank);
        return b;
    }
    // The boss's own frame n times with a fixed aim point, the director ticking in between.
    void frames(BossHaiBian* b, int n, Vec2 tank = kTank) {
        for (int i = 0; i < n; ++i) {
            tick();
            b->update(kTick, 0, tank);
        }
    }
    static bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return (a - b).length() < eps; }
    Vec2 stand() const { return {win.width * 0.5f, win.height * 2.0f / 3.0f}; }

    // On the ground line, left of the boss's patrol.
    static constexpr Vec2 kTank{400, 90};
};

}  // namespace ih_test
