/*
 * Checks how names are resolved and read under the asset root, how the writable folder is made,
 * and how the save folder is chosen from an option or the environment. The tests work on the
 * shared FileUtils object, so the fixture points its asset root at a temporary folder and puts the
 * old root back afterwards. Log lines are captured, which lets a test demand a complaint or its
 * absence. The save folder tests build on the same fixture and also restore the environment
 * variable they change.
 */
#include "engine/storage/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/storage/save_dir.h"
#include "engine/storage/user_defaults.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        savedRoot_ = files_.assetRoot();
        eng::setLogQuiet(true);
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        eng::setLogSink([this](const std::string& line) { lines_.push_back(line); });
        files_.setAssetRoot(dir_.path());
        fs::create_directories(dir_.file("game"));
        // The length is given because a string built from the literal alone would stop at the zero
        // byte and hold just "a".
        std::ofstream(dir_.file("game/aircraft.plist"), std::ios::binary) << std::string("a\0b", 3);
    }
    void TearDown() override {
        files_.setAssetRoot(savedRoot_);
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }

    eng::FileUtils& files_ = eng::FileUtils::shared();
    ih_test::TempDir dir_;
    std::string savedRoot_;
    std::vector<std::string> lines_;
};

TEST_F(FileUtilsTest, ResolvesRelativeNamesUnderTheRoot) {
    struct Case {
        std::string name, expected;
    };
    // Runs of two or three slashes shrink to one, while an absolute path passes through without
    // the root.
    const std::vector<Case> table = {
        {"game/aircraft.plist", dir_.path() + "/game/aircraft.plist"},
        {"game//aircraft.plist", dir_.path() + "/game/aircraft.plist"},
        {"game///aircraft.plist", dir_.path() + "/game/aircraft.plist"},
        {"/etc/hostname", "/etc/hostname"},
    };
    for (const auto& c : table) EXPECT_EQ(files_.resolve(c.name), c.expected) << c.name;
}

TEST_F(FileUtilsTest, RootKeepsNoTrailingSlash) {
    // All three trailing slashes must go, or the joined path would not match.
    files_.setAssetRoot(dir_.path() + "///");
    EXPECT_EQ(files_.resolve("x"), dir_.path() + "/x");
    // An empty root stands for the current directory.
    files_.setAssetRoot("");
    EXPECT_EQ(files_.resolve("x"), "./x");
}

TEST_F(FileUtilsTest, ExistsOnlyForRegularFiles) {
    EXPECT_TRUE(files_.exists("game/aircraft.plist"));
    EXPECT_TRUE(files_.exists("game//aircraft.plist"));
    // The folder is there, but only a regular file counts.
    EXPECT_FALSE(files_.exists("game"));
    EXPECT_FALSE(files_.exists("game/missing.plist"));
}

TEST_F(FileUtilsTest, ReadsWholeFileBytes) {
    EXPECT_EQ(files_.readFile("game//aircraft.plist"), std::string("a\0b", 3));
    EXPECT_TRUE(lines_.empty());
}

TEST_F(FileUtilsTest, AbsentOrUnreadableReadsEmptyWithALogLine) {
    // The second name is a folder: it resolves to something on disk, yet cannot be read as a file.
    for (const std::string name : {"game/missing.plist", "game"}) {
        lines_.clear();
        EXPECT_EQ(files_.readFile(name), "") << name;
        ASSERT_EQ(lines_.size(), 1u) << name;
        EXPECT_NE(lines_[0].find(files_.resolve(name)), std::string::npos) << lines_[0];
    }
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsInSlash) {
    // None of the three levels exists yet, so the call has to create the parents too.
    std::string target = dir_.file("a/b/c");
    EXPECT_TRUE(files_.setWritablePath(target));
    EXPECT_EQ(files_.writablePath(), target + "/");
    EXPECT_TRUE(fs::is_directory(target));
    // Setting an existing folder again succeeds, and a slash already present is not doubled.
    EXPECT_TRUE(files_.setWritablePath(target + "/"));
    EXPECT_EQ(files_.writablePath(), target + "/");
}

TEST_F(FileUtilsTest, WritablePathThatCannotBeCreatedIsReported) {
    // A regular file stands where the parent folder would have to be, so the folder cannot be
    // created.
    std::ofstream(dir_.file("plainfile")) << "x";
    EXPECT_FALSE(files_.setWritablePath(dir_.file("plainfile/sub")));
    EXPECT_FALSE(lines_.empty());
}

TEST_F(FileUtilsTest, FirstExistingDirPicksInOrder) {
    fs::create_directories(dir_.file("second"));
    fs::create_directories(dir_.file("third"));
    std::ofstream(dir_.file("notadir")) << "x";
    // The absent name and the plain file are passed over. Both "second" and "third" would do, so
    // the result shows that the order of the list decides.
    EXPECT_EQ(eng::FileUtils::firstExistingDir(
                  {dir_.file("missing"), dir_.file("notadir"), dir_.file("second"), dir_.file("third")}),
              dir_.file("second"));
    // Drops what the first search may have logged, so that the count covers the failing search
    // alone.
    lines_.clear();
    EXPECT_EQ(eng::FileUtils::firstExistingDir({dir_.file("missing")}), "");
    EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(FileUtilsTest, AssetRootChoice) {
    fs::create_directories(dir_.file("build-assets"));
    // The option wins, even over folders that exist.
    EXPECT_EQ(eng::FileUtils::chooseAssetRoot(dir_.file("given"), dir_.file("build-assets")),
              dir_.file("given"));
    // Without one, the build folder is taken unless the executable has an "assets" folder beside it.
    std::string exeAssets = eng::FileUtils::executableDir() + "assets";
    std::string expected = fs::is_directory(exeAssets) ? exeAssets : dir_.file("build-assets");
    EXPECT_EQ(eng::FileUtils::chooseAssetRoot("", dir_.file("build-assets")), expected);
}

// Adds saving and restoring of the save folder variable, so that a value set by one test does not
// leak into the next.
class SaveDirTest : public FileUtilsTest {
  protected:
    void SetUp() override {
        FileUtilsTest::SetUp();
        const char* old = std::getenv(eng::kSaveDirEnv);
        hadEnv_ = old != nullptr;
        // The text is copied because the pointer from getenv may not survive a later setenv. The
        // separate flag tells a variable that was unset from one that was set but empty.
        if (old) oldEnv_ = old;
    }
    void TearDown() override {
        if (hadEnv_)
            ::setenv(eng::kSaveDirEnv, oldEnv_.c_str(), 1);
        else
            ::unsetenv(eng::kSaveDirEnv);
        FileUtilsTest::TearDown();
    }
    bool hadEnv_ = false;
    std::string oldEnv_;
};

TEST_F(SaveDirTest, OptionWinsOverEnvironment) {
    ::setenv(eng::kSaveDirEnv, dir_.file("from-env").c_str(), 1);
    EXPECT_EQ(eng::applySaveDir(dir_.file("from-option")), dir_.file("from-option") + "/");
    EXPECT_EQ(files_.writablePath(), dir_.file("from-option") + "/");
    // The folder that lost must not even be created.
    EXPECT_FALSE(fs::exists(dir_.file("from-env")));
}

TEST_F(SaveDirTest, SharedStoreMovesWithTheSaveDirectory) {
    files_.setWritablePath(dir_.file("before"));
    // The shared store is reopened by hand to bring it to the first folder; after that
    // applySaveDir alone has to move it.
    eng::UserDefaults::reopenShared();
    EXPECT_EQ(eng::UserDefaults::shared().filePath(), dir_.file("before/") + eng::UserDefaults::kFileName);
    eng::applySaveDir(dir_.file("after"));
    EXPECT_EQ(eng::UserDefaults::shared().filePath(), dir_.file("after/") + eng::UserDefaults::kFileName);
    eng::UserDefaults::reopenShared();
}

TEST_F(SaveDirTest, EnvironmentUsedWithoutOption) {
    ::setenv(eng::kSaveDirEnv, dir_.file("from-env").c_str(), 1);
    EXPECT_EQ(eng::applySaveDir(""), dir_.file("from-env") + "/");
    EXPECT_TRUE(fs::is_directory(dir_.file("from-env")));
}

TEST_F(SaveDirTest, NeitherLeavesTheCurrentDirectory) {
    ::unsetenv(eng::kSaveDirEnv);
    files_.setWritablePath(dir_.file("current"));
    // The empty result means that nothing was chosen, and the path set before stays in force.
    EXPECT_EQ(eng::applySaveDir(""), "");
    EXPECT_EQ(files_.writablePath(), dir_.file("current") + "/");
}

}  // namespace
