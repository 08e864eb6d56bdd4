#pragma once
#include <optional>

// Every random draw of a game comes from one of two streams, both seeded from the game's seed (the
// clock, or the seed a reproducible run gives):
// - GameRandom: the 48-bit generator behind spawns, aims, drops and attack patterns (Base::RandomFloat
//   draws from it too);
// - VisualRandom: draws that change only what is seen or heard (shake jitter, explosion scatter, the
//   skill pictures, light streaks, background props, which explosion sound plays). The engine's
//   particle systems take their seeds from it. A change to an effect can never move a gameplay draw,
//   so it cannot change the course of a game or desync a replay.
// The small draws of Common::RandomEngine (fire timing, drop chances) are gameplay draws of their own
// generator, seeded alongside.
void SetGameSeed(std::optional<long> seed);
// Seeds both streams (and the particle systems) from the seed of SetGameSeed, else from the clock.
void SeedRandom48FromClock();

namespace GameRandom {
// [0, 2^31): the next draw of lrand48.
long draw();
}  // namespace GameRandom

namespace VisualRandom {
// [0, 2^31), the same 48-bit recurrence as lrand48 on a state of its own.
long draw();
// draw() / 2^31: [0, 1).
float unit();
// The low 15 bits of a draw / 32767: [0, 1], both ends reachable.
float unit15();
// lo + (hi - lo) * unit15(), as Base::RandomFloat draws gameplay values.
float range(float lo, float hi);
void seed(long seed);
}  // namespace VisualRandom
