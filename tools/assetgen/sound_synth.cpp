/*
 * Renders single tones into float buffers and supplies the mixing, echo and clipping that work on
 * them. For each frame renderTone lets sweep and vibrato set the phase step, takes a value from
 * the oscillator or the held noise, filters it, and applies gain and envelope last. Filter and
 * random state live inside one call, so equal Tones give equal samples.
 */
#include "tools/assetgen/sound_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/sound_audio.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Polynomial correction of a step at phase 0, so saw and pulse alias far less.
double polyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        // Rises from -1 at the jump to 0 one sample later; the branch below climbs from 0 to 1
        // over the sample before it.
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

}  // namespace

float oscillator(Wave w, double phase, double dt, float duty) {
    switch (w) {
        case Wave::Sine:
            return float(std::sin(2 * kPi * phase));
        case Wave::Triangle:
            return float(4.0 * std::fabs(phase - 0.5) - 1.0);
        case Wave::Saw:
            // At phase 0 the correction is -1, so the saw reads -1 + 1 = 0, midway through its
            // jump.
            return float(2.0 * phase - 1.0 - polyBlep(phase, dt));
        case Wave::Pulse: {
            double v = phase < duty ? 1.0 : -1.0;
            v += polyBlep(phase, dt);
            // Shifts the phase so that the falling edge at duty lands on 0, where polyBlep acts.
            v -= polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            // The raw pulse has a mean of 2 * duty - 1: for duty 0.25 that is -0.5, so the output
            // swings between 1.5 and -0.5.
            return float(v - (2.0 * duty - 1.0));  // without its offset a narrow pulse would thump
        }
        case Wave::Noise:
            return 0;  // drawn by the caller, which owns the random state
    }
    return 0;
}

float Adsr::at(double t, double gate) const {
    if (t < 0) return 0;
    auto held = [&](double u) -> double {
        if (u < attack) return attack > 0 ? u / attack : 1.0;
        u -= attack;
        if (u < decay) {
            double k = 1.0 - u / decay;
            // Squared, so the fall is steepest first: halfway from 1 to a sustain of 0.7 gives 0.7
            // + 0.3 * 0.25 = 0.775.
            return sustain + (1.0 - sustain) * k * k;
        }
        return sustain;
    };
    if (t < gate) return float(held(t));
    // The release starts from the level reached at the gate, even mid-attack: attack 0.1 and gate
    // 0.05 release from 0.5, without a jump.
    double level = held(gate);
    double r = t - gate;
    if (r >= release || release <= 0) return 0;
    double k = 1.0 - r / release;
    return float(level * k * k);
}

void OnePole::setLowpass(double hz) {
    a_ = float(1.0 - std::exp(-2 * kPi * std::clamp(hz, 1.0, kSampleRate * 0.49) / kSampleRate));
}

// Replaces the coefficients but keeps z1_ and z2_, which lets renderTone move the cutoff mid-tone
// without restarting the filter. The clamps hold hz below half the sample rate and q above zero,
// since alpha divides by it.
void Biquad::set(FilterKind kind, double hz, double q) {
    double w = 2 * kPi * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
    double cw = std::cos(w), alpha = std::sin(w) / (2 * std::max(q, 0.05));
    double b0 = 1, b1 = 0, b2 = 0;
    switch (kind) {
        case FilterKind::None:
            b0_ = 1, b1_ = b2_ = a1_ = a2_ = 0;
            return;
        case FilterKind::Lowpass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            break;
        case FilterKind::Highpass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            break;
        case FilterKind::Bandpass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
    }
    double a0 = 1 + alpha;
    b0_ = float(b0 / a0), b1_ = float(b1 / a0), b2_ = float(b2 / a0);
    a1_ = float(-2 * cw / a0), a2_ = float((1 - alpha) / a0);
}

size_t toneFrames(const Tone& t) {
    return framesFor(std::max(0.0, t.gate) + std::max(0.0, t.env.release));
}

std::vector<float> renderTone(const Tone& t) {
    size_t n = toneFrames(t);
    std::vector<float> out(n);
    SoundRng rng(t.seed);
    Biquad filter;
    OnePole rumble;
    if (t.highpassHz > 0) rumble.setLowpass(t.highpassHz);
    // Without a sweepTime the sweep spans the gate; the 1 ms floor keeps time / sweep defined when
    // the gate is zero.
    double sweep = t.sweepTime > 0 ? t.sweepTime : std::max(t.gate, 1e-3);
    bool sweeps = t.freqEnd > 0 && t.freqEnd != t.freq;
    bool cutoffSweeps = t.filter != FilterKind::None && t.cutoffEnd > 0;
    if (t.filter != FilterKind::None) filter.set(t.filter, t.cutoff, t.q);
    double phase = 0, vibPhase = 0;
    // Drawn up front so that noise sounds from the first frame, before phase has wrapped once.
    float held = rng.bipolar();
    for (size_t i = 0; i < n; ++i) {
        double time = double(i) / kSampleRate;
        double k = std::min(time / sweep, 1.0);
        // Equal times give equal ratios: 440 to 880 Hz passes about 622 Hz at k = 0.5. Once the
        // sweep is over, k stays 1 and the pitch holds at freqEnd.
        double f = sweeps ? t.freq * std::pow(t.freqEnd / t.freq, k) : t.freq;
        if (t.vibratoSemis > 0 && time > t.vibratoDelay) {
            // Advances only after the delay, so the vibrato swings out from near zero instead of
            // jumping in.
            vibPhase += t.vibratoHz / kSampleRate;
            f *= std::pow(2.0, t.vibratoSemis * std::sin(2 * kPi * vibPhase) / 12.0);
        }
        double dt = f / kSampleRate;
        float s;
        if (t.wave == Wave::Noise) {
            phase += dt;
            if (phase >= 1.0) {
                phase -= std::floor(phase);
                held = rng.bipolar();
            }
            s = held;
        } else {
            s = oscillator(t.wave, phase, dt, t.duty);
            phase += dt;
            phase -= std::floor(phase);
        }
        if (cutoffSweeps && i % 32 == 0)
            filter.set(t.filter, t.cutoff * std::pow(t.cutoffEnd / t.cutoff, k), t.q);
        if (t.filter != FilterKind::None) s = filter.process(s);
        if (t.highpassHz > 0) s = rumble.highpass(s);
        // The envelope comes after the filters, so their ringing fades out with it.
        out[i] = s * t.gain * t.env.at(time, t.gate);
    }
    return out;
}

void mixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size());
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void mixTone(std::vector<float>& dst, const Tone& t, double atSeconds) {
    mixInto(dst, renderTone(t), framesFor(atSeconds));
}

std::vector<float> echoSignal(const std::vector<float>& buf, size_t delayFrames, float feedback,
                              bool circular) {
    size_t n = buf.size();
    std::vector<float> echo(n, 0.0f);
    if (delayFrames == 0 || n == 0) return echo;
    if (circular) {
        // Several rounds so the echoes that wrap past the end settle to their steady state.
        size_t d = delayFrames % n;
        // Where j lies after i, echo[j] still holds the previous round's value, which is how
        // wrapped echoes feed back in. A delay of 60 in a loop of 100 frames gives max(3, 1 + 4) =
        // 5 rounds.
        int rounds = std::max(3, 1 + int(std::ceil(6.0 * double(delayFrames) / double(n))));
        for (int r = 0; r < rounds; ++r)
            for (size_t i = 0; i < n; ++i) {
                size_t j = (i + n - d) % n;
                echo[i] = buf[j] + feedback * echo[j];
            }
    } else {
        for (size_t i = delayFrames; i < n; ++i)
            echo[i] = buf[i - delayFrames] + feedback * echo[i - delayFrames];
    }
    return echo;
}

void addEcho(std::vector<float>& buf, size_t delayFrames, float feedback, float wet, bool circular) {
    if (wet == 0) return;
    // Taken from the dry signal before the loop changes buf, so wet scales the echoes without
    // entering their feedback.
    std::vector<float> echo = echoSignal(buf, delayFrames, feedback, circular);
    for (size_t i = 0; i < buf.size(); ++i) buf[i] += wet * echo[i];
}

float softClip(float x) {
    // Linear below 0.5, then a smooth knee towards 1.
    float a = std::fabs(x);
    if (a <= 0.5f) return x;
    // tanh has slope 1 at 0, so the knee joins the straight part without a corner; x = 1 gives
    // about 0.88.
    float y = 0.5f + 0.5f * std::tanh((a - 0.5f) / 0.5f);
    return x < 0 ? -y : y;
}

double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace assetgen
