/*
 * Builds instruments as stacks of `Tone` layers for the sequencer. In a pitched instrument the
 * layer frequencies are ratios, and `toneForNote` multiplies them by the note's frequency and
 * derives the gate from the note's length. In an unpitched one, frequency and gate are used as
 * written here, so they are real hertz and seconds.
 */
#include "tools/assetgen/sound_music_kit.h"

// The instruments of the tracks. Pitched layers give frequencies as ratios of the note.
namespace assetgen {

namespace {

// A ratio of 1.0 plays the note itself and 2.0 the octave above. The gate is left alone because
// `toneForNote` sets it for pitched instruments.
Tone layer(Wave w, double ratio, float gain, Adsr env) {
    Tone t;
    t.wave = w;
    t.freq = ratio;
    t.gain = gain;
    t.env = env;
    return t;
}

// Takes a gate because the drums built on it are unpitched and keep what they are given. The seed
// is a base value: the sequencer adds the note's index times 7919, so successive hits get
// different seeds.
Tone noise(float gain, FilterKind kind, double cutoff, double gate, Adsr env, uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.freq = 44100;
    t.gain = gain;
    t.filter = kind;
    t.cutoff = cutoff;
    t.gate = gate;
    t.env = env;
    t.seed = seed;
    return t;
}

}  // namespace

Instrument leadPulse(float duty, double vibratoSemis) {
    Tone a = layer(Wave::Pulse, 1.0, 0.42f, {0.004, 0.12, 0.6, 0.06});
    a.duty = duty;
    a.vibratoHz = 5.5, a.vibratoSemis = vibratoSemis, a.vibratoDelay = 0.18;
    a.filter = FilterKind::Lowpass, a.cutoff = 5200;
    // Copied after vibrato and filter are set, so both layers bend together. The ratio 1.004 puts
    // the copy at 441.76 Hz against 440 Hz, a slow beating of under two cycles a second.
    Tone b = a;
    b.freq = 1.004, b.duty = 0.5f, b.gain = 0.14f;
    return {{a, b}, true, 0.9};
}

Instrument softLead() {
    Tone a = layer(Wave::Triangle, 1.0, 0.6f, {0.012, 0.2, 0.55, 0.12});
    a.vibratoHz = 5, a.vibratoSemis = 0.15, a.vibratoDelay = 0.25;
    Tone b = layer(Wave::Sine, 2.0, 0.12f, {0.01, 0.15, 0.3, 0.1});
    return {{a, b}, true, 0.9};
}

Instrument bassSynth(double cutoff) {
    Tone saw = layer(Wave::Saw, 1.0, 0.45f, {0.003, 0.15, 0.6, 0.04});
    // The cutoff is a fixed frequency that does not follow the note, so high bass notes keep fewer
    // harmonics than low ones.
    saw.filter = FilterKind::Lowpass, saw.cutoff = cutoff, saw.q = 1.3;
    Tone sub = layer(Wave::Sine, 1.0, 0.5f, {0.003, 0.1, 0.8, 0.04});
    return {{saw, sub}, true, 0.8};
}

Instrument triangleBass() {
    return {{layer(Wave::Triangle, 1.0, 0.8f, {0.002, 0.1, 0.8, 0.03})}, true, 0.85};
}

Instrument arpPluck(float duty) {
    Tone t = layer(Wave::Pulse, 1.0, 0.32f, {0.001, 0.09, 0.15, 0.05});
    t.duty = duty;
    t.filter = FilterKind::Lowpass, t.cutoff = 4200, t.cutoffEnd = 1400;
    return {{t}, true, 0.7};
}

Instrument padChord() {
    Tone a = layer(Wave::Saw, 1.0, 0.11f, {0.25, 0.3, 0.8, 0.4});
    a.filter = FilterKind::Lowpass, a.cutoff = 1300;
    // Both copies inherit the slow envelope and the low-pass. On a 220 Hz note the three layers
    // sit at 220, 221.32 and 218.9 Hz.
    Tone b = a;
    b.freq = 1.006;
    Tone c = a;
    c.freq = 0.995, c.wave = Wave::Triangle, c.gain = 0.15f;
    return {{a, b, c}, true, 0.95};
}

Instrument brass() {
    Tone a = layer(Wave::Saw, 1.0, 0.3f, {0.02, 0.15, 0.7, 0.1});
    a.filter = FilterKind::Lowpass, a.cutoff = 1400, a.cutoffEnd = 3200, a.sweepTime = 0.2;
    Tone b = layer(Wave::Pulse, 1.003, 0.18f, {0.02, 0.15, 0.6, 0.1});
    b.duty = 0.3f;
    b.filter = FilterKind::Lowpass, b.cutoff = 2600;
    return {{a, b}, true, 0.9};
}

Instrument kickDrum() {
    Tone body;
    body.wave = Wave::Sine;
    // Plain hertz, since the kick is unpitched: the body falls from 160 to 45 Hz in 0.07 s.
    body.freq = 160, body.freqEnd = 45, body.sweepTime = 0.07;
    body.gate = 0.1, body.env = {0.001, 0.09, 0.5, 0.12}, body.gain = 1.0f;
    Tone click = noise(0.3f, FilterKind::Lowpass, 3000, 0.003, {0.0005, 0.003, 0.0, 0.004}, 11);
    return {{body, click}, false, 1};
}

Instrument snareDrum() {
    Tone rattle = noise(0.55f, FilterKind::Highpass, 1300, 0.04, {0.001, 0.1, 0.15, 0.1}, 23);
    Tone body;
    body.wave = Wave::Triangle;
    body.freq = 200, body.freqEnd = 150, body.sweepTime = 0.05;
    body.gate = 0.03, body.env = {0.001, 0.05, 0.2, 0.05}, body.gain = 0.5f;
    return {{rattle, body}, false, 1};
}

Instrument hatClosed() {
    return {{noise(0.22f, FilterKind::Highpass, 7500, 0.008, {0.0005, 0.03, 0.0, 0.02}, 31)}, false, 1};
}

Instrument hatOpen() {
    return {{noise(0.18f, FilterKind::Highpass, 6500, 0.05, {0.001, 0.15, 0.3, 0.12}, 37)}, false, 1};
}

Instrument crashCymbal() {
    // The release is far longer than the gate, so a crash near the end of a track rings past it;
    // `renderPart` folds that tail onto the loop's start.
    Tone a = noise(0.2f, FilterKind::Highpass, 4200, 0.05, {0.001, 0.8, 0.25, 0.9}, 41);
    Tone b = noise(0.08f, FilterKind::Bandpass, 9000, 0.05, {0.001, 0.5, 0.2, 0.6}, 43);
    b.q = 2;
    return {{a, b}, false, 1};
}

Instrument tomDrum() {
    Tone t = layer(Wave::Sine, 1.0, 0.7f, {0.001, 0.18, 0.3, 0.15});
    // The end frequency is a ratio too and is scaled with the note: a 100 Hz tom falls to 60 Hz.
    t.freqEnd = 0.6, t.sweepTime = 0.15;
    Tone n = layer(Wave::Triangle, 1.0, 0.2f, {0.001, 0.05, 0.0, 0.03});
    n.freqEnd = 0.5, n.sweepTime = 0.05;
    return {{t, n}, true, 0.5};
}

}  // namespace assetgen
