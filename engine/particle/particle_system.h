#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/particle/particle_config.h"
#include "engine/particle/particle_random.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace eng {

// Free: particles stay where they were emitted when the emitter moves (trails). Grouped: they move
// with the emitter.
enum class ParticlePositionType { Free, Grouped };

// Textured quads emitted from the node's origin, in gravity or radius mode, from a description file.
// Runs on the node's per-tick update, so it idles while the node is not running.
class ParticleSystem : public Node {
  public:
    // From a description file (asset name); its texture is looked up next to it. Missing or malformed:
    // a log line, a counted asset error and null.
    static ParticleSystem* create(const std::string& plistName);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture);
    bool initWithFile(const std::string& plistName);
    bool initWithConfig(const ParticleConfig& config, Texture* texture);

    // Seconds of emission from the (re)start; -1 emits until stopped.
    void setDuration(float seconds) { config_.duration = seconds; }
    float duration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float emissionRate() const { return config_.effectiveEmissionRate(); }
    // Remove from the parent (with cleanup) once emission is over and the last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setPositionType(ParticlePositionType t) { positionType_ = t; }
    ParticlePositionType positionType() const { return positionType_; }
    void setSeed(uint64_t seed) { random_.seed(seed); }
    void setBlend(Blend b) { blend_ = b; }
    Blend blend() const { return blend_; }
    Texture* texture() const { return texture_.get(); }
    const ParticleConfig& config() const { return config_; }

    // Stops emitting; live particles play out.
    void stopSystem();
    // Clears every particle and starts emitting again.
    void resetSystem();
    bool isActive() const { return active_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    int totalEmitted() const { return emitted_; }
    // World position of live particle i (0 <= i < particleCount()).
    Vec2 particleWorldPosition(int i) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const Affine& world) override;

  private:
    struct Particle {
        Vec2 pos;     // world space (free) or node space (grouped)
        Vec2 origin;  // where the emitter was, same space
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;  // radius mode (radians)
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float life;
    };
    void emit();
    void advance(Particle& p, float dt) const;

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    Blend blend_ = Blend::Alpha;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    ParticleRandom random_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    float elapsed_ = 0;
    float budget_ = 0;  // particles owed by the emission rate
    int emitted_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    bool removed_ = false;
};

}  // namespace eng
