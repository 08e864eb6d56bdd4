#pragma once
#include <string>

namespace eng {

// What the audio engine needs from a sound system. Names are asset names (used as cache keys),
// paths are the resolved files. Loading failures are reported by false; the engine logs them.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual bool loadMusic(const std::string& name, const std::string& path) = 0;
    virtual bool playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool loadEffect(const std::string& name, const std::string& path) = 0;
    virtual bool playEffect(const std::string& name, const std::string& path) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void unloadEffect(const std::string& name) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Why the last load failed, when the sound system says.
    virtual std::string lastError() const { return {}; }
};

}  // namespace eng
