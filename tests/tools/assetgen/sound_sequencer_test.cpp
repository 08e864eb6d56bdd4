/*
 * Checks the path from text patterns to sound: note and chord names become MIDI numbers, patterns
 * and progressions become notes in a Part, and renderSong() turns the parts into looping stereo
 * audio. Most tests inspect the notes directly, while the two that render use the plain sine from
 * sinePart() so that pitch and level are easy to measure. Positions and lengths are in steps, four
 * to the beat.
 */
#include "tools/assetgen/sound_sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/sound_analysis.h"
#include "tools/assetgen/sound_music_kit.h"

namespace assetgen {
namespace {

TEST(SoundSequencer, ReadsNoteNames) {
    struct Row {
        const char* name;
        int midi;
    };
    // The number is 12 * (octave + 1) plus the semitone above C, so Bb5 is 72 + 10 = 82. C10 shows
    // that values above MIDI's 127 are accepted; malformed names give -1.
    for (Row r : {Row{"C4", 60}, Row{"A4", 69}, Row{"F#3", 54}, Row{"Bb5", 82}, Row{"c4", 60}, Row{"B-1", 11},
                  Row{"C10", 132}, Row{"H4", -1}, Row{"C", -1}, Row{"C#", -1}, Row{"Cx4", -1}, Row{"", -1},
                  Row{"E4x", -1}})
        EXPECT_EQ(noteNumber(r.name), r.midi) << r.name;
}

TEST(SoundSequencer, NotePatternsHoldAndRest) {
    Part p;
    // The return value counts the tokens, bad one and rests included, so a caller can tell how far
    // the pattern reached. The 12 transposes by an octave: C4 goes from 60 to 72.
    EXPECT_EQ(addNotes(p, 16, "C4 - - . E4 - G4 . - Zz A4", 12, 0.5f), 11);
    ASSERT_EQ(p.notes.size(), 4u);
    EXPECT_EQ(p.notes[0].step, 16);
    EXPECT_EQ(p.notes[0].length, 3);
    EXPECT_EQ(p.notes[0].midi, 72);
    EXPECT_FLOAT_EQ(p.notes[0].velocity, 0.5f);
    EXPECT_EQ(p.notes[1].step, 20);
    EXPECT_EQ(p.notes[1].length, 2);
    EXPECT_EQ(p.notes[2].step, 22);
    EXPECT_EQ(p.notes[2].length, 1);  // the hold after a rest holds nothing
    EXPECT_EQ(p.notes[3].step, 26);   // the bad token still takes its step
    EXPECT_EQ(p.notes[3].midi, 81);
}

TEST(SoundSequencer, HitPatternsAccentAndSkipSpaces) {
    Part p;
    // Without the space there are eight characters, so the last hit is at 4 + 7 = 11.
    EXPECT_EQ(addHits(p, 4, "x.X. x-.x", 'x', 40), 8);
    ASSERT_EQ(p.notes.size(), 4u);
    EXPECT_EQ(p.notes[0].step, 4);
    EXPECT_EQ(p.notes[1].step, 6);
    EXPECT_GT(p.notes[1].velocity, p.notes[0].velocity);
    EXPECT_EQ(p.notes[2].step, 8);
    EXPECT_EQ(p.notes[3].step, 11);
    EXPECT_EQ(p.notes[3].midi, 40);
}

Part sinePart(float pan) {
    Tone t;
    t.wave = Wave::Sine;
    // For a pitched instrument this is a multiple of the note's frequency, so 1.0 plays A4 at 440
    // Hz.
    t.freq = 1.0;
    t.env = {0.005, 0.05, 0.8, 0.4};
    return Part{{{t}, true, 1.0}, {}, 1.0f, pan};
}

TEST(SoundSequencer, SongsAreWholeStepsLongAndWrapTheirTails) {
    Song s;
    s.bpm = 120;
    s.steps = 32;  // two bars at 8 steps a second: 4 s
    Part p = sinePart(0);
    // The note fills steps 30 and 31 and ends exactly at the loop point, so its 0.4 s release
    // falls wholly outside and has to wrap round.
    addNotes(p, 30, "A4 -");  // rings past the end of the loop
    s.parts.push_back(p);
    Audio a = renderSong(s);
    EXPECT_DOUBLE_EQ(stepSeconds(s), 0.125);
    ASSERT_EQ(a.frames(), framesFor(4.0));
    ASSERT_TRUE(a.stereo());
    EXPECT_NEAR(peakOf(a), s.peak, 1e-6);
    // The release that passed the end now sounds at the start, so the loop joins smoothly.
    std::vector<float> m = mixDown(a);
    // The window is as long as the slice, so the envelope has a single value covering the first 45
    // ms.
    EXPECT_GT(envelope(std::vector<float>(m.begin(), m.begin() + 2000), 2000)[0], 0.05);
    EXPECT_LT(seamStep(a), 2 * stepQuantile(a, 0.999));
    EXPECT_NEAR(dominantHz(m, 0, 4096), 440, 10);
    // Nothing between the tail and the note.
    EXPECT_LT(envelope(std::vector<float>(m.begin() + long(framesFor(1.0)), m.begin() + long(framesFor(3.0))),
                       framesFor(2.0))[0],
              1e-6);
}

TEST(SoundSequencer, PanSendsAPartToOneSide) {
    Song s;
    s.steps = 16;
    Part p = sinePart(-1);
    addNotes(p, 0, "A4 - - -");
    s.parts.push_back(p);
    Audio a = renderSong(s);
    // Each side is copied into a mono Audio of its own so that rmsOf() measures it alone.
    Audio right;
    right.left = a.right;
    Audio left;
    left.left = a.left;
    EXPECT_GT(rmsOf(left), 0.05);
    EXPECT_LT(rmsOf(right), 1e-6);
}

TEST(SoundSequencer, ChordNamesGiveTheirTones) {
    struct Row {
        const char* name;
        int octave;
        std::vector<int> tones;
    };
    // The octave places the root, and the other tones stack upwards from it without folding back:
    // G7 in octave 3 runs from 55 up to 65, past C4.
    for (const Row& r :
         {Row{"Am", 3, {57, 60, 64}}, Row{"C", 4, {60, 64, 67}}, Row{"G7", 3, {55, 59, 62, 65}},
          Row{"Bb", 3, {58, 62, 65}}, Row{"F#m", 3, {54, 57, 61}}, Row{"Dsus", 3, {50, 55, 57}},
          Row{"Bdim", 3, {59, 62, 65}}, Row{"Cmaj7", 4, {60, 64, 67, 71}}, Row{"Em7", 4, {64, 67, 71, 74}}})
        EXPECT_EQ(chordTones(r.name, r.octave), r.tones) << r.name;
}

TEST(SoundSequencer, BassAndChordLinesFollowTheProgression) {
    Progression prog{{"C", "G"}, 4};
    Part bass;
    bassLine(bass, 8, 8, prog, "R . 5 -", 2);
    ASSERT_EQ(bass.notes.size(), 4u);
    std::vector<std::pair<double, double>> got;
    for (const Note& n : bass.notes) got.push_back({n.step, n.midi});
    // The four-step pattern plays twice, once per chord. C gives 36 and its fifth 43, then G gives
    // 43 and its fifth 50.
    std::vector<std::pair<double, double>> want = {{8, 36}, {10, 43}, {12, 43}, {14, 50}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(bass.notes[1].length, 2);
    Part arp;
    chordLine(arp, 0, 4, prog, "R 3 5 8", 3);
    ASSERT_EQ(arp.notes.size(), 4u);
    EXPECT_EQ(arp.notes[0].midi, 60);
    EXPECT_EQ(arp.notes[3].midi, 72);
    Part pad;
    padLine(pad, 0, 8, prog, 3);
    EXPECT_EQ(pad.notes.size(), 6u);
    // Each chord adds three notes together, so index 3 is the first note of the second chord.
    EXPECT_EQ(pad.notes[3].step, 4);
    EXPECT_EQ(pad.notes[3].length, 4);
}

TEST(SoundSequencer, TunesKeepToScaleRangeRhythmAndChords) {
    Progression prog{{"Am", "F", "C", "G"}, 16};
    TuneStyle style{scaleOf(9, "minor"), 64, 84, 5};
    std::vector<std::string> rhythm = {"x.x.x---x.x.x---", "x---x.xx x-------"};
    Part a, b, c;
    tuneLine(a, 0, 64, prog, rhythm, style);
    tuneLine(b, 0, 64, prog, rhythm, style);
    style.seed = 6;
    // Only the seed changes, so any difference in pitch between the tunes comes from it.
    tuneLine(c, 0, 64, prog, rhythm, style);
    ASSERT_FALSE(a.notes.empty());
    auto pitches = [](const Part& p) {
        std::vector<double> v;
        for (const Note& n : p.notes) v.push_back(n.midi);
        return v;
    };
    EXPECT_EQ(pitches(a), pitches(b));
    EXPECT_NE(pitches(a), pitches(c));
    std::vector<int> scale = scaleOf(9, "minor");
    for (const Note& n : a.notes) {
        int step = int(n.step);
        // The rhythms alternate by bar. The second is written here without its space, which takes
        // up no step.
        const std::string cell = step / 16 % 2 ? "x---x.xxx-------" : "x.x.x---x.x.x---";
        EXPECT_EQ(cell[size_t(step % 16)], 'x') << step;
        EXPECT_GE(n.midi, 64);
        EXPECT_LE(n.midi, 84);
        EXPECT_NE(std::find(scale.begin(), scale.end(), int(n.midi) % 12), scale.end()) << n.midi;
        // Only notes on a beat must belong to the chord; those between need only fit the scale.
        // Comparing modulo 12 ignores the octave.
        if (step % 4 == 0) {
            std::vector<int> chord = chordTones(prog.at(step), 4);
            bool inChord =
                std::any_of(chord.begin(), chord.end(), [&](int t) { return t % 12 == int(n.midi) % 12; });
            EXPECT_TRUE(inChord) << "step " << step << " midi " << n.midi;
        }
    }
}

// Values are pitch classes from 0 to 11 in scale order, not sorted, so A minor goes 9, 11 and then
// wraps to 0.
TEST(SoundSequencer, ScalesStartOnTheirTonic) {
    EXPECT_EQ(scaleOf(0, "major"), (std::vector<int>{0, 2, 4, 5, 7, 9, 11}));
    EXPECT_EQ(scaleOf(9, "minor"), (std::vector<int>{9, 11, 0, 2, 4, 5, 7}));
    EXPECT_EQ(scaleOf(9, "harmonic"), (std::vector<int>{9, 11, 0, 2, 4, 5, 8}));
    EXPECT_EQ(scaleOf(4, "dorian"), (std::vector<int>{4, 6, 7, 9, 11, 1, 2}));
}

}  // namespace
}  // namespace assetgen
