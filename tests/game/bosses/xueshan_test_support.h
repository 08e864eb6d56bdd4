#pragma once
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/sprite_frame.h"
#include "game/bosses/boss_xueshan.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/core/game_state.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

// A game whose own frame step is switched off and whose tank stands still at a known point: only the
// director's actions and timers run, and the test drives the bosses and the projectile pass. The
// state can be set to normal play without waves, tank fire or the start banner getting in the way.
class SnowWorld : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        game->unscheduleUpdate();
        Player* tank = Player::current();
        ASSERT_NE(tank, nullptr);
        ASSERT_NE(tank->body(), nullptr);
        // Parked: it neither drives nor fires, but still gives the beams their foot line.
        tank->unscheduleUpdate();
        tank->unscheduleAll();
        tank->body()->setPosition(kTank);
        Common::QalPlistLoader::GetInstance()->AddPlist("game/XueShan.plist", true);
    }
    void TearDown() override {
        gameState = gsIntro;
        BossWorld::TearDown();
    }
    // The line the beams reach down to.
    float tankFoot() const {
        eng::Node* body = Player::current()->body();
        return body->position().y - body->contentSize().height / 2;
    }
    // One whole frame as the scene runs it for enemy beams: the director, the boss's frame, then the
    // projectile pass that moves, ages and culls them.
    void fullFrames(BossBase* b, int n, Vec2 tank = kTank) {
        for (int i = 0; i < n; ++i) {
            tick();
            if (b) b->update(kTick, 0, tank);
            BulletCon::updateAll(kTick, 0, tank);
        }
    }
    // Every projectile erased at once, beams too (the manager's clearAll only parks beams).
    static void eraseAllShots() {
        while (!BulletCon::bullets.empty()) BulletCon::erase(int(BulletCon::bullets.size()) - 1);
    }
    static std::vector<BulletEnemyLaser*> beams() {
        std::vector<BulletEnemyLaser*> out;
        for (BulletBase* b : shots(tbulletEnemyLaser)) out.push_back(static_cast<BulletEnemyLaser*>(b));
        return out;
    }
    static bool listed(const BulletBase* b) {
        for (auto& s : BulletCon::bullets)
            if (s.get() == b) return true;
        return false;
    }
    static bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return (a - b).length() < eps; }
    static bool shows(eng::Node* n, const char* frame) {
        return static_cast<eng::Sprite*>(n)->showsFrame(eng::SpriteFrameCache::shared().find(frame));
    }

    static constexpr Vec2 kTank{684, 90};
    static constexpr Vec2 kParked{9999, 9999};
};

}  // namespace ih_test
