#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <random>
#include <string>

#include "common/game_data_encrytion.h"
#include "common/md5.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/durable_file.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"
#include "tests/engine/storage/progress_pipe.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

using ih_test::readProgress;

using Common::GameDataEncrytion;

constexpr int kKeys = 24;

// Every value of state number n derives from n, so a store mixing two commits shows up.
std::string padFor(int gen, int key) {
    return std::to_string(gen) + ":" + std::string(static_cast<size_t>((gen * 37 + key * 11) % 200), 'p');
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The saves of one tick: a whole state, value by value.
void saveState(int gen) {
    GameDataEncrytion* enc = GameDataEncrytion::GetInstance();
    enc->SaveIntData("Gen", gen);
    for (int k = 0; k < kKeys; ++k) {
        enc->SaveIntData("Coins_" + std::to_string(k), gen * 1000 + k);
        enc->SaveStringData("Pad_" + std::to_string(k), padFor(gen, k));
    }
}

// Opens the folder's store as the next start does.
void openStore(const std::string& dir) {
    eng::FileUtils::shared().setWritablePath(dir);
    eng::UserDefaults::reopenShared();
}

// The state number the store holds, after checking that it is one whole state whose every value
// verifies against its digest; -1 when it is not.
int wholeState() {
    GameDataEncrytion* enc = GameDataEncrytion::GetInstance();
    if (!eng::UserDefaults::shared().movedAsidePath().empty()) {
        ADD_FAILURE() << "the store file was damaged";
        return -1;
    }
    auto [gen, found] = enc->GetIntData("Gen");
    if (!found) {
        ADD_FAILURE() << "no state on disk";
        return -1;
    }
    bool whole = true;
    for (int k = 0; k < kKeys; ++k) {
        auto coins = enc->GetIntData("Coins_" + std::to_string(k));
        auto pad = enc->GetStringData("Pad_" + std::to_string(k));
        EXPECT_EQ(coins, std::make_pair(gen * 1000 + k, true)) << "state " << gen << " key " << k;
        EXPECT_EQ(pad, std::make_pair(padFor(gen, k), true)) << "state " << gen << " key " << k;
        whole = whole && coins.first == gen * 1000 + k && pad.first == padFor(gen, k);
    }
    return whole ? gen : -1;
}

// Kills its own process just before the system call number `at` of the writes it sees.
class KillAtCall : public eng::FileCalls {
  public:
    explicit KillAtCall(int at) : at_(at) {}
    int open(const char* path, int flags, unsigned mode) override {
        step();
        return FileCalls::open(path, flags, mode);
    }
    long write(int fd, const void* data, size_t n) override {
        step();
        return FileCalls::write(fd, data, n);
    }
    int fsync(int fd) override {
        step();
        return FileCalls::fsync(fd);
    }
    int close(int fd) override {
        step();
        return FileCalls::close(fd);
    }
    int rename(const char* from, const char* to) override {
        step();
        return FileCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        step();
        return FileCalls::unlink(path);
    }

  private:
    void step() {
        if (seen_++ == at_) ::raise(SIGKILL);
    }
    int at_, seen_ = 0;
};

// A tick that saves a whole new state over a folder holding two commits, killed before each system
// call of its commit in turn (and once not at all): the disk holds the old state or the new one, whole,
// and the digest file describes the store on disk, or the previous commit when the kill came between
// the store's write and the digest's.
TEST(StoreCommitCrash, AKillAnywhereInACommitLeavesTheOldOrTheNewState) {
    const std::string savedWritable = eng::FileUtils::shared().writablePath();
    eng::setLogQuiet(true);
    bool sawNew = false, sawOld = false, sawStaleDigest = false, completed = false;
    for (int at = 0; at < 64 && !completed; ++at) {
        SCOPED_TRACE("killed before call " + std::to_string(at));
        ih_test::TempDir dir;
        ASSERT_TRUE(dir.ok());
        openStore(dir.path());
        saveState(1);
        eng::Director::get().tick();
        saveState(2);
        eng::Director::get().tick();
        eng::UserDefaults::reopenShared();  // the folder goes to the game about to be killed
        std::fflush(nullptr);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            eng::UserDefaults::resetSaveFailures();
            openStore(dir.path());
            saveState(3);
            KillAtCall calls(at);
            eng::FileCalls::route(&calls);
            eng::Director::get().tick();
            _exit(eng::UserDefaults::saveFailures() == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        completed = WIFEXITED(status);
        if (completed) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the commit failed";
        }

        openStore(dir.path());
        const int gen = wholeState();
        EXPECT_TRUE(gen == 2 || gen == 3) << "state " << gen;
        EXPECT_FALSE(sawNew && gen == 2) << "the new state was on disk after an earlier kill";
        sawNew = sawNew || gen == 3;
        sawOld = sawOld || gen == 2;
        const std::string digest = slurp(dir.file("MD5"));
        const std::string store = dir.file(eng::UserDefaults::kFileName);
        const bool fresh = digest == Common::MD5::md5(slurp(store));
        const bool previous = digest == Common::MD5::md5(slurp(store + eng::UserDefaults::kRecoverySuffix));
        EXPECT_TRUE(fresh || (gen == 3 && previous)) << "the digest file describes no commit";
        EXPECT_EQ(GameDataEncrytion::GetInstance()->IsDataFileValid(), fresh);
        sawStaleDigest = sawStaleDigest || !fresh;
        if (completed) {
            EXPECT_TRUE(fresh && gen == 3);
        }
        eng::UserDefaults::reopenShared();
    }
    eng::setLogQuiet(false);
    eng::FileUtils::shared().setWritablePath(savedWritable);
    EXPECT_TRUE(completed) << "the commit makes more calls than the test tries";
    EXPECT_TRUE(sawOld && sawNew && sawStaleDigest);
}

// Plays tick after tick on the folder, each tick saving a whole new state value by value, and reports
// every tick that has ended. It carries on from whatever state the folder holds.
[[noreturn]] void playerChild(const std::string& dir, int progressFd) {
    eng::setLogQuiet(true);
    eng::UserDefaults::resetSaveFailures();
    openStore(dir);
    for (int gen = GameDataEncrytion::GetInstance()->GetIntData("Gen").first + 1;; ++gen) {
        saveState(gen);
        eng::Director::get().tick();
        if (eng::UserDefaults::saveFailures() > 0) _exit(3);
        if (::write(progressFd, &gen, sizeof gen) != sizeof gen) _exit(0);
    }
}

// A game killed at a random moment of its ticks (while saving, while committing) leaves the last
// commit or the one after it, whole. The digest file describes the store on disk, or, after a kill
// between the store's write and its own, an earlier commit.
TEST(StoreCommitCrash, AGameKilledAtRandomLeavesAWholeCommittedState) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string savedWritable = eng::FileUtils::shared().writablePath();
    const std::string storePath = dir.file(eng::UserDefaults::kFileName);
    const std::string copyPath = storePath + eng::UserDefaults::kRecoverySuffix;
    std::mt19937 rng(20251225);
    std::string lastDigest;
    int staleDigests = 0, ahead = 0, lastGen = 0;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            playerChild(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        int reported = 0;
        ASSERT_TRUE(readProgress(fds[0], 1 + static_cast<int>(rng() % 4), reported));
        volatile uint32_t spin = 0;
        // A random while, so the kill lands in the saves, the writes or between them.
        for (uint32_t i = rng() % 8000000; i > 0; --i) spin = spin + 1;
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped on its own, status " << status;

        // Read as the next start reads it; the store is dropped again before the next game starts, so
        // that game owns the folder.
        eng::setLogQuiet(true);
        openStore(dir.path());
        const int gen = wholeState();
        ASSERT_GT(gen, 0);
        EXPECT_GE(gen, reported) << "a tick that had ended was not on disk";
        EXPECT_GE(gen, lastGen) << "an earlier commit came back";
        ahead += gen > reported;
        const std::string digest = slurp(dir.file("MD5"));
        const bool fresh = digest == Common::MD5::md5(slurp(storePath));
        // One commit behind, or untouched since the previous kill (no commit of this game got that far).
        const bool behind = digest == Common::MD5::md5(slurp(copyPath)) || digest == lastDigest;
        EXPECT_TRUE(fresh || behind) << "the digest file describes no store that was on disk";
        EXPECT_EQ(GameDataEncrytion::GetInstance()->IsDataFileValid(), fresh);
        staleDigests += !fresh;
        lastDigest = digest;
        lastGen = gen;
        eng::UserDefaults::reopenShared();
        eng::setLogQuiet(false);
    }
    eng::FileUtils::shared().setWritablePath(savedWritable);
    EXPECT_GE(lastGen, 40);
    // Not assertions on timing: how often the kill caught a commit after the last report, or between
    // the store's write and the digest's.
    std::printf("kills after a newer commit: %d, digest one commit behind: %d, of 40\n", ahead, staleDigests);
}

}  // namespace
