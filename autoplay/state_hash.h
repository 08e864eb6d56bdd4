#pragma once
#include <cstdint>

namespace autoplay {

// One number for the part of a running game that a replay must reproduce: the game state, the tank,
// every enemy, projectile, boss part and box (type, position, HP) and the coins. It reads only, so
// hashing never changes the game (no masked values are built, no random draws are made).
uint64_t stateHash();

// A campaign's check: the game's hash, which screen runs, the stage map's state and the records the
// menus change (progress, weapons, tanks, skills, spins, sign-in).
uint64_t campaignHash();

// The gs* name of a game state code ("gsPassed"), or "unknown".
const char* gameStateName(int state);

// FNV-1a over bytes, the building block of stateHash (exposed for tests).
class Fnv64 {
  public:
    void bytes(const void* data, unsigned long n);
    void u32(uint32_t v) { bytes(&v, sizeof v); }
    void i32(int32_t v) { bytes(&v, sizeof v); }
    void f32(float v);
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace autoplay
