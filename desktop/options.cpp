#include "desktop/options.h"

#include <charconv>

namespace desktop {
namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* usage() {
    return "usage: ironhail [--headless] [--frames N] [--stage N | --unlimited] [--autoplay] [--seed N]\n"
           "                [--screenshot FRAME:FILE] [--save-dir DIR] [--assets DIR] [--fullscreen] "
           "[--mute]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
                if (error->empty()) *error = "--frames needs a non-negative number";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            auto colon = v.find(':');
            Screenshot s{};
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
        } else if (a == "--unlimited") {
            o.unlimited = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v) || !parseNumber(v, s)) {
                if (error->empty()) *error = "--seed wants a number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            *error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace desktop
