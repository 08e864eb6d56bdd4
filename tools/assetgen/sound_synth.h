#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Small building blocks for the generated sounds: oscillators, envelopes, filters and echo.
namespace assetgen {

// Deterministic generator; the same seed always gives the same noise.
class SoundRng {
  public:
    explicit SoundRng(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        uint32_t x = state_;
        x ^= x >> 16;
        x *= 0x45d9f3bu;
        x ^= x >> 16;
        return x;
    }
    double uniform() { return double(next() >> 8) / double(1u << 24); }  // [0, 1)
    float bipolar() { return float(uniform() * 2.0 - 1.0); }             // [-1, 1)

  private:
    uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Pulse, Noise };

// One cycle of a band-limited oscillator: phase in [0, 1), dt the phase step per sample.
float oscillator(Wave w, double phase, double dt, float duty);

// Attack and decay are linear-ish, release falls to exactly zero so notes never click off.
struct Adsr {
    double attack = 0.002, decay = 0.05, sustain = 0.7, release = 0.05;
    float at(double t, double gate) const;
};

class OnePole {
  public:
    void setLowpass(double hz);
    float lowpass(float x) { return y_ += a_ * (x - y_); }
    float highpass(float x) { return x - lowpass(x); }

  private:
    float a_ = 1, y_ = 0;
};

enum class FilterKind { None, Lowpass, Highpass, Bandpass };

class Biquad {
  public:
    void set(FilterKind kind, double hz, double q);
    float process(float x) {
        float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

  private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// One note or noise burst. Frequencies sweep exponentially from `freq` to `freqEnd`.
struct Tone {
    Wave wave = Wave::Sine;
    double freq = 440;     // Hz; for noise, how often a new random value is drawn
    double freqEnd = 0;    // 0: no sweep
    double sweepTime = 0;  // seconds; 0: over the whole gate
    double gate = 0.1;     // seconds held before the release starts
    Adsr env;
    float gain = 1;
    float duty = 0.5f;
    double vibratoHz = 0, vibratoSemis = 0, vibratoDelay = 0;
    FilterKind filter = FilterKind::None;
    double cutoff = 1000, cutoffEnd = 0, q = 0.707;  // cutoffEnd 0: fixed
    double highpassHz = 0;                           // gentle one-pole cut of rumble, 0: off
    uint32_t seed = 1;
};

// Length of a tone in frames: gate plus release.
size_t toneFrames(const Tone& t);
std::vector<float> renderTone(const Tone& t);
// Adds `src` × gain into `dst` from `offset`, growing `dst` as needed.
void mixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, float gain = 1);
void mixTone(std::vector<float>& dst, const Tone& t, double atSeconds);

// The echoes alone of a feedback delay. Circular: the buffer is a loop, echoes past the end wrap round.
std::vector<float> echoSignal(const std::vector<float>& buf, size_t delayFrames, float feedback,
                              bool circular);
// The signal plus its echoes × wet.
void addEcho(std::vector<float>& buf, size_t delayFrames, float feedback, float wet, bool circular);

// Soft saturation that keeps small signals linear and never exceeds +-1.
float softClip(float x);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiHz(double note);

}  // namespace assetgen
