#pragma once
#include <optional>

// The game seeds the 48-bit generator with the time at a few points; a run started with a seed uses
// that seed instead, so the same inputs give the same game.
void SetGameSeed(std::optional<long> seed);
void SeedRandom48FromClock();
