/*
 * Turns chord names and rhythm strings into notes appended to a `Part`. `chordTones` and `scaleOf`
 * supply the pitches; `bassLine` and `chordLine` share `line`, which reads one token per step,
 * `padLine` holds whole chords, and `tuneLine` composes a melody from a seed. Progressions and
 * rhythms are counted from the start of the call, and `firstStep` is added only when a note is
 * stored, so each call begins on the first chord.
 */
#include "tools/assetgen/sound_music_kit.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace assetgen {

namespace {

std::vector<std::string> tokensOf(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// Tune cells use one character per step, so spaces can group them for reading without adding
// steps.
std::string cellOf(const std::string& s) {
    std::string out;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// Adds the token's note at `step`; "-" extends the line's last note. Returns whether a note sounds.
bool playToken(Part& p, const std::string& tok, const std::vector<int>& tones, int step, bool holding) {
    if (tok == "-") {
        // `holding` is true only after this line has pushed a note, so `back()` exists and is the
        // line's own note.
        if (holding) p.notes.back().length += 1;
        return holding;
    }
    // Stays at -1 for "." and for unknown tokens, so a mistyped token plays as a rest without a
    // message.
    int n = -1;
    if (tok == "R")
        n = tones[0];
    else if (tok == "3")
        n = tones[1];
    else if (tok == "5")
        n = tones[2];
    else if (tok == "8")
        n = tones[0] + 12;
    else if (tok == "7")
        n = tones.size() > 3 ? tones[3] : tones[0] + 12;
    if (n < 0) return false;
    p.notes.push_back({double(step), 1, double(n), 1});
    return true;
}

void line(Part& p, int firstStep, int steps, const Progression& prog, const std::string& rhythm, int octave) {
    std::vector<std::string> toks = tokensOf(rhythm);
    // An empty rhythm adds nothing; it would also make the modulo below divide by zero.
    if (toks.empty()) return;
    bool holding = false;
    for (int s = 0; s < steps; ++s) {
        // The rhythm restarts with each chord, not just when its tokens run out. With 16 steps a
        // chord and "R 5 8 5", step 18 is step 2 of the second chord and plays "8".
        int inChord = s % prog.stepsPerChord;
        if (inChord == 0 && holding && toks[0] == "-")
            holding = false;  // a new chord never holds the old one
        std::vector<int> tones = chordTones(prog.at(s), octave);
        holding = playToken(p, toks[size_t(inChord) % toks.size()], tones, firstStep + s, holding);
    }
}

}  // namespace

// Works in semitones above C. "Bb" in octave 2: B is 11, the flat makes 10, the root is 12 * 3 +
// 10 = 46, and the major triad is 46, 50, 53. An empty name or unknown letter falls back to C.
std::vector<int> chordTones(const std::string& name, int octave) {
    static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};
    int pc = 0;
    size_t i = 0;
    if (!name.empty()) {
        char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
        if (letter >= 'A' && letter <= 'G') pc = kBase[letter - 'A'];
        i = 1;
    }
    if (i < name.size() && name[i] == '#')
        pc += 1, ++i;
    else if (i < name.size() && name[i] == 'b')
        pc -= 1, ++i;
    std::string rest = name.substr(std::min(i, name.size()));
    // Adding 12 before the modulo keeps the pitch class in 0 to 11: "Cb" gives -1, which becomes
    // 11.
    int root = 12 * (octave + 1) + (pc + 12) % 12;
    // "maj7" also starts with 'm', so it is ruled out here; "m7" stays minor.
    bool minor = !rest.empty() && rest[0] == 'm' && rest.rfind("maj", 0) != 0;
    std::vector<int> tones;
    if (rest.find("dim") != std::string::npos)
        tones = {root, root + 3, root + 6};
    else if (rest.find("sus") != std::string::npos)
        tones = {root, root + 5, root + 7};
    else
        tones = {root, root + (minor ? 3 : 4), root + 7};
    // Tested before the plain '7', which "maj7" also contains and which would add the flat
    // seventh.
    if (rest.find("maj7") != std::string::npos)
        tones.push_back(root + 11);
    else if (rest.find('7') != std::string::npos)
        tones.push_back(root + 10);
    return tones;
}

void bassLine(Part& p, int firstStep, int steps, const Progression& prog, const std::string& rhythm,
              int octave) {
    line(p, firstStep, steps, prog, rhythm, octave);
}

void chordLine(Part& p, int firstStep, int steps, const Progression& prog, const std::string& rhythm,
               int octave) {
    line(p, firstStep, steps, prog, rhythm, octave + 1);
}

void padLine(Part& p, int firstStep, int steps, const Progression& prog, int octave) {
    for (int s = 0; s < steps; s += prog.stepsPerChord) {
        // The last chord is cut at the end of the range: 40 steps at 16 a chord give lengths 16,
        // 16 and 8.
        int len = std::min(prog.stepsPerChord, steps - s);
        for (int n : chordTones(prog.at(s), octave))
            p.notes.push_back({double(firstStep + s), double(len), double(n), 1});
    }
}

// Any name other than the three tested, "minor" included, gives natural minor. The result is not
// sorted after the shift: minor on 9 is 9, 11, 0, 2, 4, 5, 7. `tuneLine` only looks for
// membership, so the order does not matter there.
std::vector<int> scaleOf(int tonic, const std::string& mode) {
    std::vector<int> steps;
    if (mode == "major")
        steps = {0, 2, 4, 5, 7, 9, 11};
    else if (mode == "dorian")
        steps = {0, 2, 3, 5, 7, 9, 10};
    else if (mode == "harmonic")
        steps = {0, 2, 3, 5, 7, 8, 11};
    else
        steps = {0, 2, 3, 5, 7, 8, 10};
    for (int& s : steps) s = (s + tonic) % 12;
    return steps;
}

// Moves an index through the allowed scale notes: strong or long notes jump to a nearby chord
// tone, the others step one or two places. Random numbers are drawn only for sounding notes and in
// a fixed order, so adding, dropping or reordering a draw changes the tune from that point on.
void tuneLine(Part& p, int firstStep, int steps, const Progression& prog,
              const std::vector<std::string>& rhythms, const TuneStyle& style) {
    std::vector<int> allowed;
    // Filled from low to high, so neighbouring indices are neighbouring scale notes.
    for (int m = style.low; m <= style.high; ++m)
        if (std::find(style.scale.begin(), style.scale.end(), m % 12) != style.scale.end())
            allowed.push_back(m);
    if (allowed.empty() || rhythms.empty()) return;
    std::vector<std::string> cells;
    for (const std::string& r : rhythms) cells.push_back(cellOf(r));
    SoundRng rng(style.seed);
    size_t at = allowed.size() / 2;  // index into `allowed` of the last note
    int centre = (style.low + style.high) / 2;
    bool holding = false;
    for (int s = 0; s < steps; ++s) {
        // Cells change every 16 steps whatever the chord length, and wrap when there are more bars
        // than cells.
        const std::string& cell = cells[size_t(s / 16) % cells.size()];
        char c = cell.empty() ? '.' : cell[size_t(s % 16) % cell.size()];
        if (c == '-') {
            if (holding) p.notes.back().length += 1;
            continue;
        }
        if (c != 'x') {
            holding = false;
            continue;
        }
        // Counts the holds after this note within its cell: "x---" gives 3. From two holds up, the
        // note is long enough that a tone outside the chord would stand out.
        int held = 0;
        for (size_t k = size_t(s % 16) + 1; k < cell.size() && cell[k] == '-'; ++k) ++held;
        // The octave is arbitrary, as only pitch classes are compared.
        std::vector<int> chord = chordTones(prog.at(s), 4);
        auto inChord = [&](int m) {
            for (int t : chord)
                if (t % 12 == m % 12) return true;
            return false;
        };
        if (s % 4 == 0 || held >= 2) {
            // Nearest chord tones, usually the closest one.
            std::vector<size_t> near;
            for (size_t i = 0; i < allowed.size(); ++i)
                if (inChord(allowed[i])) near.push_back(i);
            // Ties go to the lower note. Without that rule, equal distances could be sorted
            // differently by another standard library and the tune would change.
            std::sort(near.begin(), near.end(), [&](size_t a, size_t b) {
                long da = std::labs(long(a) - long(at)), db = std::labs(long(b) - long(at));
                return da != db ? da < db : a < b;
            });
            // About one time in three the second-nearest tone is taken, which keeps the line from
            // sitting on one note. With no chord tone in range the last pitch repeats.
            if (!near.empty()) at = near[near.size() > 1 && rng.uniform() < 0.35 ? 1 : 0];
        } else {
            int m = allowed[at];
            // Pulls the tune back to the middle: in a range of 64 to 84 the centre is 74, so above
            // 79 it rises with chance 0.3 and below 69 with 0.7.
            double up = m > centre + 5 ? 0.3 : m < centre - 5 ? 0.7 : 0.5;
            int dir = rng.uniform() < up ? 1 : -1;
            int size = rng.uniform() < 0.75 ? 1 : 2;
            long next = long(at) + dir * size;
            // A step off either end is turned around; the clamp covers lists so short that the
            // turned step misses too.
            if (next < 0 || next >= long(allowed.size())) next = long(at) - dir * size;
            at = size_t(std::clamp(next, 0L, long(allowed.size()) - 1));
        }
        p.notes.push_back({double(firstStep + s), 1, double(allowed[at]), s % 8 == 0 ? 1.0f : 0.85f});
        holding = true;
    }
}

}  // namespace assetgen
