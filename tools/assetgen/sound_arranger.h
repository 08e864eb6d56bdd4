#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/sound_music_kit.h"

// A track as a band and a list of sections; the arranger writes the parts.
namespace assetgen {

struct Section {
    Progression prog;
    int bars = 8;
    std::vector<std::string> tune;  // one-bar rhythm cells for the lead; empty: no lead
    uint32_t seed = 1;              // the same seed repeats the same tune
    bool drums = true, arp = true, pad = false, bass = true;
    bool fill = true;  // a snare run into the next section on the last bar
};

struct Band {
    double bpm = 120;
    int tonic = 9;  // pitch class
    std::string mode = "minor";
    int tuneLow = 64, tuneHigh = 84;
    Instrument lead, bass, arp, pad;
    std::string bassRhythm, arpRhythm;
    int bassOctave = 2, arpOctave = 4, padOctave = 3;
    // One bar each, one character per step: x plays, X accented, anything else rests.
    std::string kick, snare, hat, openHat;
    float leadGain = 1, bassGain = 1, arpGain = 0.8f, padGain = 0.7f, drumGain = 1;
    double leadEchoSteps = 3;
    bool crash = true;  // a cymbal at the top of every section with drums
};

Song arrange(const Band& band, const std::vector<Section>& sections);

}  // namespace assetgen
