/*
 * Plays music and effects through SDL2_mixer, keeps them loaded by name, and limits how many
 * effects start and sound at once. open starts SDL audio, the device and the decoders, then hooks
 * tapMix into the output; the destructor undoes this. tapMix runs on the audio thread and counts
 * samples in atomics, which mixedMs turns into the clock that playEffect spaces its starts by. A
 * play loads its sound on first use, so preloading only moves that work earlier.
 */
#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>

#include "engine/base/log.h"

namespace eng {
namespace {
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

// Maps 0..1 to SDL_mixer's 0..128, rounded to nearest: the effect gain 0.3 gives 38.4, so 38, and
// the music gain 0.5 gives 64.
int mixVolume(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

// Written by the audio thread, read by the game's.
std::atomic<int> g_peak{0};
// g_samples drives the clock, so resetMixPeak does not zero it but stores the current count in
// g_peakFrom; zeroing it would turn the clock back and make the unsigned time differences in
// playEffect wrap.
std::atomic<long long> g_fullScale{0}, g_samples{0}, g_peakFrom{0};

std::atomic<long long> g_samplesPerSecond{44100 * 2};

// The time the device has played, in ms: the clock of what is heard, whatever the frame rate.
Uint64 mixedMs() {
    // Samples of both stereo channels count: a buffer of 1024 frames at 44100 Hz is 2048 samples,
    // which moves the clock by about 23 ms.
    return Uint64(g_samples.load() * 1000 / std::max(1LL, g_samplesPerSecond.load()));
}

void SDLCALL tapMix(void*, Uint8* stream, int len) {
    const auto* s = reinterpret_cast<const Sint16*>(stream);
    int n = len / int(sizeof(Sint16));
    int peak = 0;
    long long full = 0;
    for (int i = 0; i < n; ++i) {
        // Widened to int before negating: -32768 becomes 32768, which a Sint16 cannot hold, and
        // counts as full scale too.
        int v = s[i] < 0 ? -int(s[i]) : int(s[i]);
        peak = std::max(peak, v);
        full += v >= 32767;
    }
    if (peak > g_peak.load()) g_peak.store(peak);
    g_fullScale += full;
    g_samples += n;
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
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may not run at the requested rate, and the clock must divide by the real one.
    if (Mix_QuerySpec(&freq, &format, &channels) != 0) g_samplesPerSecond = (long long)freq * channels;
    backend->resetMixPeak();
    Mix_SetPostMix(tapMix, nullptr);
    Mix_VolumeMusic(mixVolume(kMusicGain));
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // The order matters: the tap is unhooked and playback halted before the sounds are freed, and
    // the sounds are freed while the mixer is still open.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    for (auto& [name, m] : music_) Mix_FreeMusic(m);
    Mix_HaltChannel(-1);
    for (auto& [name, c] : effects_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::loadMusic(const std::string& name, const std::string& path) {
    // The name alone is the key: once it is loaded, a different path under the same name is
    // ignored.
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
    Mix_VolumeMusic(mixVolume(volume * kMusicGain));
}

bool MixerAudioBackend::loadEffect(const std::string& name, const std::string& path) {
    if (effects_.count(name)) return true;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) return false;
    effects_[name] = c;
    return true;
}

// True also covers a play dropped on purpose, because the engine reports false as a sound that
// cannot be decoded.
bool MixerAudioBackend::playEffect(const std::string& name, const std::string& path) {
    if (!loadEffect(name, path)) return false;
    Mix_Chunk* chunk = effects_[name];
    // A burst of one sound adds loudness, not information: past the cap the oldest copy makes way.
    // Copies started together add up in phase (twice the amplitude, not twice the sound): one a
    // moment is enough.
    const Uint64 now = mixedMs();
    int copies = 0, oldest = -1;
    for (int c = 0; c < channels_; ++c) {
        if (!Mix_Playing(c) || Mix_GetChunk(c) != chunk) continue;
        // With a copy started at 1000 ms, a request at 1030 is swallowed and one at 1040 goes on
        // as a further copy.
        if (now - startedAt_[c] < kSameMomentMs) return true;
        ++copies;
        if (oldest < 0 || started_[c] < started_[oldest]) oldest = c;
    }
    // Transients that start together add up in phase too: only a few new sounds a moment.
    if (now - momentStart_ >= kSameMomentMs) {
        // The window is fixed, not sliding: it opens with the first start after the last one ran
        // out. Opened at 200 ms it admits four starts, and a fifth is dropped until 240.
        momentStart_ = now;
        momentStarts_ = 0;
    }
    if (momentStarts_ >= kStartsPerMoment) return true;
    ++momentStarts_;
    if (copies >= kMaxInstances && oldest >= 0) Mix_HaltChannel(oldest);
    int ch = Mix_PlayChannel(-1, chunk, 0);
    // All channels busy: overlapping effects get more channels instead of cutting each other off.
    while (ch < 0 && channels_ < kMaxChannels) {
        channels_ = Mix_AllocateChannels(channels_ * 2);
        ch = Mix_PlayChannel(-1, chunk, 0);
    }
    if (ch < 0) {
        log("Cannot play effect %s: %s", name.c_str(), Mix_GetError());
        return false;
    }
    // New channels come at full volume and old ones keep theirs, so the volume is set at each
    // start, once the mixer has picked the channel.
    Mix_Volume(ch, effectVolume_);
    started_[ch] = ++serial_;
    startedAt_[ch] = now;
    return true;
}

int MixerAudioBackend::instancesOf(const std::string& name) const {
    auto it = effects_.find(name);
    if (it == effects_.end()) return 0;
    int n = 0;
    for (int c = 0; c < channels_; ++c) n += Mix_Playing(c) && Mix_GetChunk(c) == it->second;
    return n;
}

MixerAudioBackend::MixPeak MixerAudioBackend::mixPeak() const {
    return {g_peak.load(), g_fullScale.load(), g_samples.load() - g_peakFrom.load()};
}

void MixerAudioBackend::resetMixPeak() {
    g_peak = 0;
    g_fullScale = 0;
    g_peakFrom = g_samples.load();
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
    // Kept for later starts; the call below changes the channels that exist now.
    effectVolume_ = mixVolume(volume * kEffectGain);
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
