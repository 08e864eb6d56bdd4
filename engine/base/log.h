#pragma once
#include <functional>
#include <string>

namespace eng {

// Plain formatted debug lines, no levels. Lines go to stderr and, for tests, to an optional sink.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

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
};

}  // namespace eng
