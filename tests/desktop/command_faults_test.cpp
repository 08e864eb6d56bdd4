/*
 * Runs the real executable with broken surroundings and checks that it reports them: a save folder
 * that is a file, a full disk, unusable replays and a garbled density file. Most checks go through
 * runIronhail, which returns the exit code and both output streams; resultFields then splits the
 * result line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/desktop/run_executable.h"

namespace {

// Faults from outside end a headless run with a non-zero exit and a reason, never with a normal result.
TEST(E2ECommandFaults, ASaveFolderThatIsAFileFailsTheRunAndIsCounted) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::ofstream(dir.file("plain")) << "x";
    auto o = ih_test::runIronhail("--headless --stage 1 --frames 30 --save-dir " + dir.file("plain"), dir);
    EXPECT_EQ(o.code, 1) << o.err;
    auto fields = ih_test::resultFields(o.out);
    // This check must come first: operator[] would insert an empty string for a missing field, and
    // that also differs from "0".
    ASSERT_TRUE(fields.count("save_failures")) << o.out;
    EXPECT_NE(fields["save_failures"], "0");
    EXPECT_NE(o.err.find("failed"), std::string::npos) << o.err;

    // The same run with a usable folder shows that the save path alone caused the failure.
    auto good = ih_test::runIronhail("--headless --stage 1 --frames 30 --save-dir " + dir.file("saves"), dir);
    EXPECT_EQ(good.code, 0) << good.err;
    EXPECT_EQ(ih_test::resultFields(good.out)["save_failures"], "0") << good.out;
}

struct BadArgs {
    const char* name;
    std::string args;
    const char* reason;  // in stderr
};

TEST(E2ECommandFaults, UnwritableScreenshotsAndUnreadableReplaysFail) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    // /dev/full refuses every write for lack of space, and /dev/zero never ends, so the replay
    // reader has to stop at a size limit.
    const BadArgs cases[] = {
        {"screenshot to a full disk", "--headless --stage 1 --frames 3 --screenshot 2:/dev/full",
         "screenshot"},
        {"endless replay", "--replay /dev/zero", "larger than"},
        {"folder as replay", "--replay " + dir.path(), "is a folder"},
    };
    for (const BadArgs& c : cases) {
        auto o = ih_test::runIronhail(c.args + " --save-dir " + dir.file("saves"), dir);
        EXPECT_NE(o.code, 0) << c.name;
        // runIronhail gives -1 for a death by signal, which the non-zero check alone would accept.
        EXPECT_NE(o.code, -1) << c.name << " died of a signal";
        EXPECT_NE(o.err.find(c.reason), std::string::npos) << c.name << ": " << o.err;
    }
}

// A density file that says neither 1 nor 2 is named and counted, not quietly read as 1.
TEST(E2ECommandFaults, AGarbledDensityFileIsReported) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::ofstream(dir.file("density")) << "2x";
    // runIronhail always passes the shared test assets, so the command is built here to use the
    // folder with the bad density file.
    std::string cmd = std::string(IRONHAIL_BINARY_DIR) + "/ironhail --assets " + dir.path() +
                      " --headless --frames 2 --save-dir " + dir.file("saves") + " 2>" + dir.file("err.txt");
    ASSERT_NE(std::system(cmd.c_str()), -1);
    std::ifstream in(dir.file("err.txt"));
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(err.find("density file"), std::string::npos) << err.substr(0, 2000);
}

}  // namespace
