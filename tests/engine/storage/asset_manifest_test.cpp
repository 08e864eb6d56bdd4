/*
 * Checks that a manifest written by the asset generator lets the engine tell an intact folder from
 * one with missing or resized files, and that the report names them. The first test builds a tiny
 * folder, damages it and reads the captured log lines; the second runs the same check on the
 * build's own assets.
 */
#include "engine/storage/asset_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/engine/storage/temp_dir.h"
#include "tools/assetgen/manifest.h"

namespace {

namespace fs = std::filesystem;

// The manifest the generator writes lets the game name what went missing and what changed.
TEST(AssetManifest, NamesMissingAndChangedFilesAndHowToRebuild) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    fs::create_directories(dir.file("game"));
    std::ofstream(dir.file("game/boss.json")) << "{}";
    std::ofstream(dir.file("game/boss.atlas")) << "page";
    std::ofstream(dir.file("density")) << "1";
    std::ofstream(dir.file(".stamp")) << "";
    ASSERT_TRUE(assetgen::writeManifest(dir.path()));
    EXPECT_TRUE(eng::checkAssetManifest(dir.path()).complete());

    fs::remove(dir.file("game/boss.json"));
    // The new text has 12 bytes where "page" had 4, so the size alone gives the change away.
    std::ofstream(dir.file("game/boss.atlas"), std::ios::trunc) << "damaged page";
    eng::ManifestCheck c = eng::checkAssetManifest(dir.path());
    EXPECT_FALSE(c.complete());
    EXPECT_EQ(c.missing, std::vector<std::string>{"game/boss.json"});
    EXPECT_EQ(c.wrongSize, std::vector<std::string>{"game/boss.atlas"});

    std::vector<std::string> lines;
    eng::setLogQuiet(true);
    // The sink holds a reference to a local vector, so it is taken out again before the first
    // ASSERT that could leave the test early.
    eng::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(eng::reportAssetManifest(dir.path(), c));
    fs::remove(dir.file("MANIFEST"));
    EXPECT_FALSE(eng::checkAssetManifest(dir.path()).haveManifest);
    EXPECT_FALSE(eng::reportAssetManifest(dir.path(), eng::checkAssetManifest(dir.path())));
    eng::setLogSink(nullptr);
    eng::setLogQuiet(false);
    // One line for the missing file, one for the changed size and one for the absent manifest.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("game/boss.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("game/boss.atlas"), std::string::npos) << lines[1];
    for (const auto& l : lines) EXPECT_NE(l.find("rebuild"), std::string::npos) << l;
}

// The build's own art comes with its manifest and matches it.
TEST(AssetManifest, TheGeneratedAssetsAreComplete) {
    eng::ManifestCheck c = eng::checkAssetManifest(IRONHAIL_TEST_ASSETS);
    EXPECT_TRUE(c.haveManifest);
    // front() runs only when the check fails, so it is not reached on an empty list.
    EXPECT_TRUE(c.missing.empty()) << c.missing.front();
    EXPECT_TRUE(c.wrongSize.empty()) << c.wrongSize.front();
}

}  // namespace
