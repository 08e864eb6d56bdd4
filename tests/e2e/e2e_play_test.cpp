#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/game_run.h"
#include "autoplay/loadout.h"
#include "data/player_weapon_data.h"
#include "engine/base/log.h"
#include "game/bosses/boss_con.h"
#include "game/core/orv_global.h"
#include "game/fx/lianji_con.h"
#include "game/level/level_con.h"
#include "game/level/level_data_con.h"
#include "game/player/player.h"
#include "tests/autoplay/autoplay_world.h"

namespace {

// Whole games played by the autoplay, as `ironhail --headless --autoplay` plays them.
class E2EPlay : public ih_test::AutoplayWorld {
  protected:
    void SetUp() override {
        AutoplayWorld::SetUp();
        // A returning player with a first start's record.
        weapons()->Init();
        profile()->m_Money = 0;
        profile()->SaveMoney();
    }
    void TearDown() override {
        // Every run ends without a missing or malformed asset.
        EXPECT_EQ(eng::AssetErrors::count() - eng::AssetErrors::malformed(), 0) << "missing assets";
        EXPECT_EQ(eng::AssetErrors::malformed(), 0) << "malformed files";
        AutoplayWorld::TearDown();
    }
    autoplay::RunConfig config(int stage, bool unlimited = false) {
        autoplay::RunConfig c;
        c.stage = stage;
        c.unlimited = unlimited;
        c.seed = 20240 + uint64_t(stage);
        c.autoplay = true;
        return c;
    }
    // Energy and the combo count only come from destroyed enemies.
    void watchKills() {
        if (Player* tank = Player::current()) killed_ = killed_ || tank->energy > 0 || Player::isPowerKill;
        if (LianJiCon::exists()) killed_ = killed_ || LianJiCon::shared()->LIanJICount > 0;
    }
    bool killed_ = false;
};

TEST_F(E2EPlay, StageOneIsPlayedThroughItsWavesUntilItsBossEnters) {
    autoplay::RunConfig c = config(1);
    c.maxTicks = 150 * 60;
    autoplay::GameRun run(c);
    ASSERT_TRUE(run.start());
    const int bossType = LevelCon::bossTypeForScene(1);
    ASSERT_EQ(bossType, int(tBossConglin));
    // In: called by the director, on the field, and past its warning and entry.
    auto bossIn = [&] {
        LevelCon* director = LevelCon::current();
        if (!director || director->phaseFlag != LevelCon::kBossCalled) return false;
        for (auto& b : BossCon::bosses)
            if (b && b->type == bossType && b->getCanBeHurt()) return true;
        return false;
    };
    while (!bossIn() && run.step()) watchKills();
    ASSERT_TRUE(bossIn()) << run.summary();
    EXPECT_FALSE(run.failed()) << run.failure();
    EXPECT_EQ(gameState, gsPlaying) << run.summary();
    EXPECT_TRUE(Player::current() && Player::current()->isAlive);
    EXPECT_TRUE(killed_);
    // The whole wave phase ran: the boss comes only after the level's length.
    LevelData* level = LevelDataCon::shared()->getLevelData(1);
    ASSERT_NE(level, nullptr);
    EXPECT_GT(LevelCon::current()->elapsed, level->length);
    // It stands where its entry brings it.
    BossBase* boss = BossCon::bosses.front().get();
    EXPECT_TRUE(boss->getCanMoveNormal());
    EXPECT_NEAR(boss->position().y, boss->getStarPos().y, 1);
}

TEST_F(E2EPlay, ThePlainBossStageIsWonWithUpgradesBoughtFromAScriptedBalance) {
    // The plain boss guards the fifth scene.
    const int stage = 5;
    ASSERT_EQ(LevelCon::bossTypeForScene(stage), int(tBossPingyuan));
    profile()->m_Money = 350000;
    profile()->SaveMoney();
    weapons()->m_SelectTank = 0;
    weapons()->SaveSelectTank();
    EXPECT_EQ(autoplay::buyUpgradesCheapestFirst(3), 7 + 6);
    EXPECT_EQ(weapons()->GetWeaponLevel(0), 3);
    EXPECT_EQ(weapons()->GetWeaponLevel(1), 2);
    EXPECT_EQ(weapons()->GetWeaponLevel(2), 2);
    EXPECT_EQ(profile()->m_Money.GetValue(), 350000 - 273000 - 6 * 5500);

    autoplay::GameRun run(config(stage));
    ASSERT_TRUE(run.start());
    bool bossSeen = false;
    while (run.step()) {
        watchKills();
        for (auto& b : BossCon::bosses) bossSeen = bossSeen || (b && b->type == tBossPingyuan);
    }
    EXPECT_FALSE(run.failed()) << run.failure();
    EXPECT_TRUE(bossSeen);
    EXPECT_TRUE(run.won()) << run.summary();
    EXPECT_TRUE(killed_);
    EXPECT_TRUE(BossCon::bosses.empty());
    // Won well before the hour a run may take.
    EXPECT_LT(run.ticks(), uint64_t(10 * 60 * 60));
}

TEST_F(E2EPlay, UnlimitedModeIsPlayedForThreeMinutes) {
    ASSERT_TRUE(autoplay::applyMaxLoadout());
    autoplay::RunConfig c = config(1, true);
    c.maxTicks = 3 * 60 * 60;
    c.stopOnResult = false;
    autoplay::GameRun run(c);
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(OrvGlobal::shared()->isUnlimited);
    while (run.step()) watchKills();
    EXPECT_FALSE(run.failed()) << run.failure();
    EXPECT_EQ(run.ticks(), uint64_t(3 * 60 * 60));
    EXPECT_TRUE(killed_);
    // The best equipped tank lasts the three minutes.
    EXPECT_FALSE(run.lost()) << run.summary();
    EXPECT_EQ(run.summary().rfind("result: state=", 0), 0u);
}

}  // namespace
