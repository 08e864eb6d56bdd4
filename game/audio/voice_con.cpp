/*
 * Passes music and effect requests on to the audio engine unless their mute switch is on. One
 * instance, made on first use, holds the switches and remembers whether a track was started, which
 * decides what unmuting does.
 */
#include "game/audio/voice_con.h"

#include "engine/audio/audio_engine.h"

VoiceCon* VoiceCon::s_instance = nullptr;

VoiceCon* VoiceCon::shared() {
    if (!s_instance) {
        s_instance = new VoiceCon();  // lives for the whole process
        // Lets the platform side read and set the music mute through the MusicSwitch interface.
        platform::SetMusicSwitch(s_instance);
        eng::AudioEngine::shared().preloadMusic("music/scene_city.mp3");
    }
    return s_instance;
}

void VoiceCon::playMusic(const char* path) {
    if (isBackMute || !path) return;
    musicStarted = true;
    eng::AudioEngine::shared().playMusic(path, true);
}

void VoiceCon::stopMusic() {
    musicStarted = false;
    eng::AudioEngine::shared().stopMusic();
}

void VoiceCon::pauseMusic() {
    eng::AudioEngine::shared().pauseMusic();
}

void VoiceCon::resumeMusic() {
    if (isBackMute) return;
    eng::AudioEngine::shared().resumeMusic();
}

void VoiceCon::playEffect(const char* path) {
    if (isEffectMute || !path) return;
    eng::AudioEngine::shared().playEffect(path);
}

void VoiceCon::stopAllEffect() {
    eng::AudioEngine::shared().stopAllEffects();
}

void VoiceCon::setIsBackMute(bool mute) {
    // Set before the branches, because playMusic() returns at once while isBackMute is true.
    isBackMute = mute;
    if (mute) {
        eng::AudioEngine::shared().pauseMusic();
    } else if (musicStarted) {
        eng::AudioEngine::shared().resumeMusic();
    } else {
        playMusic("music/start.mp3");
    }
}
