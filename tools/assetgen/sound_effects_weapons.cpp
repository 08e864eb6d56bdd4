/*
 * Renders the shots and blasts. Each sound is layered from tones with separate jobs, such as a
 * noise burst for the attack, a falling pitch for the body and filtered noise for the tail, all
 * mixed into one mono buffer. Some get an echo, and the finish then fades the end and sets the
 * peak, so a layer's gain counts only against its neighbours.
 */
#include "tools/assetgen/sound_effect_kit.h"
#include "tools/assetgen/sound_effects.h"

namespace assetgen {

Audio spreadShotSound() {
    std::vector<float> s;
    Tone zap = sweepTone(Wave::Pulse, 1400, 280, 0.045, {0.0005, 0.04, 0.3, 0.03}, 0.6f);
    // The sweep outlasts the 0.045 s gate and ends just inside the release, which closes at 0.075
    // s, so the pitch keeps falling as the sound fades.
    zap.duty = 0.25f, zap.sweepTime = 0.07;
    mixTone(s, zap, 0);
    mixTone(s, noiseBurst(FilterKind::Highpass, 2000, 0.008, {0.0005, 0.02, 0.0, 0.015}, 0.5f, 3), 0);
    mixTone(s, sweepTone(Wave::Sine, 220, 90, 0.02, {0.0005, 0.03, 0.0, 0.02}, 0.4f), 0);
    return finishEffect(std::move(s), 0.55f);
}

Audio rocketSound() {
    std::vector<float> s;
    mixTone(s, noiseBurst(FilterKind::Lowpass, 1500, 0.02, {0.0005, 0.05, 0.0, 0.03}, 0.8f, 5), 0);
    Tone whoosh = noiseBurst(FilterKind::Bandpass, 500, 0.42, {0.01, 0.2, 0.6, 0.18}, 1.3f, 7);
    // The band climbs from 500 to 2800 Hz, so the noise seems to rush away while the growl below
    // drops in pitch.
    whoosh.cutoffEnd = 2800, whoosh.q = 1.5;
    mixTone(s, whoosh, 0);
    Tone growl = sweepTone(Wave::Saw, 90, 55, 0.22, {0.003, 0.2, 0.3, 0.1}, 0.5f);
    growl.filter = FilterKind::Lowpass, growl.cutoff = 420;
    mixTone(s, growl, 0);
    // Room for two repeats of the 0.09 s echo after the longest layer.
    s.resize(s.size() + framesFor(0.2));
    addEcho(s, framesFor(0.09), 0.25f, 0.25f, false);
    return finishEffect(std::move(s), 0.7f);
}

Audio laserSound() {
    std::vector<float> s;
    Tone zap = sweepTone(Wave::Saw, 3200, 700, 0.12, {0.001, 0.1, 0.5, 0.05}, 0.5f);
    zap.sweepTime = 0.15, zap.filter = FilterKind::Lowpass, zap.cutoff = 7000;
    mixTone(s, zap, 0);
    Tone hum = sweepTone(Wave::Pulse, 440, 440, 0.55, {0.02, 0.1, 0.8, 0.25}, 0.25f);
    hum.vibratoHz = 18, hum.vibratoSemis = 0.6;
    hum.filter = FilterKind::Lowpass, hum.cutoff = 2500;
    mixTone(s, hum, 0.02);
    // Starts two octaves above the hum, 4 * 440, and falls to 3 * 440, so both ends stay in tune
    // with it.
    Tone shimmer = sweepTone(Wave::Sine, 1760, 1320, 0.55, {0.05, 0.1, 0.7, 0.25}, 0.15f);
    shimmer.vibratoHz = 9, shimmer.vibratoSemis = 0.3;
    mixTone(s, shimmer, 0.03);
    s.resize(s.size() + framesFor(0.15));
    addEcho(s, framesFor(0.12), 0.3f, 0.3f, false);
    return finishEffect(std::move(s), 0.7f);
}

Audio explosionSound() {
    std::vector<float> s;
    Tone boom = sweepTone(Wave::Sine, 110, 35, 0.15, {0.001, 0.3, 0.3, 0.6}, 1.0f);
    // The pitch drops for 0.25 s, past the 0.15 s gate, and the long release then carries the low
    // end.
    boom.sweepTime = 0.25;
    mixTone(s, boom, 0);
    // Noise drawn ever more slowly: the roar darkens as it dies away.
    Tone rumble = sweepTone(Wave::Noise, 3000, 300, 0.2, {0.001, 0.3, 0.35, 0.8}, 0.8f);
    rumble.sweepTime = 0.8, rumble.seed = 9;
    // The cutoff falls along with the noise rate, so both darken the roar together.
    rumble.filter = FilterKind::Lowpass, rumble.cutoff = 2500, rumble.cutoffEnd = 400;
    mixTone(s, rumble, 0);
    mixTone(s, noiseBurst(FilterKind::Highpass, 1500, 0.02, {0.0005, 0.06, 0.0, 0.05}, 0.6f, 13), 0);
    return finishEffect(std::move(s), 0.85f);
}

Audio destroySound() {
    std::vector<float> s;
    Tone fall = sweepTone(Wave::Pulse, 600, 80, 0.15, {0.0005, 0.2, 0.2, 0.15}, 0.45f);
    fall.sweepTime = 0.3, fall.filter = FilterKind::Lowpass, fall.cutoff = 3000;
    mixTone(s, fall, 0);
    Tone crunch = noiseBurst(FilterKind::Bandpass, 1800, 0.1, {0.0005, 0.3, 0.2, 0.3}, 1.2f, 17);
    crunch.q = 0.8;
    mixTone(s, crunch, 0);
    Tone tail = sweepTone(Wave::Noise, 800, 500, 0.3, {0.05, 0.4, 0.3, 0.6}, 0.5f);
    tail.seed = 19, tail.filter = FilterKind::Lowpass, tail.cutoff = 600;
    // Enters slightly late with a slow attack, leaving the first moment to the crunch.
    mixTone(s, tail, 0.05);
    // Debris: small bright bursts and metal pings scattered over the first second.
    SoundRng rng(21);
    for (int i = 0; i < 7; ++i) {
        // Draws from 0 to 1 give starts of 0.12 to 0.92 s, gains of 0.25 to 0.5 and pings of 900
        // to 2100 Hz.
        double at = 0.12 + rng.uniform() * 0.8;
        float g = float(0.25 + 0.25 * rng.uniform());
        mixTone(s,
                noiseBurst(FilterKind::Highpass, 2500, 0.01, {0.0005, 0.04, 0.0, 0.03}, g, 100 + uint32_t(i)),
                at);
        double hz = 900 + 1200 * rng.uniform();
        mixTone(s, sweepTone(Wave::Sine, hz, hz, 0.005, {0.0005, 0.05, 0.3, 0.25}, g * 0.4f), at);
    }
    return finishEffect(std::move(s), 0.85f);
}

}  // namespace assetgen
