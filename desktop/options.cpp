/*
 * Turns the argument list into an Options value, or into nullopt with a reason in the error
 * string. One pass over the arguments checks each option by itself and takes its value from the
 * argument after it. Rules between options are tested only after that pass, so the order on the
 * command line does not matter to them. A repeated option overwrites its earlier value, except
 * that screenshots add up.
 */
#include "desktop/options.h"

#include <charconv>

namespace desktop {
namespace {
// Declared ahead of its definition because parseSize calls it first.
template <class T>
bool parseNumber(const std::string& s, T& out);

// "WxH" with both sides from 16 to 16384 pixels.
bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    // The split is at the first x, so 1024x768 gives 1024 and 768, while 10x20x30 fails because
    // 20x30 is not a whole number. On failure w or h may already be overwritten; the caller then
    // drops the whole Options.
    if (x == std::string::npos || !parseNumber(s.substr(0, x), w) || !parseNumber(s.substr(x + 1), h))
        return false;
    return w >= 16 && h >= 16 && w <= 16384 && h <= 16384;
}

// Succeeds only if the entire string is one number that fits T. from_chars skips no leading spaces
// and takes no plus sign; an empty string or an overflow sets ec, and 12a stops before the end, so
// all of these fail.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// A campaign starts at the home screen and is played by the bot, without a window.
bool checkCampaign(Options& o, std::string* error) {
    if (!o.campaign) return true;
    if (o.stageGiven || o.unlimited || !o.replayFile.empty()) {
        *error = "--campaign starts at the home screen: no --stage, --unlimited or --replay";
        return false;
    }
    if (!o.headless) {
        *error = "--campaign runs headless (add --headless)";
        return false;
    }
    // The bot is implied, so --campaign works without --autoplay.
    o.autoplay = true;
    return true;
}
}  // namespace

const char* usage() {
    return "usage: ironhail [--headless] [--frames N] [--stage N | --unlimited | --campaign] [--autoplay]\n"
           "                [--seed N]\n"
           "                [--loadout max] [--record FILE | --replay FILE]\n"
           "                [--screenshot FRAME:FILE] [--save-dir DIR] [--assets DIR] [--fullscreen] "
           "[--mute]\n"
           "                [--size WxH] [--verbose]\n"
           "A headless run with --stage or --unlimited ends when its game is won or lost (or after --frames\n"
           "ticks) and prints one result line. --replay runs headless and fails at the first tick whose\n"
           "game state differs from the recording. --campaign (headless) lets the bot play from the home\n"
           "screen until stage 16 is cleared or --frames ticks have passed; it prints a line per game.\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. At the end of
        // the list it fails and leaves its own message in *error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v) || !parseNumber(v, o.frames) || o.frames < 0) {
                // Keeps the more exact message when value() has already written one. This relies
                // on the caller passing in an empty error string.
                if (error->empty()) *error = "--frames needs a non-negative number";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            auto colon = v.find(':');
            Screenshot s{};
            // Only the first colon splits, so 120:a:b.png means frame 120 and file a:b.png. A
            // missing frame number or an empty file name is refused.
            if (colon == std::string::npos || !parseNumber(v.substr(0, colon), s.frame) || s.frame < 0 ||
                colon + 1 >= v.size()) {
                *error = "--screenshot wants FRAME:FILE, got " + v;
                return std::nullopt;
            }
            s.file = v.substr(colon + 1);
            o.screenshots.push_back(s);
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (a == "--save-dir") {
            if (!value(o.saveDir)) return std::nullopt;
        } else if (a == "--stage") {
            if (!value(v) || !parseNumber(v, o.stage) || o.stage < 1 || o.stage > 16) {
                if (error->empty()) *error = "--stage wants a number from 1 to 16";
                return std::nullopt;
            }
            // Tells an explicit --stage 1 from the default stage, which is also 1.
            o.stageGiven = true;
        } else if (a == "--unlimited") {
            o.unlimited = true;
        } else if (a == "--campaign") {
            o.campaign = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            // The type is unsigned, so a negative seed is refused. Seed 0 still counts as given,
            // because the field is an optional.
            if (!value(v) || !parseNumber(v, s)) {
                if (error->empty()) *error = "--seed wants a number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--loadout") {
            if (!value(o.loadout)) return std::nullopt;
            if (o.loadout != "max") {
                *error = "--loadout knows only max, got " + o.loadout;
                return std::nullopt;
            }
        } else if (a == "--record") {
            if (!value(o.recordFile)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, o.width, o.height)) {
                if (error->empty()) *error = "--size wants WIDTHxHEIGHT in pixels, like 1024x768";
                return std::nullopt;
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad option still ends in an error instead of
            // the help text.
            o.help = true;
        } else {
            *error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (o.stageGiven && o.unlimited) {
        *error = "--stage and --unlimited exclude each other";
        return std::nullopt;
    }
    // Runs before the tests below because it may set autoplay, which they read. A campaign
    // combined with a replay is already refused here, so the implied autoplay cannot set off the
    // replay message.
    if (!checkCampaign(o, error)) return std::nullopt;
    if (!o.recordFile.empty() && !o.replayFile.empty()) {
        *error = "--record and --replay exclude each other";
        return std::nullopt;
    }
    // A replay brings its own start and input.
    if (!o.replayFile.empty() &&
        (o.autoplay || o.stageGiven || o.unlimited || o.seed || !o.loadout.empty())) {
        *error = "--replay takes its stage, seed, profile and input from the recording";
        return std::nullopt;
    }
    // In a window the mouse reaches the game directly and would not be in the recording.
    if (!o.recordFile.empty() && !o.headless && !o.autoplay) {
        *error = "--record in a window needs --autoplay (or use --headless)";
        return std::nullopt;
    }
    return o;
}

}  // namespace desktop
