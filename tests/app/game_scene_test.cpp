/*
 * Drives whole games tick by tick through the director and checks the state machine: one tick of
 * gsStart, the banner in gsIntro, gsPlaying, then gsBossDown, gsClearing and gsPassed for a win or
 * gsTankDown and gsLost for a loss. The first group covers these steps, pausing and leaving the
 * screen. The second adds effects and silent audio and follows the tank, its shots, the hud and
 * the music. Much of the checked state is global (gameState, OrvGlobal, BulletCon,
 * Player::current()), so tests start their own game and the fixtures clear up afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/game_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/sprite_frame.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_laser.h"
#include "game/core/game_state.h"
#include "game/core/orv_global.h"
#include "game/fx/effect_con.h"
#include "game/fx/lianji_con.h"
#include "game/player/player.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "tests/app/game_fixture.h"
#include "ui/kit/qal_plist_loader.h"

namespace {

using GameSceneScenario = ih_test::GameWorld;

// The intro takes 241 ticks, not 240: at 60 ticks a second, 240 only reach four seconds and the
// timer has to pass them. The stage travels as an index, so startGame(3) stores 2 and the game
// shows level 3.
TEST_F(GameSceneScenario, StartBannerRunsFourSecondsThenPlayBegins) {
    GameScene* g = startGame(3);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(gameState, gsStart);
    EXPECT_EQ(OrvGlobal::shared()->levelId, 3);
    EXPECT_EQ(OrvGlobal::shared()->sceneId, 3);
    EXPECT_FLOAT_EQ(OrvGlobal::shared()->difficulty, 1.0f);
    ticks(1);
    EXPECT_EQ(gameState, gsIntro);
    ASSERT_NE(g->startBanner, nullptr);
    // Held weakly because the scene drops its own pointer when play begins, while the node is
    // checked to be gone a tick later.
    eng::WeakPtr<eng::Node> banner(g->startBanner);
    EXPECT_EQ(ticksWhile(gsIntro), 241);
    EXPECT_EQ(gameState, gsPlaying);
    EXPECT_EQ(g->startBanner, nullptr);
    ticks(1);
    EXPECT_EQ(banner.get(), nullptr);  // removed and gone
}

TEST_F(GameSceneScenario, WinRunsBossDownThenClearingThenReportsOnce) {
    GameScene* g = startGame(1);
    g->gamePrePass();  // not playing yet: ignored
    EXPECT_EQ(gameState, gsStart);
    // 4.2 seconds are 252 ticks, ten more than the 1 + 241 that gsStart and gsIntro take together.
    seconds(4.2f);
    ASSERT_EQ(gameState, gsPlaying);
    g->gamePrePass();
    EXPECT_EQ(gameState, gsBossDown);
    ASSERT_NE(g->passBanner, nullptr);
    // A timer fires once its sum of tick lengths exceeds the threshold.
    EXPECT_EQ(ticksWhile(gsBossDown), 241);
    EXPECT_EQ(gameState, gsClearing);
    EXPECT_EQ(ticksWhile(gsClearing), 7);
    EXPECT_EQ(gameState, gsPassed);
    EXPECT_EQ(g->passBanner, nullptr);
    EXPECT_EQ(g->hud->m_GameOverCount, 1);
    EXPECT_TRUE(g->hud->m_LastGameWon);
    // Passing again in gsPassed must leave the count at 1, or the hud would handle the same win
    // twice.
    g->gamePass();
    EXPECT_EQ(g->hud->m_GameOverCount, 1);
}

TEST_F(GameSceneScenario, TankDownWaitsTwoAndAHalfSecondsBeforeTheLoss) {
    GameScene* g = startGame(2);
    seconds(4.2f);
    // Setting the state by hand tests the timer alone, with no destroyed tank: 2.5 seconds are 150
    // ticks, and the one that passes them makes 151.
    gameState = gsTankDown;
    EXPECT_EQ(ticksWhile(gsTankDown), 151);
    EXPECT_EQ(gameState, gsLost);
    EXPECT_EQ(g->hud->m_GameOverCount, 1);
    EXPECT_FALSE(g->hud->m_LastGameWon);
}

TEST_F(GameSceneScenario, PauseAndResumeRestoreTheStateExceptALoss) {
    GameScene* g = startGame(1);
    seconds(4.2f);
    g->gamePause();
    EXPECT_EQ(gameState, gsPaused);
    seconds(1);
    EXPECT_EQ(gameState, gsPaused);
    g->gameResume();
    EXPECT_EQ(gameState, gsPlaying);

    // Unlike the state paused above, gsLost is not put back: resuming from it leads to gsPlaying.
    gameState = gsLost;
    g->gamePause();
    g->gameResume();
    EXPECT_EQ(gameState, gsPlaying);
}

TEST_F(GameSceneScenario, UnlimitedModeSetsLevelHundred) {
    // With the unlimited flag the stage argument is ignored: 99 is stored, which becomes level
    // 100, while the scene is still 1.
    startGame(1, true);
    EXPECT_TRUE(OrvGlobal::shared()->isUnlimited);
    EXPECT_EQ(OrvGlobal::shared()->levelId, 100);
    EXPECT_EQ(OrvGlobal::shared()->sceneId, 1);
}

TEST_F(GameSceneScenario, LeavingTheScreenClearsTheCurrentGame) {
    startGame(1);
    ticks(1);
    eng::Director::get().replaceScene(eng::Scene::create());
    ticks(1);
    EXPECT_EQ(GameScene::current(), nullptr);
    // Before any game exists, shared() still hands out a parent for effects.
    GameScene* bare = GameScene::shared();
    EXPECT_NE(bare, nullptr);
    // A second call has to return the same object, and clear() must drop it like a real game.
    EXPECT_EQ(GameScene::shared(), bare);
    GameScene::clear();
    EXPECT_EQ(GameScene::current(), nullptr);
}

}  // namespace

namespace {

// The scene with the tank, its shots and the effects wired in.
class GameSceneTankScenario : public ih_test::GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        // Another suite may have emptied the frame cache behind the loader's back: load afresh.
        Common::QalPlistLoader::GetInstance()->RemoveAll();
        EffectCon::shared()->init();
        // Silent mode keeps a record of what would be heard, which the music test reads back.
        eng::AudioEngine::shared().start(eng::AudioMode::Silent);
    }
    void TearDown() override {
        // The flag is static, so a test that leaves it on would change the tank in later tests.
        Player::isPowerKill = false;
        GameWorld::TearDown();
    }
    // Returns on the tick that enters gsPlaying, so the caller's next tick is the first full one
    // of play.
    GameScene* playing(int stage) {
        GameScene* g = startGame(stage);
        ticksWhile(gsStart);
        ticksWhile(gsIntro);
        return g;
    }
};

TEST_F(GameSceneTankScenario, TheSceneBindsTheManagersAndCarriesTheTank) {
    GameScene* g = startGame(4);
    EXPECT_EQ(BulletCon::_layer, g);
    ASSERT_TRUE(LianJiCon::exists());
    EXPECT_EQ(LianJiCon::shared()->caption->parent(), g);
    Player* tank = Player::current();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->parent(), g);
    EXPECT_EQ(tank->localZ(), 5);
    ticksWhile(gsStart);
    ticksWhile(gsIntro);
    EXPECT_TRUE(tank->shootGlow->isVisible()) << "the muzzle glow comes on with play";
    g->gamePrePass();
    EXPECT_FALSE(tank->shootGlow->isVisible());
}

// The music is already chosen when startGame() returns, so no tick is needed; each game is cleared
// before the next stage starts.
TEST_F(GameSceneTankScenario, EachSceneStartsItsOwnMusic) {
    const struct {
        int stage;
        const char* music;
    } cases[] = {{1, "music/scene_city.mp3"}, {2, "music/scene_city.mp3"},   {3, "music/scene_war.mp3"},
                 {4, "music/scene_city.mp3"}, {5, "music/scene_senlin.mp3"}, {6, "music/scene_senlin.mp3"},
                 {7, "music/scene_city.mp3"}, {8, "music/scene_war.mp3"},    {11, "music/scene_war.mp3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        startGame(c.stage);
        EXPECT_EQ(eng::AudioEngine::shared().silentRecord()->currentMusic, c.music);
        GameScene::clear();
    }
}

// The hud holds fractions of the maximum, not points, and takes them over on a tick: a quarter of
// maxHP shows as 0.25.
TEST_F(GameSceneTankScenario, TheHudShowsTheTanksHealthAndEnergy) {
    GameScene* g = playing(2);
    Player* tank = Player::current();
    tank->HP = tank->maxHP / 4;
    tank->energy = tank->maxEnergy / 2;
    ticks(1);
    EXPECT_FLOAT_EQ(g->hud->m_HP, 0.25f);
    EXPECT_FLOAT_EQ(g->hud->m_Energy, 0.5f);
}

TEST_F(GameSceneTankScenario, ADestroyedTankLosesItsBeamAtOnceWhileItsOtherShotsFlyOn) {
    GameScene* g = playing(2);
    Player* tank = Player::current();
    BulletBase* laser = BulletCon::spawnBullet(tbulletLaser, tank->body()->position(), 0, oPlayer);
    static_cast<BulletLaser*>(laser)->changeTanke(1);
    eng::WeakPtr<BulletBase> beam(laser);
    BulletBase* ball = BulletCon::spawnBullet(tbulletBall, {600, 500}, 0, oPlayer);
    Vec2 ballAt = ball->position();
    // Emptied so that the explosion is the first effect in the list and can be checked as
    // effects[0] below.
    EffectCon::shared()->clear();
    tank->isAlive = false;
    ticks(1);
    EXPECT_EQ(gameState, gsTankDown);
    EXPECT_FALSE(tank->isVisible());
    // The tick that notices the destroyed tank does not count towards the delay. The 151 ticks
    // start after it: one in ticks(1) below, then the 150 that ticksWhile() reports.
    EXPECT_EQ(g->deathTimer, 0);
    bool ballFlies = false;
    // The ball is only compared by address here; its position is read after the assertion has
    // shown that it is still in the list.
    for (auto& b : BulletCon::bullets) {
        EXPECT_NE(b->type, tbulletLaser);
        ballFlies |= b == ball;
    }
    ASSERT_TRUE(ballFlies);
    EXPECT_GT(ball->position().y, ballAt.y) << "the other shots fly on";
    ASSERT_FALSE(EffectCon::shared()->effects.empty());
    EXPECT_TRUE(EffectCon::shared()->effects[0]->showsFrame(
        eng::SpriteFrameCache::shared().find("tanke_explode1.png")));
    ticks(1);
    EXPECT_EQ(beam.get(), nullptr);
    EXPECT_EQ(ticksWhile(gsTankDown), 150);
    EXPECT_EQ(gameState, gsLost);
}

// A won stage stays won: outside gsPlaying a dead tank neither changes the state nor is hidden.
TEST_F(GameSceneTankScenario, ATankDestroyedDuringTheBossDownBannerDoesNotLose) {
    GameScene* g = playing(2);
    g->gamePrePass();
    Player::current()->isAlive = false;
    ticks(5);
    EXPECT_EQ(gameState, gsBossDown);
    EXPECT_TRUE(Player::current()->isVisible());
}

TEST_F(GameSceneTankScenario, LeavingTheGameClearsItsManagersItsTankAndPowerMode) {
    playing(2);
    seconds(1);
    // Without shots in the air the empty list after leaving would prove nothing.
    ASSERT_FALSE(BulletCon::bullets.empty());
    Player::isPowerKill = true;
    eng::Director::get().replaceScene(eng::Scene::create());
    ticks(1);
    EXPECT_TRUE(BulletCon::bullets.empty());
    EXPECT_EQ(BulletCon::_layer, nullptr);
    EXPECT_FALSE(LianJiCon::exists());
    EXPECT_EQ(Player::current(), nullptr);
    EXPECT_FALSE(Player::isPowerKill);
    EXPECT_TRUE(EffectCon::shared()->effects.empty());
}

// Creating the second game already takes over the shared managers and the current tank. The first
// game's exit runs later, and must clear them only if they are still its own; otherwise the new
// game would lose its bullet layer, caption and tank.
TEST_F(GameSceneTankScenario, AGameWhoseExitComesLateLeavesTheNextGameAlone) {
    GameScene* first = playing(2);
    Player* oldTank = Player::current();
    // The next game is built while the first one's scene still runs; the switch comes at the tick's end.
    eng::Scene* next = eng::Scene::create();
    GameScene* second = GameScene::create();
    ASSERT_NE(second, nullptr);
    next->addChild(second);
    eng::Director::get().replaceScene(next);
    EXPECT_NE(Player::current(), oldTank);
    ticks(1);
    EXPECT_EQ(BulletCon::_layer, second);
    ASSERT_NE(Player::current(), nullptr);
    EXPECT_EQ(Player::current()->parent(), second);
    ASSERT_TRUE(LianJiCon::exists());
    EXPECT_EQ(LianJiCon::shared()->caption->parent(), second);
    EXPECT_NE(first, second);
}

TEST_F(GameSceneTankScenario, WeaponUpdatesAndShieldBoxesReachTheTank) {
    GameScene* g = playing(3);
    Player* tank = Player::current();
    g->changeToSuper(4);
    EXPECT_TRUE(tank->invincible);
    EXPECT_FLOAT_EQ(tank->invincibleTimer, 4);
    g->addSkill(kWeaponBall);
    EXPECT_EQ(tank->boostLevel[kWeaponBall], tank->weaponLevel[kWeaponBall]);
    EXPECT_FLOAT_EQ(tank->boostTimer[kWeaponBall], 20);
    EXPECT_EQ(g->hud->m_PickedWeapon, -1) << "only the first scene shows the weapon";
    // With the boost taken away by hand, updateWeapon() has to set up the shooting again from what
    // is left.
    tank->boostLevel[kWeaponBall] = 0;
    g->updateWeapon();
    EXPECT_TRUE(tank->isScheduled("shootLaser"));
    // Indices outside the weapon kinds change nothing.
    std::vector<int> before(tank->boostLevel, tank->boostLevel + kWeaponKinds);
    // The two nearest bad indices, one below the first kind and one past the last, are compared
    // against a copy of the whole array.
    g->addSkill(-1);
    g->addSkill(kWeaponKinds);
    EXPECT_EQ(std::vector<int>(tank->boostLevel, tank->boostLevel + kWeaponKinds), before);
}

}  // namespace
