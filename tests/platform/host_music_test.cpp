/*
 * Checks the music on and off commands by their effect on the shared voice object, the silent
 * audio record and the stored mute state. On the main thread a command acts at once; from another
 * thread it waits until the main thread runs the pending commands. The mute state is 0 before any
 * command, 2 after off and 1 after on. All of this state is process-wide, so the fixture resets it
 * on both sides of each test.
 */
#include "platform/host_music.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "data/player_info_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "game/audio/voice_con.h"
#include "platform/desktop_host.h"
#include "platform/sdk_call.h"

namespace {

// The music switch over the silent audio backend, the game's music already playing.
class HostMusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot_ = eng::FileUtils::shared().assetRoot();
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
        eng::setLogQuiet(true);
        voice = VoiceCon::shared();
        audio().start(eng::AudioMode::Silent);
        // These flags are shared, so values left by another suite are cleared before the track
        // starts.
        voice->isBackMute = voice->isEffectMute = voice->musicStarted = false;
        voice->playMusic("music/scene_war.mp3");
        PlayerInfoData::m_MuteState = 0;
        // Names this thread as the main one. It has to come before the next call, since pending
        // commands are not run from other threads.
        platform::SetHostMainThread();
        platform::RunPendingHostCommands();  // nothing left over from another test
    }
    void TearDown() override {
        // Runs first because a test may end with a command still queued. Running it changes the
        // mute state, which the next lines then reset.
        platform::RunPendingHostCommands();
        PlayerInfoData::m_MuteState = 0;
        voice->isBackMute = voice->isEffectMute = voice->musicStarted = false;
        audio().shutdown();
        eng::setLogQuiet(false);
        eng::FileUtils::shared().setAssetRoot(savedRoot_);
    }
    static eng::AudioEngine& audio() { return eng::AudioEngine::shared(); }
    static const eng::AudioRecord& rec() { return *audio().silentRecord(); }
    // Joining before returning means the command has been handed over when the test goes on, so
    // successive calls have a fixed order.
    static void fromOtherThread(void (*command)()) {
        std::thread t(command);
        t.join();
    }

    VoiceCon* voice = nullptr;
    std::string savedRoot_;
};

TEST_F(HostMusicTest, OffMutesAndPausesTheTrackAndOnResumesIt) {
    platform::HostMusicOff();
    EXPECT_TRUE(voice->getIsBackMute());
    EXPECT_TRUE(rec().musicPaused);
    EXPECT_EQ(PlayerInfoData::m_MuteState, 2);

    platform::HostMusicOn();
    EXPECT_FALSE(voice->getIsBackMute());
    EXPECT_FALSE(rec().musicPaused);
    EXPECT_TRUE(rec().musicPlaying);
    EXPECT_EQ(rec().currentMusic, "music/scene_war.mp3");
    // The one start is the playMusic call in SetUp; starting the track again would make it 2.
    EXPECT_EQ(rec().musicStarts, 1) << "resumed, not restarted";
    EXPECT_EQ(PlayerInfoData::m_MuteState, 1);
}

TEST_F(HostMusicTest, SetBackgroundMusicIsWhatTheCommandsRun) {
    SDKCall::setBackgroundMusic(false);
    EXPECT_TRUE(voice->getIsBackMute());
    EXPECT_EQ(PlayerInfoData::m_MuteState, 2);
    SDKCall::setBackgroundMusic(true);
    EXPECT_FALSE(voice->getIsBackMute());
    EXPECT_EQ(PlayerInfoData::m_MuteState, 1);
}

TEST_F(HostMusicTest, CommandFromAnotherThreadWaitsForTheMainThread) {
    fromOtherThread(&platform::HostMusicOff);
    EXPECT_TRUE(platform::HasPendingHostCommand());
    EXPECT_FALSE(voice->getIsBackMute()) << "the audio facade is touched on the main thread only";
    // Still the value from SetUp: the stored state waits along with the audio.
    EXPECT_EQ(PlayerInfoData::m_MuteState, 0);

    platform::RunPendingHostCommands();
    EXPECT_FALSE(platform::HasPendingHostCommand());
    EXPECT_TRUE(voice->getIsBackMute());
    EXPECT_EQ(PlayerInfoData::m_MuteState, 2);
}

// Off, on, off must end muted with state 2, and a second run with nothing pending leaves that as
// it is.
TEST_F(HostMusicTest, LastCommandFromAnotherThreadWins) {
    fromOtherThread(&platform::HostMusicOff);
    fromOtherThread(&platform::HostMusicOn);
    fromOtherThread(&platform::HostMusicOff);
    platform::RunPendingHostCommands();
    EXPECT_TRUE(voice->getIsBackMute());
    EXPECT_EQ(PlayerInfoData::m_MuteState, 2);
    platform::RunPendingHostCommands();  // nothing runs twice
    EXPECT_TRUE(voice->getIsBackMute());
}

// Running pending commands from a thread other than the main one must neither execute nor discard
// them; the queued off is left for TearDown.
TEST_F(HostMusicTest, PendingCommandIsNotRunFromAnotherThread) {
    fromOtherThread(&platform::HostMusicOff);
    std::thread t([] { platform::RunPendingHostCommands(); });
    t.join();
    EXPECT_TRUE(platform::HasPendingHostCommand());
    EXPECT_FALSE(voice->getIsBackMute());
}

// Each toggle goes by the current state: unmuted to muted gives 2, then back gives 1, not the
// initial 0.
TEST_F(HostMusicTest, DesktopMusicKeyTogglesThroughTheHostCommands) {
    platform::DesktopHost::toggleMusic();
    EXPECT_TRUE(voice->getIsBackMute());
    EXPECT_EQ(PlayerInfoData::m_MuteState, 2);
    platform::DesktopHost::toggleMusic();
    EXPECT_FALSE(voice->getIsBackMute());
    EXPECT_EQ(PlayerInfoData::m_MuteState, 1);
    EXPECT_TRUE(rec().musicPlaying);
}

}  // namespace
