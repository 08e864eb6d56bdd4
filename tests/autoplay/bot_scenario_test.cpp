#include "autoplay/bot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/modal_finder.h"
#include "autoplay/touch_feed.h"
#include "engine/scene/director.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_free_ball.h"
#include "game/enemies/enemy_con.h"
#include "game/level/level_con.h"
#include "game/player/player.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "screens/hud/ui_game_scene_pause_layer.h"
#include "tests/autoplay/autoplay_world.h"

namespace {

class BotScenario : public ih_test::AutoplayWorld {
  protected:
    void SetUp() override {
        AutoplayWorld::SetUp();
        feed_.recordInto(&events_);
    }
    // Stage 3: no tutorial boxes. The director sends no waves, so only what a test places is there.
    GameScene* start(int stage = 3) {
        GameScene* g = startGame(stage);
        if (LevelCon* director = LevelCon::current()) director->waveInterval = 1e9f;
        return g;
    }
    // Ticks with the bot looking before each one, as a run does.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            feed_.setTick(tick_++);
            bot_.beforeTick();
            eng::Director::get().tick();
        }
    }
    void playUntilPlaying() {
        for (int i = 0; i < 600 && gameState != gsPlaying; ++i) play(1);
        ASSERT_EQ(gameState, gsPlaying);
    }
    Vec2 tankBody() { return Player::current()->body()->position(); }
    // An enemy that stays where it is put, never fires and cannot be shot down.
    EnemyBase* still(int type, Vec2 at) {
        EnemyBase* e = EnemyCon::spawnEnemy(type, 90, at);
        if (!e) return nullptr;
        e->speed = 0;
        e->HP = 1e9f;
        e->fireTimes = 0;
        return e;
    }
    int count(autoplay::InputEvent::Kind kind, int id) {
        int n = 0;
        for (auto& e : events_) n += e.kind == kind && e.id == id;
        return n;
    }

    std::vector<autoplay::InputEvent> events_;
    autoplay::TouchFeed feed_;
    autoplay::Bot bot_{feed_};
    uint64_t tick_ = 0;
};

TEST_F(BotScenario, TheFingerGoesDownAndTheTankDrivesUnderItsTarget) {
    start();
    playUntilPlaying();
    EXPECT_TRUE(bot_.steering());
    EXPECT_EQ(count(autoplay::InputEvent::Began, autoplay::Bot::kSteerFinger), 1);
    EnemyBase* e = still(tEnemyZDJ, {1050, 520});
    ASSERT_NE(e, nullptr);
    play(150);
    EXPECT_NEAR(tankBody().x, 1050, 30);
    // The finger points at the target, so the turret does too.
    EXPECT_NEAR(bot_.finger().x, 1050, 30);
    EXPECT_NEAR(bot_.finger().y, 520, 30);
    EXPECT_LT(std::fabs(Player::current()->tankAngle), 10);
    // One finger all along: no lift and put down again.
    EXPECT_EQ(count(autoplay::InputEvent::Began, autoplay::Bot::kSteerFinger), 1);
    EXPECT_EQ(count(autoplay::InputEvent::Ended, autoplay::Bot::kSteerFinger), 0);

    // A ground vehicle coming in low takes the guns from the flyer.
    // This one cannot be shot down, so the tank meets it: it rams the tank and is gone.
    eng::WeakPtr<EnemyBase> car(still(tEnemyZJC, {300, 110}));
    ASSERT_TRUE(car);
    const float hp = Player::current()->HP;
    play(150);
    EXPECT_FALSE(car);
    EXPECT_FLOAT_EQ(Player::current()->HP, hp - 5);
}

TEST_F(BotScenario, AShotFallingOnTheTankIsDodged) {
    start();
    playUntilPlaying();
    play(60);
    Vec2 body = tankBody();
    Player* tank = Player::current();
    Vec2 centre = body + tank->radiusOffset;
    auto* ball =
        static_cast<BulletFreeBall*>(BulletCon::spawnBullet(tbulletFreeBall, {centre.x, 460}, 180, oEnemy));
    ASSERT_NE(ball, nullptr);
    ball->speed = 0;  // straight down
    ball->velocity = 250;
    ball->setNoBlood();  // the tank's fire cannot take it out of the way
    const float reach = tank->radius + ball->radius;
    const float hp = tank->HP;
    eng::WeakPtr<BulletBase> shot(ball);
    float closest = 1e9f;
    for (int i = 0; i < 240 && shot; ++i) {
        play(1);
        if (!shot) break;
        Vec2 c = tankBody() + tank->radiusOffset;
        float dx = shot->position().x - c.x, dy = shot->position().y - c.y;
        closest = std::min(closest, std::sqrt(dx * dx + dy * dy));
    }
    EXPECT_EQ(shot.get(), nullptr);  // it fell past the tank and was removed
    // The shot was aimed at the hit centre; it passed outside the tank's reach and did no harm.
    EXPECT_GT(closest, reach);
    EXPECT_EQ(tank->HP, hp);
    EXPECT_GT(std::fabs(tankBody().x - body.x), reach);
}

TEST_F(BotScenario, ASkillIsUsedWhenChargedAndTheFieldIsBusy) {
    weapons()->SetSkillCount(0, 1);
    weapons()->SetSkillCount(1, 0);
    weapons()->SetSkillCount(2, 0);
    GameScene* g = start();
    playUntilPlaying();
    play(30);
    EXPECT_EQ(bot_.skillsUsed(), 0);  // nothing to use it on
    still(tEnemyZDJ, {500, 500});
    still(tEnemyZDJ, {800, 550});
    play(30);
    EXPECT_EQ(bot_.skillsUsed(), 1);
    EXPECT_EQ(weapons()->GetSkillCount(0), 0);
    EXPECT_TRUE(g->hud->m_SkillLocked);
    EXPECT_EQ(count(autoplay::InputEvent::Began, autoplay::Bot::kTapFinger), 1);
    // Nothing left to use: no more taps, however busy.
    play(600);
    EXPECT_EQ(bot_.skillsUsed(), 1);
    EXPECT_EQ(count(autoplay::InputEvent::Began, autoplay::Bot::kTapFinger), 1);
}

TEST_F(BotScenario, TheFirstRunHelpPictureIsTappedAway) {
    profile()->m_NewPlayer = 1;
    GameScene* g = start();
    ASSERT_TRUE(g->hud->m_HelpButton);
    EXPECT_EQ(autoplay::findModalButton(eng::Director::get().runningScene(), g->hud),
              g->hud->m_HelpButton.get());
    EXPECT_TRUE(eng::Director::get().isPaused());
    play(autoplay::Bot::kDialogDelay + 2);
    EXPECT_EQ(bot_.dialogsTapped(), 1);
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_EQ(autoplay::findModalButton(eng::Director::get().runningScene(), g->hud), nullptr);
    playUntilPlaying();
    EXPECT_TRUE(bot_.steering());
}

TEST_F(BotScenario, APauseIsContinuedAndTheFingerComesBack) {
    GameScene* g = start();
    playUntilPlaying();
    play(30);
    // Someone taps pause.
    feed_.tap(5, autoplay::buttonCentre(g->hud->m_PauseButton.get()));
    ASSERT_TRUE(g->hud->m_PauseOpen);
    UIGameScenePauseLayer* pause = g->hud->m_PauseLayer.get();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(autoplay::findModalButton(eng::Director::get().runningScene(), g->hud),
              pause->m_ContinueButton.get());
    play(1);
    EXPECT_FALSE(bot_.steering());  // the finger is lifted to tap
    play(autoplay::Bot::kDialogDelay + 2);
    EXPECT_FALSE(g->hud->m_PauseOpen);
    EXPECT_FALSE(eng::Director::get().isPaused());
    play(5);
    EXPECT_TRUE(bot_.steering());
    EXPECT_EQ(count(autoplay::InputEvent::Began, autoplay::Bot::kSteerFinger), 2);
}

TEST_F(BotScenario, ANewGameGetsANewFinger) {
    start();
    playUntilPlaying();
    start();
    play(2);
    EXPECT_EQ(count(autoplay::InputEvent::Ended, autoplay::Bot::kSteerFinger), 1);
    playUntilPlaying();
    still(tEnemyZDJ, {400, 500});
    play(150);
    EXPECT_NEAR(tankBody().x, 400, 30);
}

}  // namespace
