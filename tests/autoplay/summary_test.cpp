#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "autoplay/game_run.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/sprite_frame.h"
#include "engine/storage/file_utils.h"
#include "game/audio/voice_con.h"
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

// A headless run plays no sound, yet a scene's track that would not decode is a malformed file in its
// result, counted once however often the game asks for it.
TEST_F(RunSummary, ASceneTrackThatIsNotSoundIsAMalformedFile) {
    namespace fs = std::filesystem;
    ih_test::TempDir assets;
    ASSERT_TRUE(assets.ok());
    // The test assets, linked, with stage 1's track replaced by text.
    for (const auto& e : fs::directory_iterator(IRONHAIL_TEST_ASSETS))
        if (e.path().filename() != "music") fs::create_symlink(e.path(), assets.file(e.path().filename()));
    fs::create_directory(assets.file("music"));
    for (const auto& e : fs::directory_iterator(fs::path(IRONHAIL_TEST_ASSETS) / "music"))
        fs::create_symlink(e.path(), assets.file("music/" + e.path().filename().string()));
    fs::remove(assets.file("music/scene_city.mp3"));
    std::ofstream(assets.file("music/scene_city.mp3")) << "no sound in here";
    eng::FileUtils::shared().setAssetRoot(assets.path());
    eng::AudioEngine::shared().start(eng::AudioMode::Silent);  // as a headless launch does

    autoplay::RunConfig c;
    c.stage = 1;
    c.maxTicks = 30;
    autoplay::GameRun run(c);
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.run());
    EXPECT_FALSE(eng::AudioEngine::shared().isMusicPlaying());
    VoiceCon::shared()->playMusic("music/scene_city.mp3");
    EXPECT_EQ(
        run.summary(),
        "result: state=gsIntro stage=1 ticks=30 coins=0 missing_assets=0 malformed_files=1 save_failures=0");

    endGame();
    eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
    eng::AudioEngine::shared().start(eng::AudioMode::Silent);  // forgets the bad track for later tests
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
