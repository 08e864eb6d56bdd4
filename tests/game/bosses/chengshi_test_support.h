#pragma once
#include <string>
#include <vector>

#include "engine/render/sprite_frame.h"
#include "game/background/game_bg_layer.h"
#include "game/bosses/boss_chengshi.h"
#include "game/core/orv_global.h"
#include "tests/game/bosses/boss_test_support.h"

namespace ih_test {

struct CityFight : FightDefaults {
    using Boss = BossChengShi;
    static constexpr int kType = tBossChengShi;
    static constexpr FightTank kTankSetup = FightTank::Kept;
};

// The city giant's fight with the game's frame step off: the director still runs actions, timers, the
// tank's and the skeleton's own updates, and the test drives the giant. The tank stays (the giant
// pushes it back) but holds its fire, since the state never becomes normal play; the frames aim at it.
class ChengShiWorld : public BossFight<CityFight> {
  protected:
    void SetUp() override {
        BossFight::SetUp();
        if (GameBgLayer* bg = GameBgLayer::shared()) bg->setIsStop(false);
        vs = OrvGlobal::shared()->visibleSize;
    }
    BossChengShi* spawnCity() { return spawn(); }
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
