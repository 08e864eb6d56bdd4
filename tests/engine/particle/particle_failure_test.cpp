/*
 * Checks that a bad asset requested over and over is logged and counted only once. The fixture
 * writes broken files into a temporary directory, makes it the asset root and collects log lines
 * in a list. Particle files are reported afresh after the error count is reset, images after the
 * texture cache is cleared. All of this is process-wide state, so it is set up and put back around
 * each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/particle/particle_system.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"
#include "tests/engine/storage/temp_dir.h"

namespace eng {
namespace {

// Effects ask for their files on every shot: a bad file is read, logged and counted once per count.
class AssetFailureMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        // The text stops inside the dict, so it cannot parse. The stream is a temporary and closes
        // at the end of the statement, so the content is on disk before anything reads it.
        std::ofstream(dir_.file("bad.plist")) << "<plist><dict><key>maxParticles</key>";
        std::ofstream(dir_.file("bad.png")) << "not an image";
        saved_ = FileUtils::shared().assetRoot();
        FileUtils::shared().setAssetRoot(dir_.path());
        TextureCache::shared().clear();
        AssetErrors::reset();
        setLogQuiet(true);
        setLogSink([this](const std::string& l) { lines_.push_back(l); });
    }
    void TearDown() override {
        // The sink writes into a member of this fixture, so it has to go before the fixture does.
        setLogSink(nullptr);
        setLogQuiet(false);
        TextureCache::shared().clear();
        AssetErrors::reset();
        FileUtils::shared().setAssetRoot(saved_);
    }
    ih_test::TempDir dir_;
    std::string saved_;
    std::vector<std::string> lines_;
};

TEST_F(AssetFailureMemory, ABadParticleFileIsCountedOnce) {
    for (int i = 0; i < 258; ++i) {
        EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr);
        EXPECT_EQ(ParticleSystem::create("absent.plist"), nullptr);
    }
    // One error per file name, however many requests; only bad.plist is malformed, since
    // absent.plist has no content to judge.
    EXPECT_EQ(AssetErrors::count(), 2);
    EXPECT_EQ(AssetErrors::malformed(), 1);
    EXPECT_EQ(lines_.size(), 2u);
    // A new count (a new game, a test) hears of them again.
    AssetErrors::reset();
    EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr);
    EXPECT_EQ(AssetErrors::malformed(), 1);
}

TEST_F(AssetFailureMemory, AnUndecodableImageIsCountedOnceUntilTheCacheIsCleared) {
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(TextureCache::shared().add("bad.png"), nullptr);
        EXPECT_EQ(TextureCache::shared().add("absent.png"), nullptr);
    }
    EXPECT_EQ(AssetErrors::count(), 2);
    EXPECT_EQ(AssetErrors::malformed(), 1);
    // The errors are not reset here, so the next attempt raises the malformed count from 1 to 2.
    TextureCache::shared().clear();
    EXPECT_EQ(TextureCache::shared().add("bad.png"), nullptr);
    EXPECT_EQ(AssetErrors::malformed(), 2);
}

}  // namespace
}  // namespace eng
