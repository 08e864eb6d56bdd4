/*
 * Drives the shared VoiceCon against an audio engine started in silent mode and checks the outcome
 * in the engine's record of what it was asked to play. Each test calls VoiceCon, then reads both
 * its own flags and that record, so a request VoiceCon drops shows up as an unchanged count.
 * VoiceCon and the engine are singletons that outlive a test, so the fixture resets the flags and
 * restarts the engine around each one.
 */
#include "game/audio/voice_con.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace {

// The facade over the silent backend with the generated sounds as asset root.
class VoiceConTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot_ = eng::FileUtils::shared().assetRoot();
        eng::FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
        eng::setLogQuiet(true);
        voice = VoiceCon::shared();
        audio().start(eng::AudioMode::Silent);
        // Written straight to the fields because setIsBackMute(false) with no track started would
        // begin the title tune and leave musicStarts at 1 before the test body runs.
        voice->isBackMute = voice->isEffectMute = voice->musicStarted = false;
    }
    void TearDown() override {
        voice->isBackMute = voice->isEffectMute = voice->musicStarted = false;
        audio().shutdown();
        eng::setLogQuiet(false);
        eng::FileUtils::shared().setAssetRoot(savedRoot_);
    }
    static eng::AudioEngine& audio() { return eng::AudioEngine::shared(); }
    // Dereferences the record unchecked, so call it only between start() in SetUp and shutdown()
    // in TearDown.
    static const eng::AudioRecord& rec() { return *audio().silentRecord(); }

    VoiceCon* voice = nullptr;
    std::string savedRoot_;
};

TEST_F(VoiceConTest, PlaysMusicLoopingAndStopsIt) {
    voice->playMusic("music/scene_war.mp3");
    EXPECT_TRUE(voice->getMusicStarted());
    EXPECT_EQ(rec().currentMusic, "music/scene_war.mp3");
    EXPECT_TRUE(rec().musicPlaying);
    EXPECT_TRUE(rec().musicLooping);
    voice->playMusic("music/scene_city.mp3");
    EXPECT_EQ(rec().currentMusic, "music/scene_city.mp3");
    // The count covers the whole test: one start for the war track plus one for the city track
    // that replaced it, with no stopMusic() between them.
    EXPECT_EQ(rec().musicStarts, 2);
    voice->stopMusic();
    EXPECT_FALSE(voice->getMusicStarted());
    EXPECT_FALSE(rec().musicPlaying);
}

TEST_F(VoiceConTest, MusicAskedForWhileMutedIsDroppedAndUnmutingStartsTheTitleTune) {
    voice->setIsBackMute(true);
    voice->playMusic("music/scene_war.mp3");
    EXPECT_FALSE(voice->getMusicStarted());
    EXPECT_EQ(rec().musicStarts, 0);
    // The war track was dropped, not remembered, so unmuting finds no started music and takes the
    // title tune path.
    voice->setIsBackMute(false);
    EXPECT_TRUE(voice->getMusicStarted());
    EXPECT_EQ(rec().currentMusic, "music/start.mp3");
    EXPECT_EQ(rec().musicStarts, 1);
}

TEST_F(VoiceConTest, MutingPausesTheTrackAndUnmutingResumesIt) {
    voice->playMusic("music/scene_senlin.mp3");
    voice->setIsBackMute(true);
    EXPECT_TRUE(voice->getIsBackMute());
    EXPECT_TRUE(rec().musicPaused);
    // Resuming while muted does nothing.
    voice->resumeMusic();
    EXPECT_TRUE(rec().musicPaused);
    voice->setIsBackMute(false);
    EXPECT_FALSE(rec().musicPaused);
    EXPECT_EQ(rec().currentMusic, "music/scene_senlin.mp3");
    // Still the single start from playMusic(): unmuting a started track resumes it, where a
    // restart would give 2.
    EXPECT_EQ(rec().musicStarts, 1);
}

TEST_F(VoiceConTest, PauseAndResumeFollowTheTrack) {
    voice->playMusic("music/boss2.mp3");
    voice->pauseMusic();
    EXPECT_TRUE(rec().musicPaused);
    voice->resumeMusic();
    EXPECT_FALSE(rec().musicPaused);
    EXPECT_TRUE(rec().musicPlaying);
}

TEST_F(VoiceConTest, EffectsWhileMutedAreDroppedNotQueued) {
    voice->playEffect("wav/ball1.mp3");
    EXPECT_EQ(rec().effectPlayCount("wav/ball1.mp3"), 1);
    voice->setIsEffectMute(true);
    EXPECT_TRUE(voice->getIsEffectMute());
    voice->playEffect("wav/ball1.mp3");
    voice->playEffect("wav/rocket.mp3");
    voice->setIsEffectMute(false);
    // The count stays at the 1 from before muting; a queued effect would make it 2 here and rocket
    // 1 below.
    EXPECT_EQ(rec().effectPlayCount("wav/ball1.mp3"), 1);
    EXPECT_EQ(rec().effectPlayCount("wav/rocket.mp3"), 0);
    voice->playEffect("wav/rocket.mp3");
    EXPECT_EQ(rec().effectPlayCount("wav/rocket.mp3"), 1);
    // Muting effects leaves the music alone.
    voice->setIsEffectMute(true);
    voice->playMusic("music/home.mp3");
    EXPECT_EQ(rec().currentMusic, "music/home.mp3");
}

TEST_F(VoiceConTest, StopAllEffectReachesTheAudioEngine) {
    voice->stopAllEffect();
    EXPECT_EQ(rec().stopAllEffectsCalls, 1);
}

}  // namespace
