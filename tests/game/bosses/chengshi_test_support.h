#pragma once
#include <string>
#include <vector>

#include "engine/render/sprite_frame.h"
#include "game/background/game_bg_layer.h"
#include "game/bosses/boss_chengshi.h"
#include "game/core/orv_global.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

// A game whose own frame step is switched off: the director still runs actions, timers, the tank's and
// the skeleton's own updates, and the test drives the city giant. The tank stays (the giant pushes it
// back) but holds its fire, since the state never becomes normal play.
class ChengShiWorld : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        game->unscheduleUpdate();
        if (GameBgLayer* bg = GameBgLayer::shared()) bg->setIsStop(false);
        vs = OrvGlobal::shared()->visibleSize;
    }
    void TearDown() override {
        gameState = gsIntro;
        BossWorld::TearDown();
    }
    // The giant spawned where the level director puts it.
    BossChengShi* spawnCity() {
        return dynamic_cast<BossChengShi*>(
            BossCon::spawnBoss(tBossChengShi, 0, Vec2(win.width * 0.5f, win.height + 400)));
    }
    // The giant past its warning and walk-in, standing at its fighting place (or at `at`), hurtable.
    BossChengShi* fightingCity(Vec2 at = Vec2(-1, -1)) {
        BossChengShi* b = spawnCity();
        if (!b) return nullptr;
        b->WaitTime = kTick / 2;
        frames(b, 1);
        b->stopAllActions();
        b->setPosition(at.x < 0 ? stand(b) : at);
        b->EnterTime = kTick / 2;
        frames(b, 1);
        return b;
    }
    // Where the walk-in ends: its right edge on the screen's.
    Vec2 stand(BossChengShi* b) const { return {vs.width - b->rightEdge, tankNode().y + 30}; }
    Vec2 tankNode() const {
        Player* t = Player::current();
        return t ? t->position() : Vec2();
    }
    // The giant's own frame n times, the director ticking in between.
    void frames(BossChengShi* b, int n) {
        for (int i = 0; i < n; ++i) {
            tick();
            b->update(kTick, 0, tankPoint());
        }
    }

    // A point of the play field inside the named box of the giant's current pose (the middle of the
    // box's points when that lies inside, else the first grid point found); false when there is none.
    static bool pointIn(BossChengShi* b, const std::string& name, Vec2& out) {
        eng::SkeletonNode* s = b->skeleton;
        if (!s) return false;
        s->updateBoxes();
        for (const eng::SkeletonBox& box : s->skeleton().boxes()) {
            if (box.name != name || box.points.empty()) continue;
            Vec2 mid;
            for (Vec2 p : box.points) mid = mid + p;
            mid = mid * (1.0f / float(box.points.size()));
            if (s->boxAt(mid) == name) {
                out = b->position() + mid;
                return true;
            }
            for (float x = -400; x <= 400; x += 4)
                for (float y = -50; y <= 700; y += 4)
                    if (s->boxAt({x, y}) == name) {
                        out = b->position() + Vec2(x, y);
                        return true;
                    }
        }
        return false;
    }
    static BulletBase* playerShot(int type, Vec2 at, float heading, float damage) {
        BulletBase* s = BulletCon::spawnBullet(type, at, heading, oPlayer);
        if (s) s->damage = damage;
        return s;
    }
    static bool listed(BulletBase* b) {
        for (auto& e : BulletCon::bullets)
            if (e.get() == b) return true;
        return false;
    }
    // Explosions just started that show the given first frame.
    static int effectsShowing(const char* frame) {
        eng::SpriteFrame* f = eng::SpriteFrameCache::shared().find(frame);
        int n = 0;
        for (auto& e : EffectCon::shared()->effects)
            if (f && e->showsFrame(f)) ++n;
        return n;
    }

    Size vs;
};

}  // namespace ih_test
