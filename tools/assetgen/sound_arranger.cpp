/*
 * Writes a song from a band and its sections by laying them end to end on a grid of 16 steps per
 * bar. Each instrument has one part for the whole song, and each section adds notes to the parts
 * it switches on, starting at a shared running step. Parts that stay empty are dropped at the end.
 */
#include "tools/assetgen/sound_arranger.h"

#include <algorithm>

namespace assetgen {

namespace {

void repeatHits(Part& p, int firstStep, int bars, const std::string& bar, char hit) {
    for (int b = 0; b < bars; ++b) addHits(p, firstStep + 16 * b, bar, hit);
}

}  // namespace

Song arrange(const Band& band, const std::vector<Section>& sections) {
    Song song;
    song.bpm = band.bpm;
    Part lead{band.lead, {}, band.leadGain, 0.1f, band.leadEchoSteps, 0.3f, 0.28f};
    Part bass{band.bass, {}, band.bassGain, 0.0f};
    Part arp{band.arp, {}, band.arpGain, -0.35f, 6, 0.25f, 0.2f};
    Part pad{band.pad, {}, band.padGain, 0.25f};
    Part kick{kickDrum(), {}, band.drumGain, 0.0f};
    Part snare{snareDrum(), {}, band.drumGain * 0.8f, 0.05f};
    Part hat{hatClosed(), {}, band.drumGain * 0.7f, 0.3f};
    Part open{hatOpen(), {}, band.drumGain * 0.6f, 0.3f};
    Part crash{crashCymbal(), {}, band.drumGain * 0.7f, -0.2f};
    int at = 0;
    for (const Section& s : sections) {
        int steps = 16 * s.bars;
        if (!s.tune.empty()) {
            // Two-bar motifs: the same one three times over the changing chords, then an answer.
            for (int bar = 0; bar < s.bars; bar += 2) {
                int phrase = bar / 2;
                // In an eight-bar section phrases 0 to 2 share the seed and phrase 3, bars 6 and
                // 7, gets the next one.
                uint32_t seed = phrase % 4 == 3 ? s.seed + 1 : s.seed;
                TuneStyle style{scaleOf(band.tonic, band.mode), band.tuneLow, band.tuneHigh, seed};
                Progression here = s.prog;
                // Keep the chords in step with the section, not with the phrase.
                std::vector<std::string> rotated;
                for (size_t k = 0; k < here.chords.size(); ++k)
                    rotated.push_back(s.prog.at(16 * bar + int(k) * s.prog.stepsPerChord));
                // The phrase's list starts at its own bar: with 16 steps per chord, bar 2 looks up
                // steps 32, 48 and so on.
                here.chords = rotated;
                std::vector<std::string> cells;
                // Cells wrap around: with three of them, bar 2 takes cells 2 and 0.
                for (int k = 0; k < 2; ++k) cells.push_back(s.tune[size_t(bar + k) % s.tune.size()]);
                // An odd bar count leaves a last phrase of 16 steps, so the lead does not run into
                // the next section.
                tuneLine(lead, at + 16 * bar, 16 * std::min(2, s.bars - bar), here, cells, style);
            }
        }
        if (s.bass) bassLine(bass, at, steps, s.prog, band.bassRhythm, band.bassOctave);
        if (s.arp) chordLine(arp, at, steps, s.prog, band.arpRhythm, band.arpOctave - 1);
        if (s.pad) padLine(pad, at, steps, s.prog, band.padOctave);
        if (s.drums) {
            // With a fill, snare and open hat leave the last bar free while kick and closed hat
            // play on.
            int groove = s.fill ? s.bars - 1 : s.bars;
            repeatHits(kick, at, s.bars, band.kick, 'x');
            repeatHits(snare, at, groove, band.snare, 'x');
            repeatHits(hat, at, s.bars, band.hat, 'x');
            repeatHits(open, at, groove, band.openHat, 'x');
            if (s.fill) addHits(snare, at + 16 * (s.bars - 1), "....x...x.x.xxXX", 'x');
            if (band.crash) addHits(crash, at, "X", 'x');
        }
        at += steps;
    }
    song.steps = at;
    for (Part* p : {&lead, &bass, &arp, &pad, &kick, &snare, &hat, &open, &crash})
        if (!p->notes.empty()) song.parts.push_back(std::move(*p));
    return song;
}

}  // namespace assetgen
