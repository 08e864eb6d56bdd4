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
    // Channels now playing one effect.
    int instancesOf(const std::string& name) const;

    // At most this many copies of one effect sound at once; another play restarts the oldest.
    static constexpr int kMaxInstances = 3;
    // A second play of an effect this soon after the last one (in played time) is the same sound.
    static constexpr unsigned kSameMomentMs = 40;
    // New effects started in one moment, all effects together; more in that moment are not heard.
    static constexpr int kStartsPerMoment = 4;
    // Gains under full scale, so a busy fight sums below clipping; music sits under the effects but
    // stays clearly audible.
    static constexpr float kEffectGain = 0.3f;
    static constexpr float kMusicGain = 0.5f;

    // The mixed output as it leaves for the device since the last reset: its largest sample, the samples
    // at full scale, and how many samples went out.
    struct MixPeak {
        int peak = 0;
        long long fullScale = 0;
        long long samples = 0;
    };
    MixPeak mixPeak() const;
    void resetMixPeak();

  private:
    MixerAudioBackend() = default;

    std::map<std::string, _Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> effects_;
    int channels_ = 0;
    int effectVolume_ = static_cast<int>(kEffectGain * 128 + 0.5f);
    // The order effects started on each channel in, to find the oldest copy of one.
    std::map<int, unsigned long long> started_;
    std::map<int, unsigned long long> startedAt_;  // ms
    unsigned long long serial_ = 0;
    unsigned long long momentStart_ = 0;
    int momentStarts_ = 0;
};

}  // namespace eng
