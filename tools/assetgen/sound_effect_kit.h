#pragma once
#include <vector>

#include "tools/assetgen/sound_audio.h"
#include "tools/assetgen/sound_synth.h"

// Shorthands for writing the effects.
namespace assetgen {

Tone sweepTone(Wave w, double from, double to, double gate, Adsr env, float gain);
Tone noiseBurst(FilterKind kind, double cutoff, double gate, Adsr env, float gain, uint32_t seed);
// A fade of the last few milliseconds (no click at the cut) and the loudest sample set to `peak`.
Audio finishEffect(std::vector<float> mono, float peak);

}  // namespace assetgen
