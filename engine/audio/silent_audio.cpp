#include "engine/audio/silent_audio.h"

namespace eng {

bool SilentAudioBackend::loadMusic(const std::string& name, const std::string&) {
    record_.loadedMusic.insert(name);
    return true;
}

bool SilentAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    loadMusic(name, path);
    record_.currentMusic = name;
    record_.musicPlaying = true;
    record_.musicPaused = false;
    record_.musicLooping = loop;
    ++record_.musicStarts;
    return true;
}

void SilentAudioBackend::stopMusic() {
    record_.musicPlaying = false;
    record_.musicPaused = false;
}

void SilentAudioBackend::pauseMusic() {
    record_.musicPaused = true;
}
void SilentAudioBackend::resumeMusic() {
    record_.musicPaused = false;
}

bool SilentAudioBackend::loadEffect(const std::string& name, const std::string&) {
    record_.loadedEffects.insert(name);
    return true;
}

bool SilentAudioBackend::playEffect(const std::string& name, const std::string& path) {
    loadEffect(name, path);
    ++record_.effectPlays[name];
    return true;
}

void SilentAudioBackend::stopAllEffects() {
    ++record_.stopAllEffectsCalls;
    record_.effectsPaused = false;
}

}  // namespace eng
