/*
 * Builds tones from a few parameters and finishes a rendered effect.
 */
#include "tools/assetgen/sound_effect_kit.h"

#include <algorithm>

namespace assetgen {

Tone sweepTone(Wave w, double from, double to, double gate, Adsr env, float gain) {
    Tone t;
    t.wave = w;
    t.freq = from;
    // Equal ends are stored as 0, so a steady tone carries no end frequency.
    t.freqEnd = to == from ? 0 : to;
    t.gate = gate;
    t.env = env;
    t.gain = gain;
    return t;
}

Tone noiseBurst(FilterKind kind, double cutoff, double gate, Adsr env, float gain, uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.freq = kSampleRate;
    t.filter = kind;
    t.cutoff = cutoff;
    t.gate = gate;
    t.env = env;
    t.gain = gain;
    t.seed = seed;
    return t;
}

Audio finishEffect(std::vector<float> mono, float peak) {
    size_t fade = std::min(mono.size(), framesFor(0.004));
    // The last sample becomes 0 and the gain rises backwards over 176 frames. Fading comes before
    // normalizing, so the peak is measured on what remains.
    for (size_t i = 0; i < fade; ++i) mono[mono.size() - 1 - i] *= float(i) / float(fade);
    Audio a;
    a.left = std::move(mono);
    normalizePeak(a, peak);
    return a;
}

}  // namespace assetgen
