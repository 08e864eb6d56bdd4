#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/audio/audio_backend.h"

namespace eng {

// Everything a silent run was asked to play, for tests and headless runs.
struct AudioRecord {
    std::string currentMusic;
    bool musicPlaying = false;
    bool musicPaused = false;
    bool musicLooping = false;
    int musicStarts = 0;
    float musicVolume = 1.0f;

    std::map<std::string, int> effectPlays;
    bool effectsPaused = false;
    int stopAllEffectsCalls = 0;
    float effectsVolume = 1.0f;

    std::set<std::string> loadedMusic;
    std::set<std::string> loadedEffects;

    int effectPlayCount(const std::string& name) const {
        auto it = effectPlays.find(name);
        return it == effectPlays.end() ? 0 : it->second;
    }
    int totalEffectPlays() const {
        int n = 0;
        for (const auto& [name, count] : effectPlays) n += count;
        return n;
    }
};

// Takes every call without a sound device and records it. A file that does not look like sound is
// refused as the device would refuse it.
class SilentAudioBackend : public AudioBackend {
  public:
    const AudioRecord& record() const { return record_; }

    bool loadMusic(const std::string& name, const std::string& path) override;
    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override { record_.musicVolume = volume; }

    bool loadEffect(const std::string& name, const std::string& path) override;
    bool playEffect(const std::string& name, const std::string& path) override;
    void stopAllEffects() override;
    void pauseAllEffects() override { record_.effectsPaused = true; }
    void resumeAllEffects() override { record_.effectsPaused = false; }
    void unloadEffect(const std::string& name) override { record_.loadedEffects.erase(name); }
    void setEffectsVolume(float volume) override { record_.effectsVolume = volume; }
    std::string lastError() const override { return lastError_; }

  private:
    // Whether the file looks like one the device would decode; checked once per name.
    bool decodable(const std::string& name, const std::string& path);
    AudioRecord record_;
    std::map<std::string, std::string> undecodable_;  // name: why
    std::string lastError_;
};

}  // namespace eng
