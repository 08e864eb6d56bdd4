#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/game_data_encrytion.h"
#include "common/md5.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A relative save folder is taken from the working folder once; the digest file then holds the digest
// of the store beside it, not of a file looked up under the asset root.
TEST(RelativeSaveDir, TheDigestFileDescribesTheStoreBesideIt) {
    ih_test::TempDir work;
    ASSERT_TRUE(work.ok());
    std::string savedBefore = eng::FileUtils::shared().writablePath();
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    ASSERT_TRUE(eng::FileUtils::shared().setWritablePath("saves"));
    std::filesystem::current_path(before);
    EXPECT_EQ(eng::FileUtils::shared().writablePath(), work.file("saves") + "/");

    eng::UserDefaults::reopenShared();
    Common::GameDataEncrytion::GetInstance()->SaveIntData("PlayerMoney", 42);
    eng::Director::get().tick();
    std::string store = slurp(work.file("saves/user_defaults.bin"));
    ASSERT_FALSE(store.empty());
    EXPECT_EQ(slurp(work.file("saves/MD5")), Common::MD5::md5(store));
    EXPECT_TRUE(Common::GameDataEncrytion::GetInstance()->IsDataFileValid());

    eng::FileUtils::shared().setWritablePath(savedBefore);
    eng::UserDefaults::reopenShared();
}

}  // namespace
