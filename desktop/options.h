#pragma once
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Screenshot {
    int frame;
    std::string file;
};

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until closed (windowed) or 600 (headless)
    std::vector<Screenshot> screenshots;
    std::string assets;
    std::string saveDir;
    int stage = 1;
    bool stageGiven = false;
    bool unlimited = false;
    bool autoplay = false;
    bool campaign = false;  // --campaign: the bot plays every stage from the home screen (headless)
    std::optional<unsigned long long> seed;
    std::string loadout;     // "max" or empty
    std::string recordFile;  // --record: write the run's seed, input and state hashes here
    std::string replayFile;  // --replay: play that recording back headless
    bool fullscreen = false;
    // --size WxH: the window's (or the headless target's) size in pixels; 0: the default
    int width = 0, height = 0;
    bool mute = false;
    bool verbose = false;  // show the debug lines of the log too
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and writes the reason to *error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);
const char* usage();

}  // namespace desktop
