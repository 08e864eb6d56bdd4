#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

// Sound through SDL2_mixer: one music stream, effects mixed on as many channels as they need.
class MixerAudioBackend : public AudioBackend {
  public:
    // Opens the audio device; null (with a log line) when there is none.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    bool loadMusic(const std::string& name, const std::string& path) override;
    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    bool loadEffect(const std::string& name, const std::string& path) override;
    bool playEffect(const std::string& name, const std::string& path) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void unloadEffect(const std::string& name) override;
    void setEffectsVolume(float volume) override;
    std::string lastError() const override;

    // What the mixer itself reports, for checks against the device.
    bool musicStreaming() const;
    int effectsPlaying() const;

  private:
    MixerAudioBackend() = default;

    std::map<std::string, _Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> effects_;
    int channels_ = 0;
    int effectVolume_ = 128;
};

}  // namespace eng
