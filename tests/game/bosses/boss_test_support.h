#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "game/background/game_bg_layer.h"
#include "game/bosses/boss_con.h"
#include "game/bosses/boss_pingyuan.h"
#include "game/bullets/bullet_con.h"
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

}  // namespace ih_test
