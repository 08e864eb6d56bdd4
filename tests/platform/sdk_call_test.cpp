/*
 * Checks how SDKCall turns game events into host calls, with a recording host in place of a real
 * one. A table pairs each operation with the method, signature, arguments and log line it should
 * produce, and several tests walk that table. The fixture installs its own host and log sink in
 * process-wide state, so both have to be removed before the fixture is destroyed.
 */
#include "platform/sdk_call.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/platform/recording_host.h"

namespace {

using platform::HostArg;
using platform::HostArgs;

constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kEvent = "(Ljava/lang/String;Ljava/lang/String;Z)V";

class SDKCallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
        SDKCall::setHost(&host);
    }
    void TearDown() override {
        SDKCall::setHost(nullptr);
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }

    ih_test::RecordingHost host;
    std::vector<std::string> lines;
};

// One row of expectations: run performs the SDKCall operation, and the other fields say what the
// host should receive from it.
struct Operation {
    const char* what;
    std::function<void()> run;
    const char* method;
    const char* signature;
    HostArgs args;
    const char* missingLog;  // null: nothing is logged when the host lacks the method
};

// Built anew on each call. The logged text is not always the method name plus "error": startLevel
// logs "startlevel error". Winning and losing share LevelOver but reach different host methods.
std::vector<Operation> everyOperation() {
    return {
        {"quit prompt", [] { SDKCall::openQuitAlert(); }, "openQuitAlert", "()V", {}, nullptr},
        {"screen shown",
         [] { SDKCall::SceneEnter("UIHomeScene"); },
         "startPage",
         kText,
         {HostArg::String("UIHomeScene")},
         "startPage error"},
        {"screen removed",
         [] { SDKCall::SceneExit("UIMapScene"); },
         "endPage",
         kText,
         {HostArg::String("UIMapScene")},
         "endPage error"},
        {"counted event",
         [] { SDKCall::CountStatistics("bossenter3"); },
         "countEvent",
         kText,
         {HostArg::String("bossenter3")},
         "countEvent error"},
        {"numeric event",
         [] { SDKCall::CalcStatistics("scene_2_coins_earned", 345); },
         "commitEvent",
         kEvent,
         {HostArg::String("scene_2_coins_earned"), HostArg::String("345"), HostArg::Bool(true)},
         "commitEvent error"},
        {"text event",
         [] { SDKCall::CalcStatisticsStr("tank_dead_attack_type_1", "Plane"); },
         "commitEvent",
         kEvent,
         {HostArg::String("tank_dead_attack_type_1"), HostArg::String("Plane"), HostArg::Bool(false)},
         "commitEvent error"},
        {"level start",
         [] { SDKCall::LevelStart(7); },
         "startLevel",
         "(I)V",
         {HostArg::Int(7)},
         "startlevel error"},
        {"level won",
         [] { SDKCall::LevelOver(4, true); },
         "finishLevel",
         "(I)V",
         {HostArg::Int(4)},
         "finishLevel error"},
        {"level lost",
         [] { SDKCall::LevelOver(5, false); },
         "failLevel",
         "(I)V",
         {HostArg::Int(5)},
         "failLevel error"},
        {"score", [] { SDKCall::submitScore(98765); }, "submitScore", "(I)V", {HostArg::Int(98765)}, nullptr},
    };
}

TEST_F(SDKCallTest, EveryOperationCallsItsHostMethodOnceWithItsSignatureAndArguments) {
    for (const Operation& op : everyOperation()) {
        host.calls.clear();
        op.run();
        // Stops the test when nothing was recorded, as the lines below index the first call.
        ASSERT_EQ(host.calls.size(), 1u) << op.what;
        EXPECT_EQ(host.calls[0].method, op.method) << op.what;
        EXPECT_EQ(host.calls[0].signature, op.signature) << op.what;
        EXPECT_EQ(host.calls[0].args, op.args) << op.what;
        // Also ties the signature to the arguments by the host's own rule, so a table row and
        // SDKCall cannot agree on a pair that does not fit.
        EXPECT_TRUE(platform::signatureFits(op.signature, host.calls[0].args)) << op.what;
    }
    EXPECT_TRUE(lines.empty()) << "a host that has every method logs nothing";
}

TEST_F(SDKCallTest, MissingMethodLogsItsOwnLineExceptForQuitPromptAndScore) {
    for (const Operation& op : everyOperation()) {
        // Replaces the whole set, so the host lacks just this one method. The recorder still notes
        // the call but returns false, and that result is what triggers the log line.
        host.missing = {op.method};
        lines.clear();
        op.run();
        if (op.missingLog) {
            EXPECT_EQ(lines, std::vector<std::string>{op.missingLog}) << op.what;
        } else {
            EXPECT_TRUE(lines.empty()) << op.what;
        }
    }
}

// The value is sent as text, with true marking it as a number. INT_MIN is included because its
// magnitude does not fit an int, which breaks conversions that negate first: it must arrive as
// "-2147483648".
TEST_F(SDKCallTest, NumericEventValueIsTheDecimalTextOfTheInt) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {-15, "-15"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& [value, text] : cases) {
        host.calls.clear();
        SDKCall::CalcStatistics("scene_1_coins_earned", value);
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0].args[1], HostArg::String(text)) << value;
        EXPECT_EQ(host.calls[0].args[2], HostArg::Bool(true));
    }
}

// A null pointer cannot become a std::string, so each null text has to be replaced on the way. In
// CalcStatisticsStr both the name and the value are covered.
TEST_F(SDKCallTest, NullTextsReachTheHostAsEmptyTexts) {
    SDKCall::SceneEnter(nullptr);
    SDKCall::CalcStatisticsStr(nullptr, nullptr);
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].args, HostArgs{HostArg::String("")});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(host.calls[1].args, (HostArgs{HostArg::String(""), HostArg::String(""), HostArg::Bool(false)}));
}

// The fixture's recorder still exists but is no longer installed, so its empty call list shows
// that no operation kept an old pointer. Unlike a missing method, a missing host logs nothing.
TEST_F(SDKCallTest, WithoutHostEveryOperationDoesNothing) {
    SDKCall::setHost(nullptr);
    EXPECT_EQ(SDKCall::host(), nullptr);
    for (const Operation& op : everyOperation()) op.run();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(lines.empty());
}

}  // namespace
