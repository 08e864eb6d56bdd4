/*
 * Stands in for a sound device by writing requests into an AudioRecord. Files are still checked: a
 * load passes through decodable, a play passes through the load, and a refusal adds nothing to the
 * record, so its counts cover accepted plays only.
 */
#include "engine/audio/silent_audio.h"

#include "engine/audio/sound_format.h"

namespace eng {

bool SilentAudioBackend::decodable(const std::string& name, const std::string& path) {
    auto bad = undecodable_.find(name);
    // Only refusals are cached here; passes are remembered by the callers' loaded sets. A refused
    // name stays refused for this backend's life, even if the file changes.
    if (bad == undecodable_.end()) {
        std::string problem = soundFormatProblem(path);
        if (problem.empty()) return true;
        bad = undecodable_.emplace(name, problem).first;
    }
    // Set on cached refusals too, so lastError speaks of the name just asked for.
    lastError_ = bad->second;
    return false;
}

bool SilentAudioBackend::loadMusic(const std::string& name, const std::string& path) {
    if (record_.loadedMusic.count(name)) return true;
    if (!decodable(name, path)) return false;
    record_.loadedMusic.insert(name);
    return true;
}

bool SilentAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    if (!loadMusic(name, path)) return false;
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

bool SilentAudioBackend::loadEffect(const std::string& name, const std::string& path) {
    if (record_.loadedEffects.count(name)) return true;
    if (!decodable(name, path)) return false;
    record_.loadedEffects.insert(name);
    return true;
}

bool SilentAudioBackend::playEffect(const std::string& name, const std::string& path) {
    if (!loadEffect(name, path)) return false;
    // Counted even while effects are paused or at volume 0.
    ++record_.effectPlays[name];
    return true;
}

void SilentAudioBackend::stopAllEffects() {
    ++record_.stopAllEffectsCalls;
    record_.effectsPaused = false;
}

}  // namespace eng
