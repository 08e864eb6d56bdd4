/*
 * Turns printf-style calls into finished lines and sends them to stderr, to an installed sink, or
 * to both. The public variadic functions all funnel into write(), which consults the threshold and
 * quiet flag for stderr only. The asset error counters kept beside them are independent of what
 * gets printed.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace eng {
namespace {
LogSink g_sink;
bool g_quiet = false;
LogLevel g_threshold = LogLevel::Info;
int g_assetErrors = 0;
int g_malformed = 0;
int g_assetErrorEpoch = 0;

void write(LogLevel level, const char* fmt, va_list args) {
    bool shown = !g_quiet && logShows(level);
    // A hidden debug line costs no formatting unless a test listens.
    if (!shown && !g_sink) return;
    // Measuring the length consumes a va_list, so that pass runs on a copy and args stays fresh
    // for the real formatting.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // For "abc" n is 3 and the second call may write 4 bytes, the last being the string's own
    // terminator. A formatting error (negative n) yields an empty line.
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, fmt, args);
    if (shown) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_sink) g_sink(line);
}
}  // namespace

// A macro because va_start must run inside the variadic function itself; it relies on the last
// named parameter being called fmt.
#define IH_LOG_AT(level)         \
    do {                         \
        va_list args;            \
        va_start(args, fmt);     \
        write(level, fmt, args); \
        va_end(args);            \
    } while (0)

void log(const char* fmt, ...) {
    IH_LOG_AT(LogLevel::Info);
}
void logError(const char* fmt, ...) {
    IH_LOG_AT(LogLevel::Error);
}
void logWarning(const char* fmt, ...) {
    IH_LOG_AT(LogLevel::Warning);
}
void logDebug(const char* fmt, ...) {
    IH_LOG_AT(LogLevel::Debug);
}
void logAt(LogLevel level, const char* fmt, ...) {
    IH_LOG_AT(level);
}

#undef IH_LOG_AT

void setLogThreshold(LogLevel threshold) {
    g_threshold = threshold;
}
LogLevel logThreshold() {
    return g_threshold;
}
bool logShows(LogLevel level) {
    return static_cast<int>(level) <= static_cast<int>(g_threshold);
}

void setLogSink(LogSink sink) {
    g_sink = std::move(sink);
}
void setLogQuiet(bool quiet) {
    g_quiet = quiet;
}

int AssetErrors::count() {
    return g_assetErrors;
}
void AssetErrors::add() {
    ++g_assetErrors;
}
void AssetErrors::reset() {
    g_assetErrors = 0;
    g_malformed = 0;
    // The epoch is not zeroed with the counters, so a value remembered before the reset no longer
    // matches.
    ++g_assetErrorEpoch;
}
int AssetErrors::epoch() {
    return g_assetErrorEpoch;
}
int AssetErrors::malformed() {
    return g_malformed;
}
void AssetErrors::addMalformed() {
    ++g_assetErrors;
    ++g_malformed;
}

}  // namespace eng
