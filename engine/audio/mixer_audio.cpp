#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/log.h"

namespace eng {
namespace {
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

int mixVolume(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("No audio: %s", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log("No audio device: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    int got = Mix_Init(wanted);
    if ((got & wanted) != wanted)
        log("Audio decoders missing (mp3 %d, ogg %d): %s", !!(got & MIX_INIT_MP3), !!(got & MIX_INIT_OGG),
            Mix_GetError());
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->channels_ = Mix_AllocateChannels(kStartChannels);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltMusic();
    for (auto& [name, m] : music_) Mix_FreeMusic(m);
    Mix_HaltChannel(-1);
    for (auto& [name, c] : effects_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::loadMusic(const std::string& name, const std::string& path) {
    if (music_.count(name)) return true;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) return false;
    music_[name] = m;
    return true;
}

bool MixerAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    if (!loadMusic(name, path)) return false;
    if (Mix_PlayMusic(music_[name], loop ? -1 : 1) != 0) {
        log("Cannot play music %s: %s", name.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}
void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}
void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixVolume(volume));
}

bool MixerAudioBackend::loadEffect(const std::string& name, const std::string& path) {
    if (effects_.count(name)) return true;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) return false;
    effects_[name] = c;
    return true;
}

bool MixerAudioBackend::playEffect(const std::string& name, const std::string& path) {
    if (!loadEffect(name, path)) return false;
    int ch = Mix_PlayChannel(-1, effects_[name], 0);
    // All channels busy: overlapping effects get more channels instead of cutting each other off.
    while (ch < 0 && channels_ < kMaxChannels) {
        channels_ = Mix_AllocateChannels(channels_ * 2);
        ch = Mix_PlayChannel(-1, effects_[name], 0);
    }
    if (ch < 0) {
        log("Cannot play effect %s: %s", name.c_str(), Mix_GetError());
        return false;
    }
    Mix_Volume(ch, effectVolume_);
    return true;
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}
void MixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}
void MixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerAudioBackend::unloadEffect(const std::string& name) {
    auto it = effects_.find(name);
    if (it == effects_.end()) return;
    Mix_FreeChunk(it->second);  // also halts the channels still playing it
    effects_.erase(it);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    effectVolume_ = mixVolume(volume);
    Mix_Volume(-1, effectVolume_);
}

std::string MixerAudioBackend::lastError() const {
    return Mix_GetError();
}

bool MixerAudioBackend::musicStreaming() const {
    return Mix_PlayingMusic() != 0;
}
int MixerAudioBackend::effectsPlaying() const {
    return Mix_Playing(-1);
}

}  // namespace eng
