/*
 * Checks the synthesiser by rendering short tones and measuring the samples: length, peak, mean,
 * RMS level, dominant frequency and energy per band. The tone tests start from a Tone with a flat
 * envelope and then set the few fields they are about. The envelope, filter, echo, random,
 * clipping, pitch and mixing helpers are called directly, with inputs whose results can be worked
 * out by hand.
 */
#include "tools/assetgen/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/assetgen/sound_analysis.h"
#include "tools/assetgen/sound_audio.h"

namespace assetgen {
namespace {

// Instant attack, full sustain and no release keep the level constant, so the sound lasts exactly
// the gate time.
Tone steady(Wave w, double hz, double seconds) {
    Tone t;
    t.wave = w;
    t.freq = hz;
    t.gate = seconds;
    t.env = {0.0, 0.0, 1.0, 0.0};
    return t;
}

std::vector<float> sine(double hz, double seconds) {
    return renderTone(steady(Wave::Sine, hz, seconds));
}

// Needs from < s.size(): the unsigned count of remaining samples is the divisor, so it must
// neither be zero nor wrap.
double rms(const std::vector<float>& s, size_t from = 0) {
    double sum = 0;
    for (size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(s.size() - from));
}

TEST(SoundSynth, OscillatorsSoundAtTheirFrequency) {
    struct Row {
        Wave wave;
        double hz;
    };
    for (Row r : {Row{Wave::Sine, 440}, Row{Wave::Triangle, 220}, Row{Wave::Saw, 330},
                  Row{Wave::Pulse, 523.25}, Row{Wave::Sine, 55}}) {
        std::vector<float> s = renderTone(steady(r.wave, r.hz, 0.5));
        ASSERT_EQ(s.size(), framesFor(0.5));
        EXPECT_NEAR(dominantHz(s, 0, 16384), r.hz, r.hz * 0.01) << int(r.wave);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.9f) << int(r.wave);
        EXPECT_LT(peak, 1.3f) << int(r.wave);  // band-limiting overshoots a little, never wildly
    }
}

TEST(SoundSynth, PulseDutySetsTheHighShareWithoutOffset) {
    for (float duty : {0.125f, 0.25f, 0.5f}) {
        Tone t = steady(Wave::Pulse, 441, 0.5);
        t.duty = duty;
        std::vector<float> s = renderTone(t);
        // A zero mean forces uneven levels: at duty 0.125 the high part lies seven times as far
        // from zero as the low part (0.125 * 7 = 0.875 * 1).
        double mean = std::accumulate(s.begin(), s.end(), 0.0) / double(s.size());
        EXPECT_NEAR(mean, 0.0, 0.01) << duty;
        size_t high = size_t(std::count_if(s.begin(), s.end(), [&](float v) { return v > mean; }));
        EXPECT_NEAR(double(high) / double(s.size()), duty, 0.02) << duty;
    }
}

TEST(SoundSynth, NoiseIsFullBandAndSeeded) {
    // For noise, freq is the rate at which new values are drawn; the sample rate gives each frame
    // its own.
    Tone t = steady(Wave::Noise, kSampleRate, 0.5);
    std::vector<float> a = renderTone(t);
    EXPECT_GT(rms(a), 0.5);
    EXPECT_NEAR(bandShare(a, 11025, 22050), 0.5, 0.1);  // white: half the energy in the top half
    EXPECT_EQ(renderTone(t), a);
    t.seed = 2;
    EXPECT_NE(renderTone(t), a);
    // Drawn more slowly, the noise turns dark.
    t.freq = 1000;
    EXPECT_LT(spectralCentroid(renderTone(t)), spectralCentroid(a) / 4);
}

TEST(SoundSynth, EnvelopeRisesHoldsAndFallsToZero) {
    // Attack 0.01 s, decay 0.1 s, sustain level 0.5, release 0.2 s: the level settles at 0.11 s,
    // and the release runs from 0.5 to 0.7 s.
    Adsr e{0.01, 0.1, 0.5, 0.2};
    const double gate = 0.5;
    EXPECT_FLOAT_EQ(e.at(0, gate), 0.0f);
    EXPECT_FLOAT_EQ(e.at(0.005, gate), 0.5f);
    EXPECT_NEAR(e.at(0.01, gate), 1.0f, 1e-6);
    EXPECT_NEAR(e.at(0.3, gate), 0.5f, 1e-6);
    EXPECT_NEAR(e.at(gate - 1e-6, gate), e.at(gate + 1e-6, gate), 1e-4);  // no jump when released
    EXPECT_LT(e.at(gate + 0.1, gate), 0.5f);
    EXPECT_NEAR(e.at(gate + 0.2, gate), 0.0f, 1e-9);
    EXPECT_EQ(e.at(gate + 0.21, gate), 0.0f);
    EXPECT_FLOAT_EQ(e.at(-0.1, gate), 0.0f);
    // Released during the attack it falls from where it got to.
    EXPECT_NEAR(e.at(0.005 + 1e-6, 0.005), 0.5f, 1e-3);
}

TEST(SoundSynth, TonesLastGatePlusReleaseAndStartAndEndSilent) {
    Tone t = steady(Wave::Saw, 300, 0.2);
    t.env = {0.003, 0.05, 0.6, 0.1};
    std::vector<float> s = renderTone(t);
    EXPECT_EQ(s.size(), framesFor(0.3));
    EXPECT_EQ(toneFrames(t), s.size());
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    EXPECT_GT(rms(s), 0.2);
}

TEST(SoundSynth, PitchSweepsFromStartToEnd) {
    Tone t = steady(Wave::Sine, 200, 1.0);
    t.freqEnd = 800;
    std::vector<float> s = renderTone(t);
    // The pitch is already climbing within the first 2048 frames, so the window reads somewhat
    // above 200, and the last one somewhat below 800.
    EXPECT_NEAR(dominantHz(s, 0, 2048), 220, 30);
    EXPECT_NEAR(dominantHz(s, s.size() - 2048, 2048), 780, 40);
    t.sweepTime = 0.25;  // done early, then holds
    s = renderTone(t);
    EXPECT_NEAR(dominantHz(s, framesFor(0.5), 8192), 800, 8);
}

TEST(SoundSynth, FiltersPassAndStopTheRightBands) {
    struct Row {
        FilterKind kind;
        double cutoff, passHz, stopHz;
    };
    for (Row r : {Row{FilterKind::Lowpass, 500, 100, 5000}, Row{FilterKind::Highpass, 2000, 8000, 200},
                  Row{FilterKind::Bandpass, 1000, 1000, 8000}}) {
        // Gain of the filter at one frequency: filtered over unfiltered RMS, both taken after the
        // first 2000 frames so the filter's start-up does not count.
        auto through = [&](double hz) {
            Tone t = steady(Wave::Sine, hz, 0.3);
            t.filter = r.kind, t.cutoff = r.cutoff, t.q = r.kind == FilterKind::Bandpass ? 2.0 : 0.707;
            return rms(renderTone(t), 2000) / rms(sine(hz, 0.3), 2000);
        };
        EXPECT_GT(through(r.passHz), 0.85) << int(r.kind);
        EXPECT_LT(through(r.stopHz), 0.1) << int(r.kind);
    }
}

TEST(SoundSynth, OnePoleSettlesOnSteadyInput) {
    // Each direction gets its own filter because a call updates the stored state; a constant input
    // is 0 Hz, which lowpass keeps and highpass removes.
    OnePole p;
    p.setLowpass(100);
    float low = 0, high = 0;
    for (int i = 0; i < 44100; ++i) low = p.lowpass(1.0f);
    OnePole q;
    q.setLowpass(100);
    for (int i = 0; i < 44100; ++i) high = q.highpass(1.0f);
    EXPECT_NEAR(low, 1.0f, 1e-3);
    EXPECT_NEAR(high, 0.0f, 1e-3);
}

TEST(SoundSynth, EchoRepeatsWithFeedback) {
    std::vector<float> s(1000, 0.0f);
    s[10] = 1.0f;
    // Delay 100 frames, feedback 0.5, echo level 0.4: echo k lands at 10 + 100k with 0.4 *
    // 0.5^(k-1), so 0.4, 0.2, 0.1.
    addEcho(s, 100, 0.5f, 0.4f, false);
    EXPECT_FLOAT_EQ(s[10], 1.0f);
    EXPECT_FLOAT_EQ(s[110], 0.4f);
    EXPECT_FLOAT_EQ(s[210], 0.2f);
    EXPECT_FLOAT_EQ(s[310], 0.1f);
    EXPECT_FLOAT_EQ(s[109], 0.0f);
    // In a loop the echoes of a hit near the end come round to the start, and keep going round.
    std::vector<float> loop(1000, 0.0f);
    loop[950] = 1.0f;
    addEcho(loop, 100, 0.5f, 0.4f, true);
    // Ten echoes of 100 frames make one lap of the 1000-frame loop, so each lap returns 0.5^10 as
    // loud; the geometric series sums to about 1.00098.
    const double laps = 1.0 / (1.0 - std::pow(0.5, 10));
    EXPECT_NEAR(loop[50], 0.4 * laps, 1e-5);
    EXPECT_NEAR(loop[150], 0.2 * laps, 1e-5);
    EXPECT_NEAR(loop[950], 1.0 + 0.4 * std::pow(0.5, 9) * laps, 1e-5);
    EXPECT_EQ(loop[949], 0.0f);
    // A loop played twice through a plain echo gives the same second round as the circular one.
    std::vector<float> twice(3000, 0.0f);
    twice[950] = twice[1950] = twice[2950] = 1.0f;
    addEcho(twice, 100, 0.5f, 0.4f, false);
    // The hits at 950 and 1950 both feed these frames. A loop would also carry still older laps,
    // but those are down by 0.5^20 and vanish within the tolerance.
    for (size_t i = 0; i < 1000; ++i) ASSERT_NEAR(twice[2000 + i], loop[i], 1e-4) << i;
}

TEST(SoundSynth, RandomStreamsRepeatPerSeed) {
    SoundRng a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        double u = a.uniform();
        EXPECT_EQ(u, b.uniform());
        differs |= u != c.uniform();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
    }
    EXPECT_TRUE(differs);
}

TEST(SoundSynth, SoftClipKeepsQuietSignalsAndBoundsLoudOnes) {
    EXPECT_FLOAT_EQ(softClip(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(softClip(-0.5f), -0.5f);
    float last = 0;
    for (float x = 0; x < 10; x += 0.01f) {
        float y = softClip(x);
        EXPECT_GE(y, last);
        EXPECT_LE(y, 1.0f);
        EXPECT_FLOAT_EQ(softClip(-x), -y);
        last = y;
    }
}

TEST(SoundSynth, MidiNotesMapToConcertPitch) {
    EXPECT_DOUBLE_EQ(midiHz(69), 440.0);
    EXPECT_DOUBLE_EQ(midiHz(81), 880.0);
    // Nine semitones below 69: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(midiHz(60), 261.626, 1e-3);
}

TEST(SoundSynth, MixIntoGrowsAndAdds) {
    std::vector<float> dst(4, 1.0f);
    // At offset 3 and gain 0.5, the first sample adds to an existing one (1 + 0.5) and the second
    // lands past the end, where dst grows from silence (0 + 1).
    mixInto(dst, {1.0f, 2.0f}, 3, 0.5f);
    ASSERT_EQ(dst.size(), 5u);
    EXPECT_FLOAT_EQ(dst[2], 1.0f);
    EXPECT_FLOAT_EQ(dst[3], 1.5f);
    EXPECT_FLOAT_EQ(dst[4], 1.0f);
}

}  // namespace
}  // namespace assetgen
