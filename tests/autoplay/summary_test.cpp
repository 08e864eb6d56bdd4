#include <gtest/gtest.h>

#include <fstream>

#include "autoplay/game_run.h"
#include "engine/render/sprite_frame.h"
#include "engine/storage/file_utils.h"
#include "game/player/player.h"
#include "tests/autoplay/autoplay_world.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

using RunSummary = ih_test::AutoplayWorld;

// A broken sheet is a malformed file; a sheet that is not there is a missing asset.
TEST_F(RunSummary, MissingAndMalformedContentAreCountedApart) {
    ih_test::TempDir assets;
    ASSERT_TRUE(assets.ok());
    std::ofstream(assets.file("broken.plist")) << "<plist><dict><key>frames</key>";
    eng::FileUtils::shared().setAssetRoot(assets.path());
    EXPECT_FALSE(eng::SpriteFrameCache::shared().addSheet("broken.plist"));
    EXPECT_FALSE(eng::SpriteFrameCache::shared().addSheet("absent.plist"));
    eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
    EXPECT_EQ(eng::AssetErrors::count(), 2);
    EXPECT_EQ(eng::AssetErrors::malformed(), 1);

    autoplay::RunConfig c;
    c.stage = 2;
    c.maxTicks = 30;
    autoplay::GameRun run(c);
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.run());
    EXPECT_EQ(
        run.summary(),
        "result: state=gsIntro stage=2 ticks=30 coins=0 missing_assets=1 malformed_files=1 save_failures=0");
    eng::AssetErrors::reset();
    EXPECT_EQ(eng::AssetErrors::malformed(), 0);
}

TEST_F(RunSummary, AHeadlessRunStopsAtItsResult) {
    autoplay::RunConfig c;
    c.stage = 3;
    autoplay::GameRun run(c);
    ASSERT_TRUE(run.start());
    // Into play, then the tank is destroyed.
    while (gameState != gsPlaying && run.step()) {
    }
    ASSERT_EQ(gameState, gsPlaying);
    Player::current()->isAlive = false;
    uint64_t before = run.ticks();
    EXPECT_TRUE(run.run());
    EXPECT_TRUE(run.lost());
    EXPECT_FALSE(run.won());
    // The death delay (2.5 s) and not a tick more.
    EXPECT_NEAR(double(run.ticks() - before), 2.5 * 60, 2);
    EXPECT_EQ(run.summary().rfind("result: state=gsLost stage=3 ", 0), 0u) << run.summary();
    EXPECT_FALSE(run.step());
}

}  // namespace
