/*
 * Renders the short sounds of menus and rewards. Each function mixes tones into one mono buffer at
 * given start times, adds silence and an echo where wanted, and finishes with a fade and a set
 * peak. Because the finish rescales everything, the gains of the tones matter only relative to
 * each other.
 */
#include "tools/assetgen/sound_effect_kit.h"
#include "tools/assetgen/sound_effects.h"

namespace assetgen {

namespace {

Tone square(double hz, double gate, Adsr env, float gain, float duty = 0.5f) {
    Tone t = sweepTone(Wave::Pulse, hz, hz, gate, env, gain);
    t.duty = duty;
    return t;
}

}  // namespace

Audio clickSound() {
    // A crisp, high tick: short enough for rapid presses.
    std::vector<float> s;
    // The sine gives the tick its pitch and the highpassed noise its sharp edge; both start
    // together so they are heard as one.
    mixTone(s, sweepTone(Wave::Sine, 3200, 2200, 0.004, {0.0003, 0.015, 0.0, 0.012}, 0.7f), 0);
    mixTone(s, noiseBurst(FilterKind::Highpass, 5000, 0.002, {0.0003, 0.006, 0.0, 0.005}, 0.35f, 29), 0);
    return finishEffect(std::move(s), 0.6f);
}

Audio warningSound() {
    // Two rising whoops, done well before the next one starts 1.5 s later.
    std::vector<float> s;
    for (double at : {0.0, 0.6}) {
        // Gate and release add up to 0.53 s, so the first whoop is over before the second starts
        // at 0.6 s.
        Tone whoop = sweepTone(Wave::Pulse, 420, 980, 0.45, {0.01, 0.05, 0.9, 0.08}, 0.45f);
        whoop.filter = FilterKind::Lowpass, whoop.cutoff = 3500;
        mixTone(s, whoop, at);
        // Half the whoop's frequency at both ends keeps this an octave below it.
        mixTone(s, sweepTone(Wave::Sine, 210, 490, 0.45, {0.01, 0.05, 0.9, 0.08}, 0.3f), at);
    }
    return finishEffect(std::move(s), 0.75f);
}

Audio upgradeSound() {
    std::vector<float> s;
    // MIDI notes of a rising C major chord, 0.06 s apart; the last is held longer, and the shine
    // enters with it at 0.24 s.
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        mixTone(s, square(midiHz(notes[i]), i == 4 ? 0.18 : 0.05, {0.001, 0.12, 0.3, 0.1}, 0.35f), 0.06 * i);
    Tone shine = sweepTone(Wave::Sine, midiHz(96), midiHz(96), 0.2, {0.02, 0.1, 0.5, 0.15}, 0.12f);
    shine.vibratoHz = 8, shine.vibratoSemis = 0.25;
    mixTone(s, shine, 0.24);
    // The extra 0.2 s of silence must be there before the echo runs, giving its 0.1 s delay room
    // for two repeats after the last note.
    s.resize(s.size() + framesFor(0.2));
    addEcho(s, framesFor(0.1), 0.3f, 0.35f, false);
    return finishEffect(std::move(s), 0.65f);
}

Audio coinSound() {
    std::vector<float> s;
    mixTone(s, square(988, 0.04, {0.001, 0.02, 0.6, 0.01}, 0.4f), 0);
    // The second note lies a fourth above the first, 1319 / 988 = 1.335, and starts just after the
    // first one's gate closes.
    mixTone(s, square(1319, 0.08, {0.001, 0.1, 0.4, 0.06}, 0.4f), 0.045);
    return finishEffect(std::move(s), 0.5f);
}

Audio machineArmSound() {
    std::vector<float> s;
    Tone whine = sweepTone(Wave::Saw, 180, 360, 0.35, {0.03, 0.1, 0.8, 0.05}, 0.4f);
    whine.filter = FilterKind::Lowpass, whine.cutoff = 900, whine.q = 2;
    mixTone(s, whine, 0);
    // Starts 2 Hz above the octave of the whine, and this slight mistuning makes the two beat
    // against each other.
    Tone buzz = sweepTone(Wave::Pulse, 362, 724, 0.35, {0.03, 0.1, 0.8, 0.05}, 0.12f);
    buzz.duty = 0.2f, buzz.filter = FilterKind::Lowpass, buzz.cutoff = 1500;
    mixTone(s, buzz, 0);
    // The claws close: a thud and a short metallic ring.
    const double clamp = 0.38;
    mixTone(s, noiseBurst(FilterKind::Lowpass, 1200, 0.02, {0.0005, 0.08, 0.0, 0.06}, 0.8f, 37), clamp);
    mixTone(s, sweepTone(Wave::Sine, 140, 70, 0.05, {0.0005, 0.1, 0.2, 0.08}, 0.6f), clamp);
    // The three frequencies are not whole multiples of a common audible pitch, which makes the
    // ring sound metallic rather than tuned.
    for (double hz : {740.0, 1013.0, 1517.0})
        mixTone(s, sweepTone(Wave::Sine, hz, hz, 0.01, {0.0005, 0.1, 0.3, 0.3}, 0.1f), clamp);
    return finishEffect(std::move(s), 0.75f);
}

Audio lotteryTickSound() {
    // The wheel's pawl: a low wooden clack, lower and rounder than the button click.
    std::vector<float> s;
    // Gate and release total 0.04 s, short against the 0.166 s between restarts.
    mixTone(s, sweepTone(Wave::Triangle, 650, 500, 0.01, {0.0005, 0.04, 0.0, 0.03}, 0.7f), 0);
    Tone knock = noiseBurst(FilterKind::Bandpass, 2500, 0.003, {0.0005, 0.01, 0.0, 0.01}, 0.6f, 41);
    knock.q = 3;
    mixTone(s, knock, 0);
    return finishEffect(std::move(s), 0.55f);
}

Audio lotteryWinSound() {
    std::vector<float> s;
    const double run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        mixTone(s, square(midiHz(run[i]), 0.07, {0.001, 0.08, 0.5, 0.05}, 0.3f, 0.25f), 0.09 * i);
    // The held chord enters at 0.36 s, exactly where a fifth note of the run would fall.
    for (double n : {84.0, 88.0, 91.0}) {
        Tone held = square(midiHz(n), 0.6, {0.005, 0.15, 0.6, 0.3}, 0.22f, 0.25f);
        held.vibratoHz = 6, held.vibratoSemis = 0.2, held.vibratoDelay = 0.15;
        mixTone(s, held, 0.36);
    }
    // The fixed seed keeps the sparkle notes the same from one render to the next.
    SoundRng rng(43);
    for (int i = 0; i < 6; ++i) {
        double hz = midiHz(96 + double(rng.next() % 8));
        // Sparkles start from 0.4 to 0.9 s, all while the chord's 0.6 s gate is open.
        mixTone(s, sweepTone(Wave::Sine, hz, hz, 0.01, {0.001, 0.08, 0.0, 0.06}, 0.12f), 0.4 + 0.1 * i);
    }
    s.resize(s.size() + framesFor(0.3));
    addEcho(s, framesFor(0.13), 0.35f, 0.3f, false);
    return finishEffect(std::move(s), 0.7f);
}

}  // namespace assetgen
