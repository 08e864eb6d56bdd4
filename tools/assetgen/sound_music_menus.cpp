/*
 * Describes four more tracks in terms of a `Band` and its `Section`s, with `arrange` producing the
 * finished `Song`. The band settings hold for the whole track, while the flags set on a section
 * apply to that section, so layers come and go as the song moves through the list given to
 * `arrange`. That list sets the playing order.
 */
#include "tools/assetgen/sound_arranger.h"
#include "tools/assetgen/sound_music.h"

namespace assetgen {

Song homeSong() {
    Band b;
    // F major (tonic 5) has the pitch classes 5, 7, 9, 10, 0, 2, 4, so the Bb chords below belong
    // to the key.
    b.bpm = 108, b.tonic = 5, b.mode = "major", b.tuneLow = 65, b.tuneHigh = 84;
    b.lead = leadPulse(0.25f, 0.2), b.bass = triangleBass(), b.arp = arpPluck(0.5f), b.pad = padChord();
    b.bassRhythm = "R . . R . . 5 . R . . R . . 5 .";
    // Four tokens, played four times in a 16-step chord.
    b.arpRhythm = "R 3 5 8";
    b.kick = "x.......x.x.....", b.snare = "....x.......x...", b.hat = "x.x.x.x.x.x.x.x.";
    b.arpGain = 0.5f;
    Section a{{{"F", "C", "Dm", "Bb"}}, 8, {"x.x.x---x.x.x---", "x---x.x.x-------"}, 11};
    Section mid{{{"Gm", "C", "F", "Dm"}}, 8, {"x--.x.x.x---x.x.", "x.x.x---x-------"}, 12};
    mid.pad = true;
    Section c{
        {{"Bb", "C", "Am", "Dm", "Bb", "C", "F", "F"}}, 8, {"x---x---x.x.x---", "x.x.x.x.x-------"}, 13};
    // The pad takes over from the plucked arpeggio here, which thins the texture before the loop
    // returns to the first section.
    c.pad = true, c.arp = false;
    return arrange(b, {a, mid, c});
}

Song startSong() {
    Band b;
    b.bpm = 140, b.tonic = 4, b.mode = "minor", b.tuneLow = 67, b.tuneHigh = 88;
    b.lead = leadPulse(0.25f, 0.3), b.bass = bassSynth(900), b.arp = arpPluck(0.125f), b.pad = padChord();
    b.bassRhythm = "R . R . R . R . R . R . 8 . 5 .";
    b.arpRhythm = "R 5 8 5";
    // The kick falls on steps 0, 4, 8 and 12 and the hat on 2, 6, 10 and 14, so they alternate
    // evenly.
    b.kick = "x...x...x...x...", b.snare = "....x.......x...", b.hat = "..x...x...x...x.";
    b.arpGain = 0.45f;
    Section a{{{"Em", "C", "G", "D"}}, 8, {"x.x.x.xxx---x.x.", "x---x.x.x-x-x---"}, 21};
    a.pad = true;
    // The first cell ends in four rests, leaving a gap in the tune before the next bar. The pad is
    // not switched on here as it is in `a`.
    Section chorus{
        {{"Am", "C", "D", "D", "C", "D", "Em", "Em"}}, 8, {"x.xxx.x.x---....", "x-x-x-x-x-------"}, 22};
    return arrange(b, {a, chorus});
}

Song winSong() {
    Band b;
    b.bpm = 126, b.tonic = 0, b.mode = "major", b.tuneLow = 64, b.tuneHigh = 84;
    b.lead = brass(), b.bass = bassSynth(800), b.arp = arpPluck(0.25f), b.pad = padChord();
    b.bassRhythm = "R . . . 5 . . . R . . . 8 . 5 .";
    b.arpRhythm = "R 3 5 3";
    b.kick = "x.......x.......", b.snare = "....x.......x...", b.hat = "x.x.x.x.x.x.x.x.";
    b.arpGain = 0.4f;
    Section fanfare{{{"C", "F", "G", "C"}}, 4, {"x.xxx---x.x.x---", "x---x---x-------"}, 31};
    // The fanfare leaves the arpeggio out and keeps the pad under the brass; the march that
    // follows sets neither flag.
    fanfare.arp = false, fanfare.pad = true;
    Section march{
        {{"F", "G", "Em", "Am", "F", "G", "C", "C"}}, 8, {"x.x.x.x.x---x---", "x.x.x---x-------"}, 32};
    return arrange(b, {fanfare, march});
}

Song lossSong() {
    Band b;
    // Harmonic minor on A contains G#, the third of the E chord that ends both sections and leads
    // back to their minor chords.
    b.bpm = 80, b.tonic = 9, b.mode = "harmonic", b.tuneLow = 60, b.tuneHigh = 76;
    b.lead = softLead(), b.bass = triangleBass(), b.arp = arpPluck(0.5f), b.pad = padChord();
    // The dashes hold each note for eight steps. At four steps a beat, 80 bpm makes a step 0.1875
    // s, so root and fifth last 1.5 s each before the legato factor.
    b.bassRhythm = "R - - - - - - - 5 - - - - - - -";
    b.arpRhythm = "R . 3 . 5 . 3 .";
    b.kick = "x...............", b.snare = "", b.hat = "";
    // Six steps put the echo 1.125 s behind the lead at this tempo.
    b.arpGain = 0.35f, b.drumGain = 0.6f, b.leadEchoSteps = 6, b.crash = false;
    Section a{{{"Am", "F", "Dm", "E"}}, 4, {"x-----x.x---x---", "x---x---x-------"}, 41};
    a.pad = true, a.fill = false;
    Section b2{{{"Dm", "Am", "F", "E"}}, 4, {"x---x-x-x-------", "x-----x.x-------"}, 42};
    b2.pad = true, b2.fill = false, b2.arp = false;
    return arrange(b, {a, b2});
}

}  // namespace assetgen
