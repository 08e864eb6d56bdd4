/*
 * Runs two separate random streams: GameRandom on the C library's lrand48 state, VisualRandom on
 * its own 48-bit state, so visual draws leave the game's sequence unchanged. SeedRandom48FromClock
 * restarts both, and the particle systems, from one seed.
 */
#include "game/core/game_random.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "engine/particle/particle_random.h"

namespace {
std::optional<long> g_seed;

constexpr uint64_t kMask48 = (uint64_t(1) << 48) - 1;
uint64_t g_visual = 0x330E;  // until the first game seeds it

uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void SetGameSeed(std::optional<long> seed) {
    // Takes effect at the next SeedRandom48FromClock call.
    g_seed = seed;
}

void SeedRandom48FromClock() {
    long seed = g_seed ? *g_seed : long(std::time(nullptr));
    srand48(seed);
    VisualRandom::seed(seed);
}

long GameRandom::draw() {
    return lrand48();
}

long VisualRandom::draw() {
    g_visual = (g_visual * 0x5DEECE66Dull + 0xB) & kMask48;
    return long(g_visual >> 17);
}

float VisualRandom::unit() {
    // The largest draw, 2147483647, rounds to 1.0f, so 1 can come out.
    return float(double(draw()) / 2147483648.0);
}

float VisualRandom::unit15() {
    return float(double(draw() & 0x7fff) / 32767.0);
}

float VisualRandom::range(float lo, float hi) {
    return lo + (hi - lo) * unit15();
}

void VisualRandom::seed(long seed) {
    uint64_t z = mix(uint64_t(seed) + 0x9E3779B97F4A7C15ull);
    g_visual = z & kMask48;
    // Mixed a second time, so particles get a different value from g_visual.
    eng::seedParticleSystems(mix(z));
}
