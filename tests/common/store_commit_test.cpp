#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/base64.h"
#include "common/game_data_encrytion.h"
#include "common/md5.h"
#include "engine/storage/store_format.h"
#include "tests/common/store_sandbox.h"
#include "tests/engine/storage/counting_calls.h"

namespace {

using Common::GameDataEncrytion;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fails every fsync while `failing` is set, as a full or broken disk does.
class FailingCalls : public ih_test::CountingCalls {
  public:
    int fsync(int fd) override {
        if (!failing) return CountingCalls::fsync(fd);
        ++fsyncs;
        errno = EIO;
        return -1;
    }
    bool failing = false;
};

class StoreCommitTest : public ih_test::StoreSandbox {
  protected:
    void SetUp() override {
        StoreSandbox::SetUp();
        eng::UserDefaults::resetSaveFailures();
    }
    void TearDown() override {
        eng::UserDefaults::resetSaveFailures();
        StoreSandbox::TearDown();
    }
    static GameDataEncrytion* enc() { return GameDataEncrytion::GetInstance(); }
    // The value text the store file holds for a name, or "-" when the file does not hold it.
    std::string onDisk(const std::string& name) const {
        eng::StoreEntries entries;
        std::string reason;
        if (!eng::decodeStore(slurp(dir_.file(eng::UserDefaults::kFileName)), entries, reason)) return "-";
        auto it = entries.find(Common::base64_encode(name));
        return it == entries.end() ? "-" : Common::base64_decode(it->second);
    }
    std::string digestFile() const { return slurp(dir_.file("MD5")); }
    std::string storeFile() const { return slurp(dir_.file(eng::UserDefaults::kFileName)); }
};

// However many values a tick saves, its end writes the store once and the digest once.
TEST_F(StoreCommitTest, TheSavesOfATickAreOneDurableWrite) {
    ih_test::CountingCalls calls;
    for (int saves : {1, 2, 27, 100}) {
        SCOPED_TRACE(saves);
        calls.clear();
        for (int i = 0; i < saves; ++i) enc()->SaveIntData("Value_" + std::to_string(i), saves * 1000 + i);
        EXPECT_EQ(calls.storeWrites(), 0) << "nothing is written before the tick ends";
        EXPECT_EQ(enc()->GetIntData("Value_0"), std::make_pair(saves * 1000, true)) << "read back at once";
        endTick();
        EXPECT_EQ(calls.storeWrites(), 1);
        EXPECT_EQ(calls.digestWrites(), 1);
        EXPECT_EQ(calls.fsyncs, 2) << "the file and its folder";
        for (int i = 0; i < saves; ++i)
            EXPECT_EQ(onDisk("Value_" + std::to_string(i)), std::to_string(saves * 1000 + i)) << i;
        EXPECT_EQ(digestFile(), Common::MD5::md5(storeFile()));
    }
    // A tick that saved nothing, or only what the store already holds, writes nothing.
    calls.clear();
    endTick();
    enc()->SaveIntData("Value_0", 100000);
    endTick();
    EXPECT_EQ(calls.storeWrites(), 0);
    EXPECT_EQ(calls.digestWrites(), 0);
    EXPECT_EQ(calls.fsyncs, 0);
}

// Commit() writes what is pending at once (a pause, the app leaving) and nothing when nothing is.
TEST_F(StoreCommitTest, AnExplicitCommitWritesWhatIsPendingOnce) {
    ih_test::CountingCalls calls;
    EXPECT_TRUE(enc()->Commit());
    EXPECT_EQ(calls.fsyncs, 0);
    enc()->SaveIntData("PlayerMoney", 5);
    enc()->SaveIntData("TopMoney", 6);
    EXPECT_TRUE(enc()->Commit());
    EXPECT_EQ(calls.storeWrites(), 1);
    EXPECT_EQ(onDisk("PlayerMoney"), "5");
    EXPECT_EQ(onDisk("TopMoney"), "6");
    EXPECT_TRUE(enc()->IsDataFileValid());
    endTick();
    EXPECT_TRUE(enc()->Commit());
    EXPECT_EQ(calls.storeWrites(), 1) << "the tick's end has nothing left to write";
}

// A commit that cannot reach the disk is logged and counted once; it is tried again with the next
// save (or an explicit commit), not at every tick, and then writes everything that was pending.
TEST_F(StoreCommitTest, AFailedCommitIsCountedOnceAndTriedAgainWithTheNextSave) {
    FailingCalls calls;
    enc()->SaveIntData("PlayerMoney", 10);
    endTick();
    ASSERT_EQ(onDisk("PlayerMoney"), "10");
    const std::string digestBefore = digestFile();

    calls.failing = true;
    enc()->SaveIntData("PlayerMoney", 20);
    enc()->SaveIntData("PlayerProgress", 3);
    lines_.clear();
    endTick();
    EXPECT_EQ(eng::UserDefaults::saveFailures(), 1);
    EXPECT_TRUE(logged("User defaults not saved to " + store().filePath()));
    EXPECT_EQ(onDisk("PlayerMoney"), "10") << "the disk keeps the last commit";
    EXPECT_EQ(digestFile(), digestBefore) << "the digest still describes the store on disk";
    EXPECT_TRUE(enc()->IsDataFileValid());

    calls.clear();
    for (int i = 0; i < 5; ++i) endTick();
    EXPECT_EQ(calls.fsyncs, 0) << "nothing new: no retry";
    EXPECT_EQ(eng::UserDefaults::saveFailures(), 1);

    calls.failing = false;
    enc()->SaveIntData("TopMoney", 7);
    endTick();
    EXPECT_EQ(calls.storeWrites(), 1);
    EXPECT_EQ(onDisk("PlayerMoney"), "20");
    EXPECT_EQ(onDisk("PlayerProgress"), "3");
    EXPECT_EQ(onDisk("TopMoney"), "7");
    EXPECT_TRUE(enc()->IsDataFileValid());

    // An explicit commit tries again without a new save.
    calls.failing = true;
    enc()->SaveIntData("PlayerMoney", 30);
    endTick();
    EXPECT_EQ(eng::UserDefaults::saveFailures(), 2);
    calls.failing = false;
    EXPECT_TRUE(enc()->Commit());
    EXPECT_EQ(onDisk("PlayerMoney"), "30");
    EXPECT_EQ(eng::UserDefaults::saveFailures(), 2);
}

// A second instance of the game on the same folder saves nothing, and does not count that as a failure.
TEST_F(StoreCommitTest, ALockedOutStoreCommitsNothing) {
    enc()->SaveIntData("PlayerMoney", 1);
    endTick();
    const std::string storeBefore = storeFile(), digestBefore = digestFile();
    ASSERT_FALSE(storeBefore.empty());
    std::fflush(nullptr);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        eng::UserDefaults::reopenShared();
        bool locked = eng::UserDefaults::shared().lockedOut();
        enc()->SaveIntData("PlayerMoney", 2);
        endTick();
        bool committed = enc()->Commit();
        bool readable = enc()->GetIntData("PlayerMoney") == std::make_pair(2, true);
        _exit(locked && !committed && readable && eng::UserDefaults::saveFailures() == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(storeFile(), storeBefore);
    EXPECT_EQ(digestFile(), digestBefore);
}

// A store whose file was damaged plays on from its recovery copy; the file itself went aside, so the
// next commit writes the recovered store back even when the tick saved nothing new.
TEST_F(StoreCommitTest, AStoreLoadedFromItsRecoveryCopyIsWrittenBackAtTheNextTick) {
    enc()->SaveIntData("PlayerMoney", 100);
    endTick();
    enc()->SaveIntData("PlayerMoney", 250);
    endTick();
    std::ofstream(store().filePath(), std::ios::binary | std::ios::trunc) << "garbage";
    crash();
    ASSERT_FALSE(store().recoveredFrom().empty());
    EXPECT_EQ(enc()->GetIntData("PlayerMoney"), std::make_pair(100, true));
    EXPECT_FALSE(std::filesystem::exists(store().filePath()));
    endTick();
    EXPECT_EQ(onDisk("PlayerMoney"), "100");
    EXPECT_TRUE(enc()->IsDataFileValid());
    crash();
    EXPECT_TRUE(store().recoveredFrom().empty());
    EXPECT_EQ(enc()->GetIntData("PlayerMoney"), std::make_pair(100, true));
}

}  // namespace
