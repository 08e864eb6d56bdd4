// Replay files as --replay reads them (through a file, so the size limit and the checks of load run).
#include <unistd.h>

#include <cstdio>

#include "autoplay/recording.h"
#include "fuzz/fuzz_support.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ih_fuzz::setUp();
    g_path = "/tmp/ironhail-fuzz-replay-" + std::to_string(::getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = ih_fuzz::text(data, size);
    std::string error;
    auto r = autoplay::Recording::fromText(text, &error);
    if (r) {
        // What is accepted writes back to text that reads the same.
        auto again = autoplay::Recording::fromText(r->toText(), &error);
        if (!again) __builtin_trap();
    }
    if (std::FILE* f = std::fopen(g_path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        auto loaded = autoplay::Recording::load(g_path, &error);
        (void)loaded;
    }
    return 0;
}
