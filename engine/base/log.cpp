#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {
namespace {
LogSink g_sink;
bool g_quiet = false;
int g_assetErrors = 0;
int g_malformed = 0;
}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, fmt, args);
    va_end(args);
    if (!g_quiet) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_sink) g_sink(line);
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
}
int AssetErrors::malformed() {
    return g_malformed;
}
void AssetErrors::addMalformed() {
    ++g_assetErrors;
    ++g_malformed;
}

}  // namespace eng
