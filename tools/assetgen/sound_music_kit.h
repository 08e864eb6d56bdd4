#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/sound_sequencer.h"

// Writing help for the tracks: instruments, chords and the lines that follow them.
namespace assetgen {

// The house instruments.
Instrument leadPulse(float duty, double vibratoSemis);  // chip lead with delayed vibrato
Instrument softLead();                                  // triangle + sine, for calm tunes
Instrument bassSynth(double cutoff);                    // saw through a low-pass, plus a sub sine
Instrument triangleBass();
Instrument arpPluck(float duty);  // short square pluck
Instrument padChord();            // slow detuned saws, dark
Instrument brass();               // bright saw stab for fanfares
Instrument kickDrum();
Instrument snareDrum();
Instrument hatClosed();
Instrument hatOpen();
Instrument crashCymbal();
Instrument tomDrum();  // pitched: the note picks the drum

// Chord tones from a name: root letter, optional '#'/'b', optional "m" (minor), "7", "sus" or "dim";
// e.g. "Am", "F", "G7", "Bb", "Dsus". Tones are MIDI numbers in the octave of `octave` (root first).
std::vector<int> chordTones(const std::string& name, int octave);

// A progression, one chord per `stepsPerChord` steps, repeated to cover `bars` × 16 steps.
struct Progression {
    std::vector<std::string> chords;
    int stepsPerChord = 16;
    const std::string& at(int step) const { return chords[size_t(step / stepsPerChord) % chords.size()]; }
    int steps() const { return int(chords.size()) * stepsPerChord; }
};

// Lines over a progression from `firstStep` for `steps` steps. A rhythm has one whitespace-separated
// token per step and repeats every chord: "R" root, "3" third, "5" fifth, "8" octave, "7" the
// fourth chord tone (or the octave), "-" hold, "." rest.
void bassLine(Part& p, int firstStep, int steps, const Progression& prog, const std::string& rhythm,
              int octave);
// Same tokens, played from the chord an octave up: arpeggios and stabs.
void chordLine(Part& p, int firstStep, int steps, const Progression& prog, const std::string& rhythm,
               int octave);
// Every chord tone held for the whole chord.
void padLine(Part& p, int firstStep, int steps, const Progression& prog, int octave);

// A tune over the progression: `rhythm` holds one character per step for one bar-long cell ('x'
// a note, '-' hold, '.' rest); strong beats take chord tones, the rest walk the scale. The same seed
// always gives the same tune, so a section can be repeated note for note.
struct TuneStyle {
    std::vector<int> scale;  // pitch classes allowed
    int low = 64, high = 84;
    uint32_t seed = 1;
};
void tuneLine(Part& p, int firstStep, int steps, const Progression& prog,
              const std::vector<std::string>& rhythms, const TuneStyle& style);

// Pitch classes of a scale on a tonic pitch class: "major", "minor", "dorian", "harmonic".
std::vector<int> scaleOf(int tonic, const std::string& mode);

}  // namespace assetgen
