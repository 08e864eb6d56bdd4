#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>

#include "engine/base/log.h"
#include "engine/storage/user_defaults.h"
#include "tests/engine/storage/progress_pipe.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

using ih_test::readProgress;

// State number n is a whole set of keys whose values all derive from n, so a file mixing two
// flushes shows up as an inconsistent set.
std::string valueFor(uint32_t gen, int key) {
    std::string v = std::to_string(gen) + ":" + std::to_string(key) + ":";
    v.append(static_cast<size_t>((gen * 37 + key * 11) % 300), static_cast<char>(gen & 0xFF));
    return v;
}
constexpr int kKeys = 24;

[[noreturn]] void writerChild(const std::string& path, int progressFd) {
    eng::setLogQuiet(true);
    eng::UserDefaults store(path);
    for (uint32_t gen = 1;; ++gen) {
        store.set("gen", std::to_string(gen));
        for (int k = 0; k < kKeys; ++k) store.set("key+/=" + std::to_string(k), valueFor(gen, k));
        // Odd states drop a key, so the entry count changes between flushes as well.
        if (gen % 2) store.remove("key+/=0");
        if (!store.flush()) _exit(3);
        if (::write(progressFd, &gen, sizeof gen) != sizeof gen) _exit(0);
    }
}

TEST(UserDefaultsCrash, KilledWriterAlwaysLeavesACompleteState) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("store.bin");
    std::mt19937 rng(20240611);
    uint32_t lastSeen = 0;
    int laterThanReported = 0;

    for (int round = 0; round < 60; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writerChild(path, fds[1]);
        }
        ::close(fds[1]);
        uint32_t reported = 0;
        ASSERT_TRUE(readProgress(fds[0], 1 + static_cast<int>(rng() % 4), reported));
        // Spin a random while so the kill lands anywhere inside the writer's next flush.
        volatile uint32_t spin = 0;
        for (uint32_t i = rng() % 400000; i > 0; --i) spin = spin + 1;
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, status " << status;

        eng::setLogQuiet(true);
        eng::UserDefaults store(path);
        eng::setLogQuiet(false);
        ASSERT_TRUE(store.movedAsidePath().empty()) << "round " << round << ": file was damaged";
        auto genText = store.get("gen");
        ASSERT_TRUE(genText.has_value()) << "round " << round;
        uint32_t gen = static_cast<uint32_t>(std::stoul(*genText));
        EXPECT_GE(gen, reported) << "a reported flush was lost in round " << round;
        if (gen > reported) ++laterThanReported;
        for (int k = 0; k < kKeys; ++k) {
            auto v = store.get("key+/=" + std::to_string(k));
            if (k == 0 && gen % 2) {
                EXPECT_FALSE(v.has_value()) << "round " << round;
                continue;
            }
            ASSERT_TRUE(v.has_value()) << "round " << round << " key " << k;
            EXPECT_EQ(*v, valueFor(gen, k)) << "round " << round << " key " << k;
        }
        // Each new writer starts from the file the previous one left and keeps counting from 1,
        // so clear it to keep rounds independent.
        std::filesystem::remove(path);
        lastSeen = gen;
    }
    EXPECT_GT(lastSeen, 0u);
    // Not an assertion on timing: just shows in the output how often the kill caught a later flush.
    std::printf("kills that found a flush newer than the last report: %d of 60\n", laterThanReported);
}

}  // namespace
