/*
 * Measures and scales float audio over both channels together, so one gain applies to left and
 * right and their balance is kept.
 */
#include "tools/assetgen/sound_audio.h"

#include <cmath>

namespace assetgen {

float peakOf(const Audio& a) {
    float p = 0;
    for (float s : a.left) p = std::max(p, std::fabs(s));
    for (float s : a.right) p = std::max(p, std::fabs(s));
    return p;
}

double rmsOf(const Audio& a) {
    double sum = 0;
    for (float s : a.left) sum += double(s) * s;
    for (float s : a.right) sum += double(s) * s;
    size_t n = a.left.size() + a.right.size();
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

void normalizePeak(Audio& a, float peak) {
    float p = peakOf(a);
    // Silence has no peak to divide by, so it returns unchanged.
    if (p <= 0) return;
    float k = peak / p;
    for (float& s : a.left) s *= k;
    for (float& s : a.right) s *= k;
}

Audio monoToStereo(std::vector<float> mono) {
    Audio a;
    // The copy must come before the move, which gives up the samples.
    a.right = mono;
    a.left = std::move(mono);
    return a;
}

}  // namespace assetgen
