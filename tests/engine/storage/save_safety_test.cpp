#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/durable_file.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/user_defaults.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int countWithPrefix(const std::string& dir, const std::string& prefix) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind(prefix, 0) == 0;
    return n;
}

class SaveSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        eng::UserDefaults::resetSaveFailures();
        eng::setLogQuiet(true);
        eng::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
        eng::UserDefaults::resetSaveFailures();
    }
    std::string path() const { return dir_.file("store.bin"); }
    bool logged(const std::string& part) const {
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    ih_test::TempDir dir_;
    std::vector<std::string> lines_;
};

// A save that cannot reach the disk says so and is counted; it never passes for a good one.
TEST_F(SaveSafety, AFailedSaveIsLoggedAndCounted) {
    spit(dir_.file("plainfile"), "x");
    eng::UserDefaults inFile(dir_.file("plainfile/store.bin"));
    inFile.set("a", "1");
    EXPECT_FALSE(inFile.flush());
    EXPECT_EQ(eng::UserDefaults::saveFailures(), 1);

    eng::UserDefaults gone(dir_.file("sub/store.bin"));
    fs::create_directory(dir_.file("sub"));
    gone.set("a", "1");
    EXPECT_TRUE(gone.flush());
    fs::remove_all(dir_.file("sub"));
    EXPECT_FALSE(gone.flush());
    EXPECT_EQ(eng::UserDefaults::saveFailures(), 2);
    EXPECT_TRUE(logged("User defaults not saved")) << lines_.size();
}

// Two writers never share a temporary file, and what a killed writer left is cleared at the next start.
TEST_F(SaveSafety, TemporaryNamesAreUniqueAndStaleOnesAreRemoved) {
    std::string a = eng::temporaryNameFor(path()), b = eng::temporaryNameFor(path());
    EXPECT_NE(a, b);
    EXPECT_NE(a.find(std::to_string(::getpid())), std::string::npos) << a;
    spit(path() + ".tmp", "old writer");
    spit(path() + ".tmp.99999.3", "killed writer");
    spit(path() + ".last-good.tmp.99999.0", "killed copy");
    spit(dir_.file("other.tmp"), "not ours");
    eng::UserDefaults store(path());
    EXPECT_EQ(countWithPrefix(dir_.path(), "store.bin.tmp"), 0);
    EXPECT_EQ(countWithPrefix(dir_.path(), "store.bin.last-good.tmp"), 0);
    EXPECT_TRUE(fs::exists(dir_.file("other.tmp")));
}

// A second process on the same folder is told so and plays without saving; the first keeps saving.
TEST_F(SaveSafety, ASecondProcessOnTheFolderDoesNotSave) {
    eng::UserDefaults first(path());
    first.set("owner", "first");
    ASSERT_TRUE(first.flush());
    std::string before = slurp(path());
    fflush(nullptr);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        eng::UserDefaults second(path());
        second.set("owner", "second");
        bool saved = second.flush();
        _exit(second.lockedOut() && !saved && second.get("owner") == "second" &&
                      eng::UserDefaults::saveFailures() == 0
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(slurp(path()), before);
    EXPECT_FALSE(first.lockedOut());
    first.set("owner", "first again");
    EXPECT_TRUE(first.flush());

    // Within one process every store shares the lock.
    eng::UserDefaults again(path());
    EXPECT_FALSE(again.lockedOut());
}

// A damaged store falls back on the copy of the store before the latest save, with a log line.
TEST_F(SaveSafety, ADamagedStoreLoadsTheRecoveryCopy) {
    {
        eng::UserDefaults store(path());
        store.set("coins", "100");
        ASSERT_TRUE(store.flush());
        store.set("coins", "250");
        ASSERT_TRUE(store.flush());
    }
    spit(path(), "garbage");
    eng::UserDefaults back(path());
    EXPECT_EQ(back.get("coins"), "100");
    EXPECT_EQ(back.recoveredFrom(), path() + eng::UserDefaults::kRecoverySuffix);
    EXPECT_TRUE(logged("loaded the recovery copy")) << (lines_.empty() ? "" : lines_.back());
    EXPECT_EQ(slurp(back.movedAsidePath()), "garbage");
    // A damaged recovery copy is no help: the store starts empty as before.
    spit(path(), "garbage again");
    spit(path() + eng::UserDefaults::kRecoverySuffix, "bad copy");
    eng::UserDefaults empty(path());
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_TRUE(empty.recoveredFrom().empty());
}

// Damaged files are kept for a look, but only the newest few, and numbering never runs out.
TEST_F(SaveSafety, OnlyTheNewestDamagedFilesAreKept) {
    spit(path() + ".bad-9999", "very old");
    for (int i = 0; i < 8; ++i) {
        spit(path(), "damage " + std::to_string(i));
        eng::UserDefaults store(path());
        ASSERT_FALSE(store.movedAsidePath().empty()) << i;
        EXPECT_EQ(slurp(store.movedAsidePath()), "damage " + std::to_string(i));
    }
    EXPECT_EQ(countWithPrefix(dir_.path(), "store.bin.bad-"), eng::UserDefaults::kDamagedKept);
    EXPECT_EQ(slurp(path() + ".bad-10007"), "damage 7");
    EXPECT_FALSE(fs::exists(path() + ".bad-9999"));
    eng::UserDefaults store(path());
    store.set("a", "1");
    EXPECT_TRUE(store.flush());
}

}  // namespace
