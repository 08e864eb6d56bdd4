#pragma once
#include <cstdint>

namespace eng {

// Small seeded generator (splitmix64) so particle effects replay identically for the same seed.
class ParticleRandom {
  public:
    explicit ParticleRandom(uint64_t seed = 0x5eed) : state_(seed) {}
    void seed(uint64_t s) { state_ = s; }

    uint32_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float symmetric() { return unit() * 2.0f - 1.0f; }

  private:
    uint64_t state_;
};

// Systems not given a seed of their own take the next one of this sequence: created in the same order
// after the same seeding, they draw the same particles. The game reseeds it with each game's seed.
void seedParticleSystems(uint64_t seed);
uint64_t nextParticleSeed();

}  // namespace eng
