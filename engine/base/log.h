#pragma once
#include <functional>
#include <string>

namespace eng {

// Plain formatted lines, most severe level first. Lines at or above the threshold go to stderr; the
// sink (tests) sees every line of every level, shown or not.
enum class LogLevel { Error, Warning, Info, Debug };

// The info level: what every line of the game and engine wrote before there were levels.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Tracing for whoever debugs (per-frame values, success notes); hidden unless the threshold is Debug.
void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Lines of this level and more severe ones are shown; Info by default.
void setLogThreshold(LogLevel threshold);
LogLevel logThreshold();
bool logShows(LogLevel level);

using LogSink = std::function<void(const std::string&)>;
// Installs a sink that sees every line (replacing any previous one); pass nullptr to remove it.
void setLogSink(LogSink sink);
// Silences stderr output (tests that provoke many errors); the sink still sees every line.
void setLogQuiet(bool quiet);

// Problems with content (missing frames, images, sheets, sounds, malformed files) are counted here.
struct AssetErrors {
    static int count();
    static void add();
    static void reset();
    // Of those, files that exist but cannot be read as what they claim to be; each is counted in
    // count() too.
    static int malformed();
    static void addMalformed();
    // Changes at every reset: what a loader remembers as failed it reports again in a new count.
    static int epoch();
};

}  // namespace eng
