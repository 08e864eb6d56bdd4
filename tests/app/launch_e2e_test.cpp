#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/desktop/run_executable.h"

namespace {

// A player's launch in a window (SDL's dummy video driver): the home screen's pictures come from the
// workers, its first frame is shown before the sheets of the screens further on are loaded, and
// those are there before the first tick; nothing is drawn missing.
TEST(E2ELaunch, TheFirstFrameComesBeforeTheLaterSheetsAndTheyBeforeTheFirstTick) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    auto o = ih_test::runIronhail("--frames 40 --mute --verbose --save-dir " + dir.path(), dir,
                                  "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(o.code, 0) << o.err;
    const size_t first = o.err.find("Launch: first frame after ");
    const size_t later = o.err.find("Launch: what waited for the first frame");
    const size_t tick = o.err.find("Coins: ");  // the app's first tick says the balance
    ASSERT_NE(first, std::string::npos) << o.err;
    ASSERT_NE(later, std::string::npos) << o.err;
    ASSERT_NE(tick, std::string::npos) << o.err;
    EXPECT_LT(first, later);
    EXPECT_LT(later, tick);
    // "ahead 123.4 (13)": every launch picture was decoded on a worker (or taken from one).
    const size_t ahead = o.err.find("ahead ", first);
    ASSERT_NE(ahead, std::string::npos);
    const size_t open = o.err.find('(', ahead);
    EXPECT_GT(std::atoi(o.err.c_str() + open + 1), 0) << o.err.substr(first, 300);
    EXPECT_EQ(o.err.find("Missing sprite frame"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("Cannot load image"), std::string::npos) << o.err;
}

}  // namespace
