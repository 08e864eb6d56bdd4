#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "game/background/game_bg_layer.h"
#include "game/bosses/boss_con.h"
#include "game/bosses/boss_pingyuan.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/core/game_state.h"
#include "game/fx/effect_con.h"
#include "game/player/player.h"
#include "tests/game/player/player_test_support.h"
#include "ui/kit/qal_plist_loader.h"

namespace ih_test {

constexpr float kTick = 1.0f / 60.0f;

// A game of the plain region held in its start banner: nothing drives the bosses but the test, while
// the director still runs actions and timers. Every log line is kept.
class BossWorld : public TankWorld {
  protected:
    void SetUp() override {
        TankWorld::SetUp();
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
        game = startGame(kPlainStage);
        ASSERT_NE(game, nullptr);
        ticks(1);
        ASSERT_EQ(gameState, gsIntro);
        ASSERT_EQ(BossCon::_layer, game);
        if (GameBgLayer* bg = GameBgLayer::shared()) bg->setIsStop(true);
        EffectCon::shared()->clear();
        BulletCon::clearAll();
        win = eng::Director::get().visibleSize();
    }
    void TearDown() override {
        BossCon::clearAll();
        BulletCon::clearAll();
        EffectCon::shared()->clear();
        eng::setLogSink(nullptr);
        TankWorld::TearDown();
    }
    // One engine tick with the start banner held, so the scene leaves the bosses alone.
    void tick() {
        game->startTimer = 0;
        eng::Director::get().tick();
    }
    void holdTicks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // A tick as the scene would run it: the director, then the boss manager's frame.
    void bossTicks(int n) {
        for (int i = 0; i < n; ++i) {
            tick();
            BossCon::update(kTick);
        }
    }
    // The plain boss spawned where the level director puts it.
    BossPingYuan* spawnPlain(Vec2 at = Vec2(-1, -1)) {
        if (at.x < 0) at = Vec2(win.width * 0.5f, win.height + 400);
        return dynamic_cast<BossPingYuan*>(BossCon::spawnBoss(tBossPingyuan, 0, at));
    }
    // A plain boss past its warning and entry, standing at `at`, every part hurtable.
    BossPingYuan* fightingPlain(Vec2 at) {
        BossPingYuan* b = spawnPlain(at);
        if (!b) return nullptr;
        b->WaitTime = 0;
        b->EnterTime = kTick / 2;
        b->update(kTick, 0, tankPoint());
        b->setPosition(at);
        return b;
    }
    // A bare boss body standing at `at` with the sheet of its parts loaded. Its warning pictures, its
    // only other children, are taken away: they would mask flash checks.
    BossBase* addBareCarrier(const char* plist, Vec2 at) {
        Common::QalPlistLoader::GetInstance()->AddPlist(plist, true);
        BossBase* carrier = eng::createWith<BossBase>();
        if (!carrier) return nullptr;
        carrier->setPosition(at);
        game->addChild(carrier, 1);
        carrier->warningSprite->removeFromParent(true);
        carrier->warningBelt->removeFromParent(true);
        carrier->warningSprite = carrier->warningBelt = nullptr;
        return carrier;
    }
    Vec2 tankPoint() const {
        Player* t = Player::current();
        return t && t->body() ? t->body()->position() : Vec2();
    }
    // Projectiles of a type in list order.
    static std::vector<BulletBase*> shots(int type) {
        std::vector<BulletBase*> out;
        for (auto& b : BulletCon::bullets)
            if (b->type == type) out.push_back(b.get());
        return out;
    }
    static int countOn(eng::Node* parent, const std::vector<eng::RefPtr<eng::Sprite>>& list) {
        int n = 0;
        for (auto& s : list)
            if (s->parent() == parent) ++n;
        return n;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    const eng::AudioRecord& audio() const { return *eng::AudioEngine::shared().silentRecord(); }

    // Stage 5 plays scene 5, whose boss is the plain one.
    static constexpr int kPlainStage = 5;
    GameScene* game = nullptr;
    eng::Size win;
    std::vector<std::string> lines;
};

// What a boss fight does with the tank: leaves it as the game made it, parks it at the aim point (it
// neither drives nor fires but still gives the beams their foot line), or takes it off the field.
enum class FightTank { Kept, Parked, Gone };

// The settings of a BossFight; a boss's own settings name `Boss` and `kType` and override the rest.
struct FightDefaults {
    // The boss's sprite sheet, loaded at set-up when given.
    static constexpr const char* kSheet = nullptr;
    static constexpr FightTank kTankSetup = FightTank::Parked;
    // With the game's own frame step off only the director's actions and timers run, and the test
    // drives the boss and, where shots must move, the projectile pass.
    static constexpr bool kFrameStepOff = true;
    // The parked tank's place and the fixed aim point of the boss's frames, on the ground line.
    static constexpr Vec2 kTankAt{684, 90};
};

// One boss's fight in a game held in its start banner, as its fixture `Settings` describes it: the
// boss spawned where the level director puts it, brought past its warning and entry, driven frame
// by frame, and the shot helpers the boss tests share.
template <class Settings>
class BossFight : public BossWorld {
  protected:
    using Boss = typename Settings::Boss;
    static constexpr Vec2 kTank = Settings::kTankAt;
    // Where a beam is parked for the manager to cull.
    static constexpr Vec2 kParked{9999, 9999};

    void SetUp() override {
        BossWorld::SetUp();
        if (Settings::kFrameStepOff) game->unscheduleUpdate();
        if (Settings::kTankSetup == FightTank::Parked) {
            Player* tank = Player::current();
            ASSERT_NE(tank, nullptr);
            ASSERT_NE(tank->body(), nullptr);
            tank->unscheduleUpdate();
            tank->unscheduleAll();
            tank->body()->setPosition(kTank);
        } else if (Settings::kTankSetup == FightTank::Gone) {
            if (Player* tank = Player::current()) tank->removeFromParent(true);
            Player::resetShared();
        }
        if (Settings::kSheet) Common::QalPlistLoader::GetInstance()->AddPlist(Settings::kSheet, true);
    }
    void TearDown() override {
        // A test may have set normal play; the held banner must not run it on.
        if (Settings::kFrameStepOff) gameState = gsIntro;
        BossWorld::TearDown();
    }

    // The aim point the frames pass by default: the live tank when it is kept, else kTank.
    Vec2 aim() const { return Settings::kTankSetup == FightTank::Kept ? tankPoint() : kTank; }
    // The boss spawned where the level director puts it.
    Boss* spawn() {
        return dynamic_cast<Boss*>(
            BossCon::spawnBoss(Settings::kType, 0, Vec2(win.width * 0.5f, win.height + 400)));
    }
    // A boss past its warning and entry, standing at `at`, every part hurtable.
    Boss* fighting(Vec2 at) {
        Boss* b = spawn();
        if (!b) return nullptr;
        b->stopAllActions();
        b->WaitTime = 0;
        b->EnterTime = kTick / 2;
        b->setPosition(at);
        b->update(kTick, 0, aim());
        return b;
    }
    // The boss's own frame n times, the director ticking first; shots stay where they were fired.
    void frames(BossBase* b, int n) { frames(b, n, aim()); }
    void frames(BossBase* b, int n, Vec2 tank) {
        for (int i = 0; i < n; ++i) {
            tick();
            b->update(kTick, 0, tank);
        }
    }
    // Whole frames as the scene runs them for enemy shots: the director, the boss's frame (when there
    // is a boss), then the projectile pass that moves, ages and culls them.
    void fullFrames(BossBase* b, int n, Vec2 tank = kTank) {
        for (int i = 0; i < n; ++i) {
            tick();
            if (b) b->update(kTick, 0, tank);
            BulletCon::updateAll(kTick, 0, tank);
        }
    }

    // The line the beams reach down to.
    static float tankFoot() {
        eng::Node* body = Player::current()->body();
        return body->position().y - body->contentSize().height / 2;
    }
    // The beam length from a point along a heading down to the tank's foot.
    static float lengthFor(Vec2 from, float heading) {
        return std::fabs(std::trunc((from.y - tankFoot()) / std::cos(eng::degToRad(heading))));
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
    // A shot of the tank that the boss manager's hit pass will test.
    static BulletBase* playerShot(int type, Vec2 at, float heading, float damage) {
        BulletBase* s = BulletCon::spawnBullet(type, at, heading, oPlayer);
        if (s) s->damage = damage;
        return s;
    }
    static BulletBase* playerShot(Vec2 at, float heading, float damage) {
        return playerShot(tbulletBall, at, heading, damage);
    }
    static bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return (a - b).length() < eps; }
    static bool shows(eng::Node* n, const char* frame) {
        return static_cast<eng::Sprite*>(n)->showsFrame(eng::SpriteFrameCache::shared().find(frame));
    }
};

}  // namespace ih_test
