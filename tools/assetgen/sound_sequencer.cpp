/*
 * Writes text patterns into parts as notes on a step grid, and renders a finished `Song` to a
 * stereo loop. `addNotes` and `addHits` append notes; `renderSong` then renders each part in mono,
 * pans it, adds its echo and levels the mix. Sound that runs past the end is wrapped onto the
 * start, which makes the loop seamless, so notes must be in place before rendering.
 */
#include "tools/assetgen/sound_sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace assetgen {

// 120 bpm with 4 steps a beat gives 0.125 s. Both values must be above zero.
double stepSeconds(const Song& s) {
    return 60.0 / s.bpm / s.stepsPerBeat;
}

// Middle C, "C4", is 60, and "Bb3" is 12 * 4 + 10 = 58. Returns -1 for a name it cannot read. The
// letter may be in either case but the flat sign must be lower case, so "bb3" also gives 58.
int noteNumber(const std::string& name) {
    static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return -1;
    char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int n = kBase[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        n += 1, ++i;
    else if (name[i] == 'b')
        n -= 1, ++i;
    if (i >= name.size()) return -1;
    int octave = 0;
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size()) return -1;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    return 12 * (octave + 1) + n;
}

int addNotes(Part& p, int firstStep, const std::string& pattern, int transpose, float velocity) {
    std::istringstream in(pattern);
    std::string tok;
    int step = firstStep;
    bool holding = false;
    while (in >> tok) {
        if (tok == "-") {
            // A hold after a rest or a bad note has nothing to extend and passes as silence.
            if (holding) p.notes.back().length += 1;
        } else if (tok == ".") {
            holding = false;
        } else {
            int n = noteNumber(tok);
            if (n < 0) {
                std::fprintf(stderr, "assetgen: bad note '%s'\n", tok.c_str());
                // The bad note still uses up its step, so the notes after it stay in time.
                holding = false;
            } else {
                p.notes.push_back({double(step), 1, double(n + transpose), velocity});
                holding = true;
            }
        }
        ++step;
    }
    // The number of steps read, so a caller can place the next pattern right behind this one.
    return step - firstStep;
}

// The lower-case letter plays at 0.75 and its capital at full velocity. Other characters are rests
// that take a step, while whitespace takes none.
int addHits(Part& p, int firstStep, const std::string& pattern, char hit, double midi) {
    int step = firstStep;
    char accent = char(std::toupper(static_cast<unsigned char>(hit)));
    for (char c : pattern) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == hit)
            p.notes.push_back({double(step), 1, midi, 0.75f});
        else if (c == accent)
            p.notes.push_back({double(step), 1, midi, 1.0f});
        ++step;
    }
    return step - firstStep;
}

namespace {

Tone toneForNote(const Instrument& inst, const Tone& layer, const Note& n, double stepSec, uint32_t seed) {
    Tone t = layer;
    t.gain *= n.velocity;
    // Gives each note of a part its own seed, repeatable from run to run.
    t.seed = layer.seed + seed * 7919u;
    if (!inst.pitched) return t;
    double hz = midiHz(n.midi);
    t.freq = layer.freq * hz;
    // Zero stays zero, as it marks a layer without a pitch sweep.
    t.freqEnd = layer.freqEnd > 0 ? layer.freqEnd * hz : 0;
    // Four steps of 0.125 s with a legato of 0.9 sound for 0.45 s; the floor keeps very short
    // notes at 5 ms.
    t.gate = std::max(0.005, n.length * stepSec * inst.legato);
    return t;
}

// Renders one part into a loop of `frames` frames.
std::vector<float> renderPart(const Part& p, double stepSec, size_t frames) {
    std::vector<float> buf(frames, 0.0f);
    uint32_t index = 0;
    for (const Note& n : p.notes) {
        size_t at = framesFor(n.step * stepSec) % frames;
        for (const Tone& layer : p.inst.layers)
            mixInto(buf, renderTone(toneForNote(p.inst, layer, n, stepSec, index)), at);
        ++index;
    }
    // Tails mixed past the end are added back at the start; the modulo also handles a tail longer
    // than the whole loop.
    for (size_t i = frames; i < buf.size(); ++i) buf[i % frames] += buf[i];
    buf.resize(frames);
    return buf;
}

}  // namespace

Audio renderSong(const Song& s) {
    double stepSec = stepSeconds(s);
    size_t frames = framesFor(s.steps * stepSec);
    Audio out;
    out.left.assign(frames, 0.0f);
    out.right.assign(frames, 0.0f);
    // Leaves before `renderPart` and the echo take positions modulo `frames`.
    if (frames == 0) return out;
    for (const Part& p : s.parts) {
        std::vector<float> dry = renderPart(p, stepSec, frames);
        // Constant-power panning: the angle runs from 0 at full left to a quarter turn at full
        // right. At the centre both gains are 1; at full left they are about 1.41 and 0.
        double angle = (std::clamp(p.pan, -1.0f, 1.0f) + 1.0) * 0.25 * 3.14159265358979;
        float gl = float(std::cos(angle) * std::sqrt(2.0)) * p.gain,
              gr = float(std::sin(angle) * std::sqrt(2.0)) * p.gain;
        for (size_t i = 0; i < frames; ++i) out.left[i] += dry[i] * gl, out.right[i] += dry[i] * gr;
        if (p.echoSteps > 0 && p.echoWet > 0) {
            // The echo sits a little later on the right, which widens it.
            size_t delay = framesFor(p.echoSteps * stepSec);
            std::vector<float> echo = echoSignal(dry, delay, p.echoFeedback, true);
            size_t spread = framesFor(0.011);
            // The echo follows the part's gain but not its pan, so it is equally loud on both
            // sides.
            float w = p.echoWet * p.gain;
            for (size_t i = 0; i < frames; ++i) {
                out.left[i] += echo[i] * w;
                out.right[(i + spread) % frames] += echo[i] * w;
            }
        }
    }
    // Done once on the full mix, so the balance between parts and channels is kept.
    normalizePeak(out, s.peak);
    return out;
}

}  // namespace assetgen
