#include "game/core/game_random.h"

#include <cstdlib>
#include <ctime>

namespace {
std::optional<long> g_seed;
}

void SetGameSeed(std::optional<long> seed) {
    g_seed = seed;
}

void SeedRandom48FromClock() {
    srand48(g_seed ? *g_seed : long(std::time(nullptr)));
}
