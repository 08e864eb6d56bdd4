/*
 * Checks that the music and effect switches show the stored settings, act on the audio at once and
 * keep their state over a restart. The fixture reaches the options through the home screen's
 * button and imitates a new process by dropping the scene, reopening the store and loading the
 * profile again. After such a restart the mutes come back only when the home screen is shown, so
 * the tests call showHome() before they look at them.
 */
#include "screens/home/ui_home_option_layer.h"

#include "tests/screens/home/front_test_support.h"

namespace {

using ih_test::FrontWorld;

class UIHomeOptionLayerTest : public FrontWorld {
  protected:
    // Returns what the home screen holds after the tap, which is null if no layer opened.
    UIHomeOptionLayer* openOptions() {
        UIHomeScene* h = showHome();
        tap(h->settingButton.get());
        return h->optionLayer.get();
    }
    // A new run of the program: the store read from its file, the records loaded afresh, the audio
    // switches as a fresh process has them.
    void restart() {
        // The store is reopened before Load(), so the profile gets what was written to the file,
        // not values left in memory.
        eng::Director::get().reset();
        eng::UserDefaults::reopenShared();
        ASSERT_TRUE(profile()->Load());
        VoiceCon* voice = VoiceCon::shared();
        // With the flags cleared here, a mute seen after the restart can only come from the stored
        // settings.
        voice->isBackMute = voice->isEffectMute = voice->musicStarted = false;
        eng::AudioEngine::shared().start(eng::AudioMode::Silent);
    }
};

TEST_F(UIHomeOptionLayerTest, SwitchesShowTheStoredSettings) {
    profile()->m_MusicOn = false;
    profile()->SaveMusicState();
    UIHomeOptionLayer* o = openOptions();
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->musicSwitch->isOpen);
    EXPECT_TRUE(o->effectSwitch->isOpen);
}

TEST_F(UIHomeOptionLayerTest, MusicOffMutesAtOnceAndIsRememberedAfterARestart) {
    UIHomeOptionLayer* o = openOptions();
    ASSERT_TRUE(sounds().musicPlaying);
    ASSERT_FALSE(sounds().musicPaused);
    tap(o->musicSwitch.get());
    EXPECT_FALSE(o->musicSwitch->isOpen);
    EXPECT_TRUE(sounds().musicPaused) << "the music stops at the tap";
    EXPECT_TRUE(VoiceCon::shared()->getIsBackMute());
    EXPECT_FALSE(stored()->m_MusicOn);

    restart();
    EXPECT_FALSE(profile()->m_MusicOn);
    showHome();
    EXPECT_TRUE(VoiceCon::shared()->getIsBackMute());
    // Holds if no tune plays at all or if one is loaded but paused.
    EXPECT_FALSE(sounds().musicPlaying && !sounds().musicPaused) << "the home tune stays silent";

    // And back on: the tune plays again, and that too survives.
    tap(home()->settingButton.get());
    UIHomeOptionLayer* again = home()->optionLayer.get();
    EXPECT_FALSE(again->musicSwitch->isOpen);
    tap(again->musicSwitch.get());
    EXPECT_FALSE(VoiceCon::shared()->getIsBackMute());
    EXPECT_TRUE(sounds().musicPlaying && !sounds().musicPaused);
    restart();
    EXPECT_TRUE(profile()->m_MusicOn);
}

TEST_F(UIHomeOptionLayerTest, EffectsOffSilenceTheClicksAndAreRememberedAfterARestart) {
    UIHomeOptionLayer* o = openOptions();
    tap(o->effectSwitch.get());
    EXPECT_TRUE(VoiceCon::shared()->getIsEffectMute());
    EXPECT_FALSE(stored()->m_EffectOn);
    // Counted after the switch was tapped, so the comparison below covers the close button's click
    // alone.
    int clicks = sounds().effectPlayCount("wav/click.mp3");
    tap(o->background->getChildByTag(UIHomeOptionLayer::kCloseTag));
    EXPECT_EQ(home()->optionLayer.get(), nullptr);
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), clicks);

    restart();
    EXPECT_FALSE(profile()->m_EffectOn);
    showHome();
    EXPECT_TRUE(VoiceCon::shared()->getIsEffectMute());
    EXPECT_FALSE(VoiceCon::shared()->getIsBackMute()) << "the music switch is its own";
}

}  // namespace
