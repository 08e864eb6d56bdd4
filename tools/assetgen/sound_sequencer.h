#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/sound_audio.h"
#include "tools/assetgen/sound_synth.h"

// Step sequencer for the music: parts of notes on a grid of steps, rendered as a seamless loop.
namespace assetgen {

// Layered tones. In a pitched instrument each layer's freq and freqEnd are ratios of the note's
// frequency and its gate follows the note; an unpitched one (drums) plays its layers as they are.
struct Instrument {
    std::vector<Tone> layers;
    bool pitched = true;
    double legato = 0.85;  // share of the note's length that is held before the release
};

struct Note {
    double step = 0, length = 1;  // in steps
    double midi = 60;
    float velocity = 1;
};

struct Part {
    Instrument inst;
    std::vector<Note> notes;
    float gain = 1, pan = 0;  // pan -1 (left) .. 1 (right)
    double echoSteps = 0;     // 0: dry
    float echoFeedback = 0.3f, echoWet = 0.3f;
};

struct Song {
    double bpm = 120;
    int stepsPerBeat = 4;
    int steps = 0;  // length of the loop
    std::vector<Part> parts;
    float peak = 0.72f;
};

double stepSeconds(const Song& s);
// Exactly `steps` steps long; whatever rings past the end is folded onto the start, so the last
// frame runs straight into the first when the track repeats.
Audio renderSong(const Song& s);

// One whitespace-separated token per step: a note name ("C4", "F#3", "Bb5"), "-" holds the previous
// note, "." rests. Returns the number of steps read.
int addNotes(Part& p, int firstStep, const std::string& pattern, int transpose = 0, float velocity = 1);
// One character per step (spaces are ignored): `hit` plays, its upper case plays accented, any other
// character rests. Returns the number of steps read.
int addHits(Part& p, int firstStep, const std::string& pattern, char hit, double midi = 60);

// MIDI number of a note name such as "C4" or "Eb5"; -1 when malformed.
int noteNumber(const std::string& name);

}  // namespace assetgen
