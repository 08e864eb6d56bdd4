#pragma once
#include <cstddef>
#include <vector>

#include "tools/assetgen/sound_audio.h"

// Measurements of rendered or decoded audio, for the checks that stand in for listening.
namespace assetgen {

std::vector<float> mixDown(const Audio& a);

// Power per bin of a Hann-windowed stretch of `n` frames (a power of two) from `from`.
std::vector<double> powerSpectrum(const std::vector<float>& s, size_t from, size_t n);
double binHz(size_t n);

// Energy-weighted mean frequency over the whole signal.
double spectralCentroid(const std::vector<float>& s);
// Share of the energy between lowHz and highHz.
double bandShare(const std::vector<float>& s, double lowHz, double highHz);
// Strongest frequency of a stretch.
double dominantHz(const std::vector<float>& s, size_t from, size_t n);

// RMS per window of `window` frames.
std::vector<double> envelope(const std::vector<float>& s, size_t window);
// First frame whose magnitude reaches `level`; s.size() if none does.
size_t firstAbove(const std::vector<float>& s, float level);
// Frames until the signal stays below `level` for good.
size_t audibleLength(const std::vector<float>& s, float level);

// The step from the last frame to the first, as heard when the track repeats (largest channel).
double seamStep(const Audio& a);
// The q-quantile (0..1) of the step between neighbouring frames inside the track.
double stepQuantile(const Audio& a, double q);

}  // namespace assetgen
