#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/random_engine.h"
#include "engine/app/headless.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "tests/game/bosses/boss_test_support.h"

namespace {

// The enemies' small draws seeded too, so the whole fight repeats exactly.
class BossFightScenario : public ih_test::TankWorld {
  protected:
    void SetUp() override {
        TankWorld::SetUp();
        Common::RandomEngine::SetSeed(99);
    }
    void TearDown() override {
        Common::RandomEngine::ClearSeed();
        TankWorld::TearDown();
    }
};

// Stage 5 plays scene 5, whose boss is the plain one.
constexpr int kPlainStage = 5;

size_t enemyShots() {
    size_t n = 0;
    for (auto& b : BulletCon::bullets)
        if (b->owner == oEnemy) ++n;
    return n;
}

// A fully upgraded tank against the plain boss, called in as the level director does, with a finger
// that keeps the tank under the boss: warning, fight and death, through to the won level. Pictures of
// the three go to IRONHAIL_SHOT_DIR when it is set.
TEST_F(BossFightScenario, FullyUpgradedTankDestroysThePlainBossAndWinsTheLevel) {
    const char* shotDir = std::getenv("IRONHAIL_SHOT_DIR");
    if (shotDir) std::filesystem::create_directories(shotDir);
    auto save = [&](eng::HeadlessDriver& d, const char* name) {
        d.render();
        if (!shotDir) return;
        std::string path = std::string(shotDir) + "/" + name;
        EXPECT_TRUE(d.savePng(path)) << path;
    };

    eng::HeadlessDriver driver;
    ASSERT_TRUE(driver.ok());
    buyTank(0, 3, 3, 3);
    GameScene* g = startGame(kPlainStage);
    ASSERT_NE(g, nullptr);
    playUntilPlaying();
    ASSERT_EQ(gameState, gsPlaying);
    const eng::Size win = eng::Director::get().visibleSize();
    auto* boss = dynamic_cast<BossPingYuan*>(
        BossCon::spawnBoss(tBossPingyuan, 0, {win.width * 0.5f, win.height + 400}));
    ASSERT_NE(boss, nullptr);
    eng::RefPtr<BossPingYuan> keep(boss);

    Vec2 finger(win.width * 0.5f, 330);
    driver.touchBegan(finger);
    bool warningShot = false, fightShot = false, deathShot = false;
    bool hurtEarly = false;
    size_t mostEnemyShots = 0;
    int deathTick = -1, wonTick = -1;
    for (int t = 1; t <= 60 * 180 && wonTick < 0; ++t) {
        driver.step(1);
        if (boss->isAlive && t % 6 == 0) {
            // Keep under the boss, aiming a little ahead of it.
            finger = Vec2(boss->position().x + 60.0f * float(boss->XDir), 330);
            driver.touchMoved(finger);
        }
        if (!warningShot && t == 150) {
            EXPECT_NE(boss->warningSprite, nullptr);
            EXPECT_FLOAT_EQ(boss->HP, boss->maxHP);
            save(driver, "boss_plain_warning.png");
            warningShot = true;
        }
        if (!boss->CanBeHurt && boss->HP != boss->maxHP) hurtEarly = true;
        if (boss->CanBeHurt && boss->isAlive) mostEnemyShots = std::max(mostEnemyShots, enemyShots());
        if (!fightShot && boss->CanBeHurt && boss->isAlive && boss->HP < boss->maxHP * 0.8f &&
            enemyShots() >= 6) {
            save(driver, "boss_plain_fight.png");
            fightShot = true;
        }
        if (deathTick < 0 && !boss->isAlive) deathTick = t;
        if (!deathShot && deathTick > 0 && t == deathTick + 40) {
            EXPECT_EQ(gameState, gsBossDown);
            save(driver, "boss_plain_death.png");
            deathShot = true;
        }
        if (gameState == gsPassed) wonTick = t;
    }
    driver.touchEnded(finger);
    // Nothing hurt the boss before its entry was over.
    EXPECT_FALSE(hurtEarly);
    EXPECT_TRUE(warningShot && fightShot && deathShot);
    EXPECT_GE(mostEnemyShots, 6u);
    ASSERT_GT(deathTick, 600);
    // Win: boss down for 4 s, clearing, passed, the win dialog asked once.
    ASSERT_GT(wonTick, 0);
    EXPECT_NEAR(wonTick - deathTick, 248, 3);
    EXPECT_TRUE(BossCon::bosses.empty());
    EXPECT_EQ(boss->parent(), nullptr);
    EXPECT_EQ(g->hud->m_GameOverCount, 1);
    EXPECT_TRUE(g->hud->m_LastGameWon);
    std::printf("plain boss destroyed %.1f s after its call; level won at %.1f s\n", deathTick / 60.0,
                wonTick / 60.0);
}

}  // namespace
