#include <gtest/gtest.h>

#include <string>

#include "autoplay/recording.h"
#include "tests/desktop/run_executable.h"

namespace {

constexpr const char* kDummyDrivers = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// The window loop calls the scripted run's tick hook long after main() set it up; under the
// sanitizers a hook that outlived its state fails the run on the first tick.
TEST(E2EWindowedRun, AutoplayAndRecordRunThroughTheWindowLoop) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string record = dir.file("run.replay");
    auto o = ih_test::runIronhail(
        "--autoplay --stage 1 --seed 5 --frames 240 --mute --save-dir " + dir.path() + " --record " + record,
        dir, kDummyDrivers);
    ASSERT_EQ(o.code, 0) << o.err;
    std::string why;
    auto r = autoplay::Recording::load(record, &why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->seed, 5u);
    EXPECT_EQ(r->stage, 1);
    EXPECT_GT(r->ticks, 100u);
}

}  // namespace
