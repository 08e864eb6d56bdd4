#include <gtest/gtest.h>

#include <string>

#include "autoplay/game_run.h"
#include "autoplay/loadout.h"
#include "engine/storage/file_utils.h"
#include "game/core/game_state.h"
#include "tests/autoplay/autoplay_world.h"

namespace {

// A stage loads everything its play draws before the first tick: no asset file is read from then until
// the game is won or lost (the result screens that follow may load their own).
class E2ENoLoadInPlay : public ih_test::AutoplayWorld {};

struct ReadWatch {
    long before = 0;
    std::string reads;  // the last file read in each tick that read any
    void check(uint64_t tick) {
        long now = eng::FileUtils::assetReads();
        if (now != before)
            reads += eng::FileUtils::lastAssetRead() + " (" + std::to_string(now - before) + " at tick " +
                     std::to_string(tick) + ")\n";
        before = now;
    }
};

TEST_F(E2ENoLoadInPlay, EveryStageReadsNothingAfterItsFirstTick) {
    ASSERT_TRUE(autoplay::applyMaxLoadout());
    // One stage per scene: each has its own boss, and the first explosion, smoke and rocket trail
    // come early in all of them.
    for (int stage = 1; stage <= 8; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        autoplay::RunConfig config;
        config.stage = stage;
        config.seed = 1;
        config.autoplay = true;
        config.maxTicks = 30 * 60 * 60;
        autoplay::GameRun run(config);
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.step());
        ReadWatch watch;
        watch.before = eng::FileUtils::assetReads();
        while (run.step()) {
            // The tick that ends the game opens its result screen.
            if (run.over()) break;
            watch.check(run.ticks());
        }
        EXPECT_FALSE(run.failed()) << run.failure();
        EXPECT_TRUE(run.won()) << run.summary();
        EXPECT_EQ(watch.reads, "") << "read during play:\n" << watch.reads;
        endGame();
    }
}

}  // namespace
