/*
 * Drives the desktop host through the SDKCall functions and checks what comes out: JSON lines
 * appended to analytics.log, debug lines sent to the log sink, and quit requests. The fixture
 * points the process-wide writable path at a temporary folder and keeps the log lines and the quit
 * count in memory. It installs the host last and removes it first, so SDKCall reaches the host
 * only while those captures are in place. One test skips SDKCall and hands the host raw method
 * names and signatures.
 */
#include "platform/desktop_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "platform/sdk_call.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

using platform::HostArg;

// The desktop host installed for SDKCall, writing into a fresh folder.
class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        savedWritable_ = eng::FileUtils::shared().writablePath();
        eng::FileUtils::shared().setWritablePath(dir_.path());
        eng::setLogQuiet(true);
        // The sink still gets its lines while the log is quiet. It captures the fixture, so
        // TearDown has to remove it before the fixture is destroyed.
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
        host.setQuit([this] { ++quits; });
        SDKCall::setHost(&host);
    }
    void TearDown() override {
        // SDKCall was given a pointer to a member of this fixture, so it must be cleared before
        // that member goes away.
        SDKCall::setHost(nullptr);
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
        eng::FileUtils::shared().setWritablePath(savedWritable_);
    }
    // A file that does not exist reads as an empty list, which is how tests check that nothing was
    // recorded.
    std::vector<std::string> analytics() const {
        std::ifstream f(dir_.file("analytics.log"));
        std::vector<std::string> out;
        for (std::string line; std::getline(f, line);) out.push_back(line);
        return out;
    }
    // Binary mode keeps line endings as written, so a test can also check the final newline that
    // getline drops.
    std::string analyticsBytes() const {
        std::ifstream f(dir_.file("analytics.log"), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    ih_test::TempDir dir_;
    std::string savedWritable_;
    platform::DesktopHost host;
    std::vector<std::string> lines;
    int quits = 0;
};

TEST_F(DesktopHostTest, WritesTheAnalyticsFileInTheWritableDirectory) {
    EXPECT_EQ(platform::DesktopHost::analyticsPath(), dir_.path() + "/analytics.log");
}

// Numbers given to CalcStatistics travel as text with a true flag (120 becomes "120",true), while
// CalcStatisticsStr sends false. LevelOver picks failLevel or finishLevel by its second argument.
TEST_F(DesktopHostTest, AppendsOneLinePerAnalyticsCallInOrder) {
    SDKCall::SceneEnter("UIHomeScene");
    SDKCall::CountStatistics("lottery_click_times");
    SDKCall::CalcStatistics("scene_3_coins_earned", 120);
    SDKCall::CalcStatisticsStr("tank_dead_attack_type_2", "Tank");
    SDKCall::LevelStart(2);
    SDKCall::LevelOver(2, false);
    SDKCall::LevelOver(3, true);
    SDKCall::submitScore(4500);
    SDKCall::SceneExit("UIHomeScene");
    const std::vector<std::string> want = {
        R"({"call":"startPage","args":["UIHomeScene"]})",
        R"({"call":"countEvent","args":["lottery_click_times"]})",
        R"({"call":"commitEvent","args":["scene_3_coins_earned","120",true]})",
        R"({"call":"commitEvent","args":["tank_dead_attack_type_2","Tank",false]})",
        R"({"call":"startLevel","args":[2]})",
        R"({"call":"failLevel","args":[2]})",
        R"({"call":"finishLevel","args":[3]})",
        R"({"call":"submitScore","args":[4500]})",
        R"({"call":"endPage","args":["UIHomeScene"]})",
    };
    EXPECT_EQ(analytics(), want);
}

TEST_F(DesktopHostTest, KeepsLinesFromEarlierRuns) {
    {
        // The inner scope closes the stream, so the earlier line is on disk before the host
        // appends.
        std::ofstream f(dir_.file("analytics.log"));
        f << "earlier\n";
    }
    SDKCall::CountStatistics("bossenter1");
    EXPECT_EQ(analytics(),
              (std::vector<std::string>{"earlier", R"({"call":"countEvent","args":["bossenter1"]})"}));
}

TEST_F(DesktopHostTest, LogsEveryCallAsOneDebugLine) {
    SDKCall::CountStatistics("bossenter5");
    SDKCall::CalcStatistics("scene_1_coins_earned", -3);
    SDKCall::LevelStart(0);
    SDKCall::openQuitAlert();
    // Stops before the indexing below if lines are missing. It is a minimum because the quit
    // prompt, with no confirm hook set, logs one more line after its own.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"(host: countEvent("bossenter5"))");
    EXPECT_EQ(lines[1], R"(host: commitEvent("scene_1_coins_earned", "-3", true))");
    EXPECT_EQ(lines[2], "host: startLevel(0)");
    EXPECT_EQ(lines[3], "host: openQuitAlert()");
}

TEST_F(DesktopHostTest, EventTextsAreWrittenLiterallyAndStayOnOneLine) {
    // Format directives, quotes and line breaks come out as plain escaped text.
    SDKCall::CalcStatisticsStr("x%s%n%d", "a\"b\\c\nd\te\x01\xc3\xa9");
    const std::string want =
        R"({"call":"commitEvent","args":["x%s%n%d","a\"b\\c\u000ad\u0009e\u0001\u00c3\u00a9",false]})";
    EXPECT_EQ(analyticsBytes(), want + "\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], std::string("host: commitEvent(") +
                            R"("x%s%n%d", "a\"b\\c\u000ad\u0009e\u0001\u00c3\u00a9", false))");
}

TEST_F(DesktopHostTest, QuitPromptIsNoAnalyticsEvent) {
    SDKCall::openQuitAlert();
    EXPECT_TRUE(analytics().empty());
}

TEST_F(DesktopHostTest, QuitPromptAsksThroughTheHookAndQuitsOnlyOnYes) {
    std::vector<std::string> asked;
    bool answer = false;
    // The hook captures by reference, so changing answer between the two calls changes the reply
    // without installing it again.
    host.setConfirm([&](const char* question) {
        asked.push_back(question);
        return answer;
    });
    SDKCall::openQuitAlert();
    EXPECT_EQ(quits, 0);
    answer = true;
    SDKCall::openQuitAlert();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"Quit Ironhail?", "Quit Ironhail?"}));
}

// No confirm hook is set here, so there is nobody to ask, and the prompt must not count as a yes.
TEST_F(DesktopHostTest, QuitPromptWithoutWindowOnlyLogs) {
    SDKCall::openQuitAlert();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"host: openQuitAlert()", "host: no window to ask whether to quit"}));
}

TEST_F(DesktopHostTest, UnknownMethodOrSignatureIsMissing) {
    struct Case {
        const char* method;
        const char* signature;
        platform::HostArgs args;
    };
    // In order: an unknown name, a known name with another signature, a matching signature with an
    // argument of the wrong kind, and one with its argument absent.
    const Case cases[] = {
        {"shareScore", "(I)V", {HostArg::Int(1)}},
        {"startLevel", "(J)V", {HostArg::Int(1)}},
        {"startLevel", "(I)V", {HostArg::String("1")}},
        {"countEvent", "(Ljava/lang/String;)V", {}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(host.callStatic(c.method, c.signature, c.args)) << c.method << c.signature;
    }
    EXPECT_TRUE(analytics().empty());
}

TEST_F(DesktopHostTest, UnwritableFolderIsOneLogLineAndTheGameGoesOn) {
    // A directory where the file should be makes every append fail.
    std::filesystem::create_directory(dir_.file("analytics.log"));
    // Drops whatever was logged so far, so the count below covers this one call.
    lines.clear();
    SDKCall::CountStatistics("bossenter2");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"(host: countEvent("bossenter2"))");
    // Finding the prefix at position 0 is a starts-with test; the rest of the line is left open.
    // The call itself is logged first, then the failure.
    EXPECT_EQ(lines[1].rfind("host: cannot open ", 0), 0u) << lines[1];
}

}  // namespace
