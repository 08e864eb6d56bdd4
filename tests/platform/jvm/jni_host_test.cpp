/*
 * Runs the JNI host against real Java test classes in the process's VM, in both directions.
 * Outgoing calls start in SDKCall or host.callStatic and are checked through what the Java class
 * recorded or counted, and through the captured log lines. Incoming calls start in Java methods
 * that invoke the natives bound by attach, and are checked on the music and mute state. The log,
 * audio engine, asset root and voice object are shared by the process, so the fixture sets them up
 * for each test and undoes that afterwards.
 */
#include "platform/jni/jni_host.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "data/player_info_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "game/audio/voice_con.h"
#include "platform/host_music.h"
#include "platform/sdk_call.h"
#include "tests/platform/jvm/java_vm.h"

namespace {

constexpr const char* kRecording = "RecordingActivity";
constexpr const char* kPartial = "PartialActivity";

// The JNI host on one of the test activity classes, installed for SDKCall, with the game's music playing.
class JniHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env = ih_test::jvmEnv();
        ASSERT_NE(env, nullptr);
        eng::setLogQuiet(true);
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture goes away.
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
        savedRoot_ = eng::FileUtils::shared().assetRoot();
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
        eng::AudioEngine::shared().start(eng::AudioMode::Silent);
        voice = VoiceCon::shared();
        // The voice object outlives a single test, so flags left by an earlier one are reset
        // before the music starts.
        voice->isBackMute = voice->musicStarted = false;
        voice->playMusic("music/scene_war.mp3");
        PlayerInfoData::m_MuteState = 0;
        // Throws away what the VM printed earlier, so the warning check in TearDown is not failed
        // by another test's output.
        ih_test::takeJvmOutput();
    }
    // SDKCall lets go of the host before it detaches. Commands still queued are then run while the
    // audio engine is up, so that none leaks into the next test, and the mute state is reset only
    // after them because they can change it.
    void TearDown() override {
        SDKCall::setHost(nullptr);
        host.detach();
        platform::RunPendingHostCommands();
        PlayerInfoData::m_MuteState = 0;
        voice->isBackMute = voice->musicStarted = false;
        eng::AudioEngine::shared().shutdown();
        eng::FileUtils::shared().setAssetRoot(savedRoot_);
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck()) << "no Java exception may be left pending";
        }
        // -Xcheck:jni reports misuse (unchecked exceptions, leaked local references) as warnings.
        EXPECT_EQ(ih_test::takeJvmOutput().find("WARNING"), std::string::npos);
    }
    // Clearing the lines last drops anything logged while attaching, so tests compare only what
    // their own calls log. A failed ASSERT here returns from install alone; the test body carries
    // on.
    void install(const char* cls) {
        ASSERT_TRUE(host.attach(env, cls));
        SDKCall::setHost(&host);
        lines.clear();
    }
    // Splits at newlines and keeps empty pieces: "a\nb" gives two entries and "a\n" gives "a" and
    // an empty one. An empty text gives an empty list rather than one empty entry.
    static std::vector<std::string> split(const std::string& s) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start <= s.size() && !s.empty()) {
            size_t end = s.find('\n', start);
            if (end == std::string::npos) end = s.size();
            out.push_back(s.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }
    // Asked through the calling thread's own environment.
    int threadsNamed(const char* name) {
        JNIEnv* e = nullptr;
        JavaVM* vm = ih_test::jvm();
        // GetEnv succeeds only on a thread attached to the VM. The result -1 therefore covers an
        // unattached thread as well as a failed lookup or call, and stays distinct from a true
        // count of 0.
        if (vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return -1;
        jclass c = e->FindClass(kRecording);
        jmethodID id = c ? e->GetStaticMethodID(c, "threadsNamed", "(Ljava/lang/String;)I") : nullptr;
        int n = -1;
        if (id) {
            jstring s = e->NewStringUTF(name);
            n = e->CallStaticIntMethod(c, id, s);
            if (e->ExceptionCheck()) n = -1;
            e->DeleteLocalRef(s);
        }
        // Covers a failed class or method lookup as well as a throw from the call, so nothing
        // stays pending for the caller.
        e->ExceptionClear();
        if (c) e->DeleteLocalRef(c);
        return n;
    }
    // Tests also call this right after install and ignore the result, to discard calls recorded
    // before their own.
    std::vector<std::string> recorded() { return split(ih_test::callJavaText(kRecording, "takeCalls")); }

    JNIEnv* env = nullptr;
    platform::JniHost host;
    VoiceCon* voice = nullptr;
    std::vector<std::string> lines;
    std::string savedRoot_;
};

// Numbers for commitEvent travel as text and the last argument tells the two kinds apart: -250
// arrives with true, "Bomber" with false. The score is the largest Java int, so it shows that no
// range is lost.
TEST_F(JniHostTest, EveryOperationReachesTheActivityWithItsArguments) {
    install(kRecording);
    recorded();
    SDKCall::openQuitAlert();
    SDKCall::SceneEnter("UIHomeScene");
    SDKCall::SceneExit("UILotteryLayer");
    SDKCall::CountStatistics("numerical_hedan_used_3");
    SDKCall::CalcStatistics("scene_4_coins_earned", -250);
    SDKCall::CalcStatisticsStr("tank_dead_attack_type_6", "Bomber");
    SDKCall::LevelStart(11);
    SDKCall::LevelOver(11, true);
    SDKCall::LevelOver(12, false);
    SDKCall::submitScore(2147483647);
    const std::vector<std::string> want = {
        "openQuitAlert()",
        "startPage(UIHomeScene)",
        "endPage(UILotteryLayer)",
        "countEvent(numerical_hedan_used_3)",
        "commitEvent(scene_4_coins_earned,-250,true)",
        "commitEvent(tank_dead_attack_type_6,Bomber,false)",
        "startLevel(11)",
        "finishLevel(11)",
        "failLevel(12)",
        "submitScore(2147483647)",
    };
    EXPECT_EQ(recorded(), want);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(host.nativesBound(), 2);
}

// JNI finds a method by name and signature together, so startLevel with another signature counts
// as missing. Five of the eight calls log a line, in call order; the quit prompt and the score
// fail silently, and countEvent succeeds.
TEST_F(JniHostTest, MissingMethodsAreLoggedAndSkippedWithTheirExceptionCleared) {
    install(kPartial);
    // The Java counter lives on in the VM between tests, so only the difference is compared.
    int before = ih_test::callJavaInt(kPartial, "counted");
    EXPECT_EQ(host.nativesBound(), 1);
    SDKCall::openQuitAlert();                         // missing, silent
    SDKCall::SceneEnter("UIMapScene");                // missing
    SDKCall::CountStatistics("lottery_click_times");  // present
    SDKCall::CalcStatistics("scene_1_coins_earned", 5);
    SDKCall::LevelStart(1);        // present with another signature
    SDKCall::LevelOver(1, false);  // missing
    SDKCall::submitScore(10);      // missing, silent
    SDKCall::SceneExit("UIMapScene");
    const std::vector<std::string> want = {"startPage error", "commitEvent error", "startlevel error",
                                           "failLevel error", "endPage error"};
    EXPECT_EQ(lines, want);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(ih_test::callJavaInt(kPartial, "counted"), before + 1);
}

// Here the method exists but throws, which gives a different log line from a missing one. The
// following countEvent call shows that the exception did not stay pending and block later calls.
TEST_F(JniHostTest, MethodThatThrowsIsLoggedAndTheNextCallStillWorks) {
    install(kPartial);
    int before = ih_test::callJavaInt(kPartial, "counted");
    SDKCall::LevelOver(3, true);
    EXPECT_EQ(lines, std::vector<std::string>{"host: finishLevel threw"});
    EXPECT_FALSE(env->ExceptionCheck());
    SDKCall::CountStatistics("bossenter1");
    EXPECT_EQ(ih_test::callJavaInt(kPartial, "counted"), before + 1);
}

TEST_F(JniHostTest, NonAsciiBytesArriveReplaced) {
    install(kRecording);
    recorded();
    SDKCall::CalcStatisticsStr("tank_dead_attack_type_1", "Caf\xc3\xa9\xff");
    EXPECT_EQ(recorded(), std::vector<std::string>{"commitEvent(tank_dead_attack_type_1,Caf???,false)"});
}

// The signature (I)V wants exactly one int. A text in its place and an empty argument list are
// both refused with false before any Java code runs.
TEST_F(JniHostTest, ArgumentsThatDoNotFitTheSignatureNeverReachJava) {
    install(kRecording);
    recorded();
    EXPECT_FALSE(host.callStatic("startLevel", "(I)V", {platform::HostArg::String("1")}));
    EXPECT_FALSE(host.callStatic("startLevel", "(I)V", {}));
    EXPECT_EQ(ih_test::callJavaText(kRecording, "takeCalls"), "");
}

TEST_F(JniHostTest, CallFromAThreadTheVmHasNotSeenAttachesItUntilTheThreadEnds) {
    install(kRecording);
    recorded();
    bool ok = false;
    int attachedDuring = -1;
    // The count is taken inside the worker, right after the call, while the thread should still be
    // attached; had it been detached again, threadsNamed would give -1.
    std::thread t([&] {
        ok = host.callStatic("countEvent", "(Ljava/lang/String;)V",
                             {platform::HostArg::String("from_worker")});
        attachedDuring = threadsNamed(platform::JniHost::kThreadName);
    });
    // Joining makes the worker's results readable here and lets its end-of-thread detach finish
    // before the threads are counted again.
    t.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(recorded(), std::vector<std::string>{"countEvent(from_worker)"});
    EXPECT_EQ(attachedDuring, 1);
    EXPECT_EQ(threadsNamed(platform::JniHost::kThreadName), 0) << "detached when it ended";
}

// Calls attach directly because install asserts that it succeeds. After the failure the host must
// stay usable: callStatic returns false.
TEST_F(JniHostTest, UnknownActivityClassIsALogLineAndNoHost) {
    EXPECT_FALSE(host.attach(env, "NoSuchActivity"));
    EXPECT_FALSE(host.attached());
    EXPECT_EQ(lines, std::vector<std::string>{"host: no activity class NoSuchActivity"});
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(host.callStatic("countEvent", "(Ljava/lang/String;)V", {platform::HostArg::String("x")}));
}

// The Java method runs on the calling thread, so the native takes effect before callJava returns.
// The mute state goes from the fixture's 0 to 2 when the music is switched off and to 1 when it is
// switched on.
TEST_F(JniHostTest, MusicNativesFromTheMainThreadSwitchTheMusicAtOnce) {
    install(kRecording);
    ASSERT_TRUE(ih_test::callJava(kRecording, "pressMusicOff"));
    EXPECT_TRUE(voice->getIsBackMute());
    EXPECT_TRUE(eng::AudioEngine::shared().silentRecord()->musicPaused);
    EXPECT_EQ(PlayerInfoData::m_MuteState, 2);
    ASSERT_TRUE(ih_test::callJava(kRecording, "pressMusicOn"));
    EXPECT_FALSE(voice->getIsBackMute());
    EXPECT_FALSE(eng::AudioEngine::shared().silentRecord()->musicPaused);
    EXPECT_EQ(PlayerInfoData::m_MuteState, 1);
}

TEST_F(JniHostTest, MusicNativeFromAnActivityThreadRunsOnTheMainThreadLater) {
    install(kRecording);
    // The flag is the wanted music state, false for off. The native only queues a command on the
    // Java thread; the voice and mute state change when RunPendingHostCommands runs here.
    ASSERT_TRUE(ih_test::callJavaFlag(kRecording, "pressFromOtherThread", false));
    EXPECT_TRUE(platform::HasPendingHostCommand());
    EXPECT_FALSE(voice->getIsBackMute()) << "not on the Java thread";
    EXPECT_EQ(PlayerInfoData::m_MuteState, 0);
    platform::RunPendingHostCommands();
    EXPECT_TRUE(voice->getIsBackMute());
    EXPECT_EQ(PlayerInfoData::m_MuteState, 2);

    ASSERT_TRUE(ih_test::callJavaFlag(kRecording, "pressFromOtherThread", true));
    // Still muted by the first press, since the second one is only queued.
    EXPECT_TRUE(voice->getIsBackMute());
    platform::RunPendingHostCommands();
    EXPECT_FALSE(voice->getIsBackMute());
    EXPECT_EQ(PlayerInfoData::m_MuteState, 1);
}

// Java throws on calling a native that has no binding, and callJava turns that into false. The
// unchanged voice and mute state show that the old binding was not reached.
TEST_F(JniHostTest, NativesAreGoneAfterDetach) {
    install(kRecording);
    host.detach();
    EXPECT_FALSE(ih_test::callJava(kRecording, "pressMusicOff")) << "an unbound native throws";
    EXPECT_FALSE(voice->getIsBackMute());
    EXPECT_EQ(PlayerInfoData::m_MuteState, 0);
}

// The game thread never returns to Java, so references made by one call must not outlive it.
TEST_F(JniHostTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // Two hundred calls go far past the 16 local references JNI guarantees a native frame, so
    // leaked ones would make -Xcheck:jni print about them.
    install(kRecording);
    for (int i = 0; i < 200; ++i) SDKCall::CalcStatisticsStr("tank_dead_attack_type_1", "Plane");
    EXPECT_EQ(recorded().size(), 200u);
    EXPECT_EQ(ih_test::takeJvmOutput().find("local refs"), std::string::npos);
}

}  // namespace
