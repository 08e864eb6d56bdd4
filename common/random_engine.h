#pragma once
#include <cstdint>

namespace Common {

// Small random draws. Each draw seeds a fresh Mersenne Twister from one word of the system's random
// device; after SetSeed the words come from a seeded generator instead, so runs repeat exactly.
class RandomEngine {
  public:
    // a when a == b, else a + (draw mod (b - a)) in unsigned 32-bit arithmetic: [a, b - 1] for a < b.
    static int RandSmallInt(int a, int b);
    // a + RandSmallInt(0, n) / 10000 with n = (b - a) * 10000 truncated: [a, b) on a 1/10000 grid.
    static float RandSmallFloat(float a, float b);
    // As RandSmallInt, but always from the system's random device, seeded or not: the masks of masked
    // integers, which the HUD builds while a game runs, so they never move a game's draws.
    static int MaskInt(int a, int b);

    static void SetSeed(uint32_t seed);
    static void ClearSeed();
    static bool IsSeeded();
};

}  // namespace Common
