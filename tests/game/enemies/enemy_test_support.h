#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_scene.h"
#include "engine/render/sprite_frame.h"
#include "game/background/game_bg_layer.h"
#include "game/bullets/bullet_con.h"
#include "game/enemies/enemy_con.h"
#include "game/level/level_data_con.h"
#include "game/pickups/box_con.h"
#include "game/pickups/coin_con.h"
#include "game/player/player.h"
#include "tests/game/player/player_test_support.h"

namespace ih_test {

// A game of a chosen stage with the enemy manager bound to it; the tank stands where the game put it.
// Ticks are only run where a test asks for them.
class EnemyWorld : public TankWorld {
  protected:
    void SetUp() override {
        TankWorld::SetUp();
        // Games of other suites may have left boxes and coins behind.
        BoxCon::shared()->clear();
        CoinCon::shared()->clear();
    }
    void TearDown() override {
        EnemyCon::clearAll();
        EnemyCon::reset();
        BoxCon::shared()->clear();
        CoinCon::shared()->clear();
        BulletCon::clearAll();
        GameBgLayer::ground_speed = 0;
        TankWorld::TearDown();
    }
    // Starts the stage (1-based); the game binds the enemy manager to its layer.
    GameScene* play(int stage, bool unlimited = false) {
        buyTank(0, 0, 0, 0);
        return startGame(stage, unlimited);
    }
    Player* tank() const { return Player::current(); }
    Vec2 tankPos() const { return Player::current()->body()->position(); }
    static PlaneData* row(int type) { return EnemyBase::planeDataFor(type); }

    // Projectiles of a type, in list order.
    static std::vector<BulletBase*> shots(int type) {
        std::vector<BulletBase*> out;
        for (auto& b : BulletCon::bullets)
            if (b->type == type) out.push_back(b.get());
        return out;
    }
    static int enemyShotCount() {
        int n = 0;
        for (auto& b : BulletCon::bullets)
            if (b->owner == oEnemy) ++n;
        return n;
    }
    // Runs the enemy's own frame `n` times with the tank standing at `at`.
    static void run(EnemyBase* e, int n, Vec2 at, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) e->update(dt, 0, at);
    }
    static float frameRadius(const std::string& frame, float div) {
        eng::SpriteFrame* f = eng::SpriteFrameCache::shared().find(frame);
        if (!f) return -1;
        return (f->originalSize().width + f->originalSize().height) / div;
    }
};

}  // namespace ih_test
