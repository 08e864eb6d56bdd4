#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "game/bosses/boss_base.h"
#include "game/bosses/boss_con.h"
#include "game/bullets/bullet_con.h"
#include "game/fx/effect_con.h"
#include "game/enemies/enemy_con.h"
#include "game/background/game_bg_layer.h"
#include "game/player/player.h"
#include "tests/game/player/player_test_support.h"

namespace ih_test {

// A game held in its start banner with an empty field: the tank, its timers and all actions run, but
// no wave, boss step or collision pass touches what the test puts down.
class SuperWorld : public TankWorld {
  protected:
    void TearDown() override {
        EnemyCon::clearAll();
        BossCon::clearAll();
        BulletCon::clearAll();
        EffectCon::shared()->clear();
        TankWorld::TearDown();
    }
    // The chosen tank (at spread-shot level 1), driven in, on an empty field.
    Player* held(int tank = 0, int stage = 2, bool unlimited = false) {
        buyTank(tank, 1, 0, 1);
        game = startGame(stage, unlimited);
        if (!game) return nullptr;
        ticks(1);
        Player* p = Player::current();
        for (int i = 0; i < 70 && p && p->entering == 1; ++i) hold(1);
        EnemyCon::clearAll();
        BulletCon::clearAll();
        EffectCon::shared()->clear();
        return p;
    }
    // Ticks with the start banner held.
    void hold(int n) {
        for (int i = 0; i < n; ++i) {
            game->startTimer = 0;
            eng::Director::get().tick();
        }
    }
    void holdSeconds(float s) { hold(int(s * 60.0f + 0.5f)); }

    static EnemyBase* enemy(Vec2 at, float hp, float power = 0) {
        EnemyBase* e = EnemyCon::spawnEnemy(tEnemyZDJ, 90, at);
        if (!e) return nullptr;
        e->setMaxHP(hp);
        e->setHP(hp);
        e->setPower(power);
        return e;
    }
    static BossBase* boss(float hp) {
        BossBase* b = BossCon::spawnBoss(tBossPingyuan, 0, Vec2(680, 600));
        if (!b) return nullptr;
        b->CanBeHurt = true;
        b->HP = hp;
        return b;
    }
    static BulletBase* enemyShot(Vec2 at) { return BulletCon::spawnBullet(tbulletBall, at, 180, oEnemy); }
    // The balls of scatter volleys: the tank's, at damage 10 (its own spread shot does less).
    static std::vector<BulletBase*> volleyBalls() {
        std::vector<BulletBase*> out;
        for (auto& b : BulletCon::bullets)
            if (b->type == tbulletBall && b->owner == oPlayer && b->damage == 10) out.push_back(b.get());
        return out;
    }
    static int count(int type, int owner) {
        int n = 0;
        for (auto& b : BulletCon::bullets) n += b->type == type && b->owner == owner;
        return n;
    }
    static bool contains(BulletBase* b) {
        for (auto& x : BulletCon::bullets)
            if (x.get() == b) return true;
        return false;
    }
    static bool shows(const eng::Node* n, const char* frame) {
        auto* s = dynamic_cast<const eng::Sprite*>(n);
        return s && s->showsFrame(eng::SpriteFrameCache::shared().find(frame));
    }
    // Children of `parent` showing a frame.
    static std::vector<eng::Node*> childrenShowing(const eng::Node* parent, const char* frame) {
        std::vector<eng::Node*> out;
        for (eng::Node* c : parent->children())
            if (shows(c, frame)) out.push_back(c);
        return out;
    }
    // Children of `parent` at a depth.
    static std::vector<eng::Node*> childrenAt(const eng::Node* parent, int depth) {
        std::vector<eng::Node*> out;
        for (eng::Node* c : parent->children())
            if (c->localZ() == depth) out.push_back(c);
        return out;
    }

    GameScene* game = nullptr;
};

}  // namespace ih_test
