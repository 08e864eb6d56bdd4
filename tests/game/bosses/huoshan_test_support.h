#pragma once
#include <cmath>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/sprite_frame.h"
#include "game/bosses/boss_huoshan.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/core/game_state.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

// A game whose own frame step is switched off and whose tank stands parked at a known point: only the
// director's actions and timers run, and the test drives the volcano boss and the projectile pass.
class VolcanoWorld : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        game->unscheduleUpdate();
        Player* tank = Player::current();
        ASSERT_NE(tank, nullptr);
        ASSERT_NE(tank->body(), nullptr);
        // It neither drives nor fires, but still gives the beams their foot line.
        tank->unscheduleUpdate();
        tank->unscheduleAll();
        tank->body()->setPosition(kTank);
        Common::QalPlistLoader::GetInstance()->AddPlist("game/huoshan.plist", true);
    }
    void TearDown() override {
        gameState = gsIntro;
        BossWorld::TearDown();
    }
    float tankFoot() const {
        eng::Node* body = Player::current()->body();
        return body->position().y - body->contentSize().height / 2;
    }
    // The beam length from a point along a heading down to the tank's foot.
    float lengthFor(Vec2 from, float heading) const {
        return std::fabs(std::trunc((from.y - tankFoot()) / std::cos(eng::degToRad(heading))));
    }
    // The volcano boss spawned where the level director puts it.
    BossHuoShan* spawnVolcano() {
        return dynamic_cast<BossHuoShan*>(
            BossCon::spawnBoss(tBossHuoShan, 0, Vec2(win.width * 0.5f, win.height + 400)));
    }
    // A volcano boss past its warning and entry, standing at `at`, every part hurtable.
    BossHuoShan* fightingVolcano(Vec2 at) {
        BossHuoShan* b = spawnVolcano();
        if (!b) return nullptr;
        b->stopAllActions();
        b->WaitTime = 0;
        b->EnterTime = kTick / 2;
        b->setPosition(at);
        b->update(kTick, 0, kTank);
        return b;
    }
    // One whole frame as the scene runs it: the director, the boss's frame, then the projectile pass
    // that moves, ages and culls the shots.
    void fullFrames(BossBase* b, int n, Vec2 tank = kTank) {
        for (int i = 0; i < n; ++i) {
            tick();
            if (b) b->update(kTick, 0, tank);
            BulletCon::updateAll(kTick, 0, tank);
        }
    }
    // The boss's own frame n times, the director ticking in between; shots stay where they left.
    void frames(BossBase* b, int n, Vec2 tank = kTank) {
        for (int i = 0; i < n; ++i) {
            tick();
            b->update(kTick, 0, tank);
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
    Vec2 stand() const { return {win.width * 0.5f, win.height * 0.75f}; }

    static constexpr Vec2 kTank{684, 90};
    static constexpr Vec2 kParked{9999, 9999};
};

}  // namespace ih_test
