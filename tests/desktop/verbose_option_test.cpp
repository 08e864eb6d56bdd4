#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/storage/temp_dir.h"

namespace {

// The stderr of a short headless game of the executable, with extra options.
std::string stderrOf(const std::string& options, const ih_test::TempDir& dir) {
    std::string err = dir.file("stderr.txt");
    std::string cmd = std::string(IRONHAIL_BINARY_DIR) + "/ironhail --assets " + IRONHAIL_TEST_ASSETS +
                      " --save-dir " + dir.path() + " --headless --stage 4 --frames 120 --seed 3 " + options +
                      " >/dev/null 2>" + err;
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(err);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Reading a saved profile notes every value that verified: a debug line, printed only with --verbose.
// Info lines show either way.
TEST(E2EVerboseOption, DebugLinesShowOnlyWithVerbose) {
    ih_test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::string first = stderrOf("", dir);  // a new profile: nothing to verify yet
    EXPECT_GT(count(first, "GetData can not find data!"), 0) << first;
    std::string quiet = stderrOf("", dir);
    std::string verbose = stderrOf("--verbose", dir);
    EXPECT_EQ(count(quiet, "Data verify right!"), 0) << quiet;
    EXPECT_GT(count(verbose, "Data verify right! Name = "), 5) << verbose;
    EXPECT_EQ(count(quiet, "host: startLevel(3)"), 1) << quiet;
    EXPECT_EQ(count(verbose, "host: startLevel(3)"), 1) << verbose;
}

}  // namespace
