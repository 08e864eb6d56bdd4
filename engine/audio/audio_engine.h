#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/silent_audio.h"

namespace eng {

class MixerAudioBackend;

enum class AudioMode {
    Device,  // open the sound device; falls back to silent when none opens
    Silent,  // never touch a device (headless runs, tests)
};

// One looping music track and fire-and-forget effects, named by asset path ("wav/click.mp3").
// MP3, OGG and WAV content. Until start() is called, every call goes to the silent backend.
class AudioEngine {
  public:
    static AudioEngine& shared();

    // Drops every loaded sound and state, then opens the requested backend. True when a device opened.
    bool start(AudioMode mode);
    // Back to a fresh silent backend; the device is closed.
    void shutdown();
    bool isSilent() const { return silent_ != nullptr; }
    // What the silent backend was asked to play; null while a device plays.
    const AudioRecord* silentRecord() const;
    // The device backend, null when silent.
    const MixerAudioBackend* device() const { return device_; }

    bool preloadMusic(const std::string& name);
    // Starts the track (replacing the current one); it loops unless told otherwise.
    bool playMusic(const std::string& name, bool loop = true);
    // Stops the track; its data stays loaded.
    void stopMusic();
    void pauseMusic();
    // Resumes a paused track; does nothing when nothing is paused.
    void resumeMusic();
    // True from playMusic until stopMusic (or the end of a track that does not loop).
    bool isMusicPlaying() const;
    bool isMusicPaused() const { return musicPaused_; }
    const std::string& currentMusic() const { return currentMusic_; }

    // Plays the effect once; several plays of one effect overlap.
    bool playEffect(const std::string& name);
    void stopAllEffects();
    // Pauses the effects now playing; effects started afterwards still play.
    void pauseAllEffects();
    void resumeAllEffects();
    bool preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);

    // Muted music keeps its place silently; muted effects are dropped when requested.
    void setMusicMuted(bool muted);
    bool musicMuted() const { return musicMuted_; }
    void setEffectsMuted(bool muted);
    bool effectsMuted() const { return effectsMuted_; }

  private:
    AudioEngine();
    void reset();
    // Resolved path of an existing sound file, or empty after reporting it missing.
    std::string locate(const std::string& name);
    void reportUndecodable(const std::string& name);

    std::unique_ptr<AudioBackend> backend_;
    SilentAudioBackend* silent_ = nullptr;
    MixerAudioBackend* device_ = nullptr;
    std::string currentMusic_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicMuted_ = false;
    bool effectsMuted_ = false;
    // Each bad sound is reported once, not on every shot that plays it.
    std::set<std::string> reported_;
};

}  // namespace eng
