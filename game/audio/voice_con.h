#pragma once
#include "platform/host_music.h"

// The one door to music and sound effects, with a mute switch for each.
class VoiceCon : public platform::MusicSwitch {
  public:
    // Created on first use (all switches off); the city track is preloaded then.
    static VoiceCon* shared();

    void playMusic(const char* path);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void playEffect(const char* path);
    void stopAllEffect();

    bool getIsBackMute() const { return isBackMute; }
    // Muting pauses the track; unmuting resumes it, or starts the title tune when none was started.
    void setIsBackMute(bool mute);
    bool getIsEffectMute() const { return isEffectMute; }
    void setIsEffectMute(bool mute) { isEffectMute = mute; }
    bool getMusicStarted() const { return musicStarted; }

    bool backgroundMuted() const override { return isBackMute; }
    void setBackgroundMuted(bool muted) override { setIsBackMute(muted); }

    bool isBackMute = false;
    bool isEffectMute = false;
    bool musicStarted = false;

  private:
    VoiceCon() = default;
    static VoiceCon* s_instance;
};
