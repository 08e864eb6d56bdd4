#pragma once
#include <cstdint>

namespace eng {

// Where the time loading pictures went, summed over the process, for the launch breakdown that
// --verbose prints. Milliseconds; safe to add to from any thread.
class LoadTimes {
  public:
    struct Totals {
        double decodeHere = 0;   // decoded on the main thread (the cache's own loads included)
        double decodeAhead = 0;  // decoded on prefetch workers, in parallel with the main thread
        double waited = 0;       // the main thread waiting for a worker's picture
        double upload = 0;       // first copies to the renderer
        int decodedHere = 0, decodedAhead = 0, uploads = 0;
    };
    // Durations in SDL performance-counter ticks.
    static void addDecodeHere(uint64_t ticks);
    static void addDecodeAhead(uint64_t ticks);
    static void addWaited(uint64_t ticks);
    static void addUpload(uint64_t ticks);
    static Totals totals();
};

}  // namespace eng
