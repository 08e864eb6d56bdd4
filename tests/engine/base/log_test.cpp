/*
 * Checks which log lines reach stderr and which reach the sink as the threshold and the quiet flag
 * change. Those settings outlive a single case, so the fixture sets them before each one and puts
 * them back afterwards. The cases log at the four levels, compare the captured stderr text
 * exactly, newlines included, and read the sink's copy from a vector.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::LogLevel;

// Captures stderr and the sink around each case, and puts the log back as the game starts it.
class LogLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogThreshold(LogLevel::Info);
        eng::setLogQuiet(false);
        eng::setLogSink([this](const std::string& l) { sunk.push_back(l); });
    }
    void TearDown() override {
        // The sink's lambda holds a pointer to this fixture, which is destroyed after the case, so
        // it must go before anything else logs.
        eng::setLogSink(nullptr);
        eng::setLogThreshold(LogLevel::Info);
        eng::setLogQuiet(false);
    }
    // What the four calls write to stderr, one line each.
    std::string writeOneOfEach() {
        // GoogleTest allows one stderr capture at a time; GetCapturedStderr ends it, so a case can
        // call this repeatedly.
        testing::internal::CaptureStderr();
        eng::logError("E %d", 1);
        eng::logWarning("W %d", 2);
        eng::log("I %d", 3);
        eng::logDebug("D %d", 4);
        return testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> sunk;
};

TEST_F(LogLevels, ByDefaultDebugLinesAreHiddenAndTheRestShownWithTheirText) {
    EXPECT_EQ(eng::logThreshold(), LogLevel::Info);
    EXPECT_EQ(writeOneOfEach(), "E 1\nW 2\nI 3\n");
}

TEST_F(LogLevels, VerboseShowsTheDebugLinesToo) {
    eng::setLogThreshold(LogLevel::Debug);
    EXPECT_EQ(writeOneOfEach(), "E 1\nW 2\nI 3\nD 4\n");
}

TEST_F(LogLevels, AThresholdShowsItsLevelAndEveryMoreSevereOne) {
    struct Case {
        LogLevel threshold;
        const char* shown;
    };
    const Case cases[] = {
        {LogLevel::Error, "E 1\n"},
        {LogLevel::Warning, "E 1\nW 2\n"},
        {LogLevel::Info, "E 1\nW 2\nI 3\n"},
        {LogLevel::Debug, "E 1\nW 2\nI 3\nD 4\n"},
    };
    for (const Case& c : cases) {
        eng::setLogThreshold(c.threshold);
        EXPECT_EQ(writeOneOfEach(), c.shown) << int(c.threshold);
        const LogLevel levels[] = {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug};
        // Relies on the numeric order of the levels, most severe lowest: at Warning, Error and
        // Warning pass while Info and Debug do not.
        for (LogLevel l : levels) EXPECT_EQ(eng::logShows(l), int(l) <= int(c.threshold)) << int(c.threshold);
    }
}

TEST_F(LogLevels, TheSinkSeesEveryLineWhetherShownOrNot) {
    const std::vector<std::string> all = {"E 1", "W 2", "I 3", "D 4"};
    writeOneOfEach();
    EXPECT_EQ(sunk, all);
    // Emptied so that the second comparison sees just the four lines logged under Error and quiet.
    sunk.clear();
    eng::setLogThreshold(LogLevel::Error);
    eng::setLogQuiet(true);
    EXPECT_EQ(writeOneOfEach(), "");
    EXPECT_EQ(sunk, all);
}

TEST_F(LogLevels, LogAtWritesAtTheLevelItIsGiven) {
    testing::internal::CaptureStderr();
    eng::logAt(LogLevel::Debug, "hidden %s", "line");
    eng::logAt(LogLevel::Warning, "shown %s", "line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown line\n");
    EXPECT_EQ(sunk, (std::vector<std::string>{"hidden line", "shown line"}));
}

}  // namespace
