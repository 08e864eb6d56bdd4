/*
 * Describes four tracks as data. Each function fills a `Band` with tempo, key, instruments and
 * rhythms, then writes `Section`s holding chords, tune rhythms and a seed, and `arrange` turns
 * them into a `Song`. No audio is rendered here. Chord names and rhythm strings follow the
 * notation of the music kit.
 */
#include "tools/assetgen/sound_arranger.h"
#include "tools/assetgen/sound_music.h"

namespace assetgen {

Song citySong() {
    Band b;
    b.bpm = 128, b.tonic = 9, b.mode = "minor", b.tuneLow = 64, b.tuneHigh = 86;
    b.lead = leadPulse(0.5f, 0.25), b.bass = bassSynth(700), b.arp = arpPluck(0.125f), b.pad = padChord();
    b.bassRhythm = "R . 8 . R . 8 . R . 8 . R . 8 .";
    // Eight tokens, so the figure plays twice in a 16-step chord.
    b.arpRhythm = "R 5 3 5 8 5 3 5";
    b.kick = "x.....x...x.....", b.snare = "....x.......x...", b.hat = "x.x.x.x.x.x.x.x.",
    b.openHat = "..............x.";
    b.arpGain = 0.45f, b.leadGain = 0.9f;
    // Two cells of sixteen steps take turns, one per bar. The seed fixes the tune, so changing it,
    // the chords or the cells gives another melody.
    Section a{{{"Am", "F", "C", "G"}}, 8, {"x.x.x.xxx---x.x.", "x---x.x.x-x-x---"}, 51};
    Section mid{{{"Dm", "Am", "F", "G"}}, 8, {"x--.x.x.x---x.x.", "x.x.x---x-------"}, 52};
    mid.pad = true;
    Section c{{{"F", "G", "Em", "Am"}}, 8, {"x.xxx.x.x---....", "x-x-x-x-x-------"}, 53};
    c.pad = true;
    // The first section comes back unchanged, seed included, so its tune returns between the
    // contrasting ones.
    return arrange(b, {a, mid, a, c});
}

Song warSong() {
    Band b;
    b.bpm = 116, b.tonic = 2, b.mode = "minor", b.tuneLow = 62, b.tuneHigh = 81;
    b.lead = brass(), b.bass = bassSynth(500), b.arp = arpPluck(0.25f), b.pad = padChord();
    b.bassRhythm = "R . . . R . 5 . R . . . R . 8 .";
    b.arpRhythm = "R . 5 . 8 . 5 .";
    // The snare repeats an eight-step figure, hitting steps 0, 3, 4 and 6 and then 8, 11, 12 and
    // 14.
    b.kick = "x.......x.......", b.snare = "x..xx.x.x..xx.x.", b.hat = "x...x...x...x...";
    b.arpGain = 0.35f, b.padGain = 0.8f, b.leadGain = 0.9f;
    Section a{{{"Dm", "Bb", "Gm", "Am"}}, 8, {"x--.x.x.x---x---", "x.x.x.x.x-------"}, 61};
    a.pad = true;
    Section mid{{{"Bb", "C", "Dm", "Dm"}}, 8, {"x---x---x.x.x---", "x--.x.x.x-------"}, 62};
    mid.pad = true, mid.arp = false;
    Section c{{{"Gm", "Am", "Bb", "C"}}, 8, {"x.x.x---x.x.x---", "x---x-x-x-------"}, 63};
    c.pad = true;
    return arrange(b, {a, mid, a, c});
}

Song forestSong() {
    Band b;
    // Dorian on E (pitch class 4) gives E F# G A B C# D. Its C# is the third of the A major chords
    // below; natural minor would bring a C that clashes with them.
    b.bpm = 112, b.tonic = 4, b.mode = "dorian", b.tuneLow = 64, b.tuneHigh = 83;
    b.lead = softLead(), b.bass = triangleBass(), b.arp = arpPluck(0.5f), b.pad = padChord();
    b.bassRhythm = "R . . . . . 5 . R . . . 8 . . .";
    b.arpRhythm = "R 5 8 5 3 5 8 5";
    b.kick = "x.........x.....", b.snare = "....x.......x...", b.hat = "x.x.x.x.x.x.x.x.";
    // At four steps a beat, a step lasts 60 / 112 / 4 = 0.134 s, so the lead's echo follows after
    // about 0.8 s, a beat and a half.
    b.arpGain = 0.5f, b.drumGain = 0.8f, b.leadEchoSteps = 6;
    Section a{{{"Em", "A", "Em", "A"}}, 8, {"x-----x.x---x---", "x.x.x---x-------"}, 71};
    Section mid{{{"G", "D", "A", "Em"}}, 8, {"x---x.x.x---x.x.", "x---x---x-------"}, 72};
    mid.pad = true;
    Section c{{{"Bm", "A", "G", "A"}}, 8, {"x.x.x-x-x---x---", "x-----x.x-------"}, 73};
    c.pad = true;
    return arrange(b, {a, mid, c});
}

Song bossSong() {
    Band b;
    // Harmonic minor on C raises the seventh to B, the third of the G chords that lead back to Cm.
    b.bpm = 152, b.tonic = 0, b.mode = "harmonic", b.tuneLow = 67, b.tuneHigh = 87;
    b.lead = leadPulse(0.25f, 0.4), b.bass = bassSynth(1200), b.arp = arpPluck(0.125f), b.pad = padChord();
    b.bassRhythm = "R R R R 8 R R R R R R R 8 R 5 R";
    // Four tokens, so the arpeggio climbs the chord four times in sixteen steps.
    b.arpRhythm = "R 3 5 8";
    b.kick = "x..x..x.x..x..x.", b.snare = "....x.......x...", b.hat = "xxxxxxxxxxxxxxxx";
    b.arpGain = 0.35f, b.bassGain = 0.8f;
    Section a{{{"Cm", "Ab", "Fm", "G"}}, 8, {"x.x.x.xxx---x.x.", "x---x.x.x-x-x---"}, 81};
    Section mid{{{"Cm", "Cm", "Ab", "G"}}, 8, {"x-x-x-x-x.x.x---", "x.xxx.x.x-------"}, 82};
    mid.pad = true;
    // Eight chords where the other sections have four, so at 16 steps a chord the progression runs
    // 128 steps before repeating. It closes on G, which pulls back to the Cm that opens the loop.
    Section c{
        {{"Fm", "G", "Cm", "Cm", "Ab", "Fm", "G", "G"}}, 8, {"x.x.x---x.x.x---", "xxxxx---x-------"}, 83};
    c.pad = true;
    return arrange(b, {a, mid, c});
}

}  // namespace assetgen
