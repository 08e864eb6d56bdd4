/*
 * Plays stages 1 to 8 with the autoplay and a full loadout, and requires a win over the expected
 * boss in each. Every stage gets its own GameRun with a fixed seed, is stepped to its end and is
 * cleared with endGame() before the next one starts. The asset error count is shared, so it is
 * reset for each stage.
 */
#include <gtest/gtest.h>

#include <set>

#include "autoplay/game_run.h"
#include "autoplay/loadout.h"
#include "engine/base/log.h"
#include "game/bosses/boss_con.h"
#include "game/core/object_types.h"
#include "game/level/level_con.h"
#include "tests/autoplay/autoplay_world.h"

namespace {

// Each boss's stage played to the end by the autoplay with every upgrade bought.
class E2EBossStages : public ih_test::AutoplayWorld {};

TEST_F(E2EBossStages, TheBossesAreFoughtAndBeaten) {
    ASSERT_TRUE(autoplay::applyMaxLoadout());
    struct Case {
        int stage;
        int boss;
        uint64_t seed;
    };
    // Every boss, the desert's V and fan beams and the volcano's prism lasers included.
    const Case cases[] = {{1, tBossConglin, 1},   {2, tBossChengShi, 1}, {3, tBossXueShan, 1},
                          {4, tBossHaiBian, 1},   {5, tBossPingyuan, 1}, {6, tBossShaMo, 1},
                          {7, tBossGongChang, 1}, {8, tBossHuoShan, 1}};
    std::set<int> fought;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", boss " << objTypeName(c.boss));
        ASSERT_EQ(LevelCon::bossTypeForScene(c.stage), c.boss);
        eng::AssetErrors::reset();
        autoplay::RunConfig config;
        config.stage = c.stage;
        config.seed = c.seed;
        config.autoplay = true;
        // The cap of 108000 ticks ends a fight that never resolves, and the run then fails the win
        // check.
        config.maxTicks = 30 * 60 * 60;
        autoplay::GameRun run(config);
        ASSERT_TRUE(run.start());
        // Types are collected after each step because the boss list is empty again once the stage
        // is won; null slots are skipped.
        std::set<int> seen;
        while (run.step()) {
            for (auto& b : BossCon::bosses)
                if (b) seen.insert(b->type);
        }
        EXPECT_FALSE(run.failed()) << run.failure();
        EXPECT_EQ(seen, std::set<int>{c.boss});
        fought.insert(c.boss);
        EXPECT_TRUE(run.won()) << run.summary();
        EXPECT_TRUE(BossCon::bosses.empty());
        EXPECT_EQ(eng::AssetErrors::count(), 0) << run.summary();
        endGame();
    }
    EXPECT_EQ(fought.size(), 8u);
    // Asks the game's own scene table again, so each scene's boss must be among those fought.
    for (int scene = 1; scene <= 8; ++scene)
        EXPECT_EQ(fought.count(LevelCon::bossTypeForScene(scene)), 1u) << scene;
}

}  // namespace
