/*
 * Routes sound requests by asset name to one owned backend, silent or SDL2_mixer, and keeps the
 * music state and mute flags itself. A play or preload turns the name into a path through locate,
 * then asks the backend; a refusal ends in reportUndecodable. start and shutdown both go through
 * reset, so a silent backend is in place before a device is tried. The mute flags outlive a change
 * of backend; the track, its flags and the reported names do not.
 */
#include "engine/audio/audio_engine.h"

#include "engine/audio/mixer_audio.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace eng {

AudioEngine& AudioEngine::shared() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() {
    reset();
}

void AudioEngine::reset() {
    // The old backend goes first: a mixer's destructor closes SDL's shared audio, so it must
    // finish before start opens a new one.
    backend_.reset();
    auto silent = std::make_unique<SilentAudioBackend>();
    silent_ = silent.get();
    device_ = nullptr;
    backend_ = std::move(silent);
    currentMusic_.clear();
    musicPlaying_ = musicPaused_ = false;
    reported_.clear();
    backend_->setMusicVolume(musicMuted_ ? 0.0f : 1.0f);
    backend_->setEffectsVolume(effectsMuted_ ? 0.0f : 1.0f);
}

bool AudioEngine::start(AudioMode mode) {
    reset();
    if (mode == AudioMode::Silent) return false;
    auto mixer = MixerAudioBackend::open();
    if (!mixer) {
        log("Audio: no sound device, playing silently");
        return false;
    }
    device_ = mixer.get();
    // The move below destroys the silent backend, so the raw pointer to it is cleared; isSilent
    // and silentRecord test it.
    silent_ = nullptr;
    backend_ = std::move(mixer);
    backend_->setMusicVolume(musicMuted_ ? 0.0f : 1.0f);
    backend_->setEffectsVolume(effectsMuted_ ? 0.0f : 1.0f);
    return true;
}

void AudioEngine::shutdown() {
    reset();
}

const AudioRecord* AudioEngine::silentRecord() const {
    return silent_ ? &silent_->record() : nullptr;
}

std::string AudioEngine::locate(const std::string& name) {
    FileUtils& files = FileUtils::shared();
    if (files.exists(name)) return files.resolve(name);
    // The set is shared with reportUndecodable and emptied by reset: a name gets one report of
    // either kind per backend.
    if (reported_.insert(name).second) {
        log("Audio: sound file %s not found (%s)", name.c_str(), files.resolve(name).c_str());
        AssetErrors::add();
    }
    return {};
}

void AudioEngine::reportUndecodable(const std::string& name) {
    if (!reported_.insert(name).second) return;
    log("Audio: cannot decode %s: %s", name.c_str(), backend_->lastError().c_str());
    AssetErrors::addMalformed();
}

bool AudioEngine::preloadMusic(const std::string& name) {
    std::string path = locate(name);
    if (path.empty()) return false;
    if (backend_->loadMusic(name, path)) return true;
    reportUndecodable(name);
    return false;
}

bool AudioEngine::playMusic(const std::string& name, bool loop) {
    std::string path = locate(name);
    if (path.empty()) return false;
    if (!backend_->playMusic(name, path, loop)) {
        reportUndecodable(name);
        return false;
    }
    // Written only after the backend accepted the track, so a failed request leaves the old name
    // and flags.
    currentMusic_ = name;
    musicPlaying_ = true;
    musicPaused_ = false;
    return true;
}

void AudioEngine::stopMusic() {
    backend_->stopMusic();
    musicPlaying_ = false;
    musicPaused_ = false;
}

// A paused track counts as playing. The silent backend has no track end, so there the flag holds
// until stopMusic even without looping; a device is asked whether its stream still runs.
bool AudioEngine::isMusicPlaying() const {
    return musicPlaying_ && (!device_ || musicPaused_ || device_->musicStreaming());
}

void AudioEngine::pauseMusic() {
    if (!musicPlaying_ || musicPaused_) return;
    backend_->pauseMusic();
    musicPaused_ = true;
}

void AudioEngine::resumeMusic() {
    if (!musicPaused_) return;
    backend_->resumeMusic();
    musicPaused_ = false;
}

bool AudioEngine::playEffect(const std::string& name) {
    // Leaves before locate, so a muted effect is neither looked up nor reported as missing.
    if (effectsMuted_) return false;
    std::string path = locate(name);
    if (path.empty()) return false;
    if (backend_->playEffect(name, path)) return true;
    reportUndecodable(name);
    return false;
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}
void AudioEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
}

bool AudioEngine::preloadEffect(const std::string& name) {
    std::string path = locate(name);
    if (path.empty()) return false;
    if (backend_->loadEffect(name, path)) return true;
    reportUndecodable(name);
    return false;
}

void AudioEngine::unloadEffect(const std::string& name) {
    backend_->unloadEffect(name);
}

void AudioEngine::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    backend_->setMusicVolume(muted ? 0.0f : 1.0f);
}

void AudioEngine::setEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    backend_->setEffectsVolume(muted ? 0.0f : 1.0f);
}

}  // namespace eng
