#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "autoplay/game_run.h"
#include "autoplay/loadout.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/storage/user_defaults.h"
#include "tests/autoplay/autoplay_world.h"

namespace {

// Resident memory of this process in kB, from the kernel's own count.
long residentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string key; in >> key;) {
        if (key == "VmRSS:") {
            long kb = 0;
            in >> kb;
            return kb;
        }
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

using SoakScenario = ih_test::AutoplayWorld;

// Autoplay games back to back in one process, stages 1 to 16 and the endless mode in turn, for
// IRONHAIL_SOAK_MINUTES of wall time (scripts/soak runs it; disabled in the normal suites). The memory
// after the first round is the baseline: later rounds must not keep growing past it.
TEST_F(SoakScenario, DISABLED_GamesBackToBack) {
    const char* env = std::getenv("IRONHAIL_SOAK_MINUTES");
    double minutes = env ? std::atof(env) : 1;
    ASSERT_TRUE(autoplay::applyMaxLoadout());
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::ratio<60>>(minutes);
    long startKb = residentKb(), roundKb = -1;
    size_t roundPages = 0;
    uint64_t ticks = 0;
    int games = 0, won = 0, rounds = 0;
    while (std::chrono::steady_clock::now() < until) {
        for (int slot = 1; slot <= 17 && std::chrono::steady_clock::now() < until; ++slot) {
            autoplay::RunConfig c;
            c.stage = slot <= 16 ? slot : 1;
            c.unlimited = slot == 17;
            c.seed = uint64_t(1000 + games);
            c.autoplay = true;
            c.maxTicks = c.unlimited ? 6000 : 40000;
            autoplay::GameRun run(c);
            ASSERT_TRUE(run.start()) << run.failure();
            EXPECT_TRUE(run.run()) << run.failure();
            ticks += run.ticks();
            won += run.won() ? 1 : 0;
            ++games;
            endGame();
            ASSERT_TRUE(autoplay::applyMaxLoadout());
        }
        if (++rounds == 1) {
            roundKb = residentKb();
            roundPages = eng::TextureCache::shared().pageCount();
        }
    }
    long endKb = residentKb();
    const size_t endPages = eng::TextureCache::shared().pageCount();
    std::printf(
        "soak: games=%d won=%d rounds=%d ticks=%llu rss_start_kb=%ld rss_after_round1_kb=%ld "
        "rss_end_kb=%ld texture_pages_after_round1=%zu texture_pages_end=%zu save_failures=%d\n",
        games, won, rounds, static_cast<unsigned long long>(ticks), startKb, roundKb, endKb, roundPages,
        endPages, eng::UserDefaults::saveFailures());
    EXPECT_GT(games, 0);
    // Every scene's images are loaded in the first round; later rounds reuse their room.
    if (rounds > 1) {
        EXPECT_LE(endPages, roundPages);
    }
    EXPECT_EQ(eng::UserDefaults::saveFailures(), 0);
}

}  // namespace
