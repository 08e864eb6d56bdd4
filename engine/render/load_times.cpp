/*
 * Sums durations and counts pictures in process-wide atomics, one pair per kind of work, and turns
 * ticks into milliseconds only when the totals are read.
 */
#include "engine/render/load_times.h"

#include <SDL.h>

#include <atomic>

namespace eng {
namespace {

struct Sum {
    std::atomic<uint64_t> ticks{0};
    std::atomic<int> count{0};
    // Relaxed order is enough because no other data is published through these counters. The two
    // additions are separate steps, so a reader on another thread may see one without the other.
    void add(uint64_t t) {
        ticks.fetch_add(t, std::memory_order_relaxed);
        count.fetch_add(1, std::memory_order_relaxed);
    }
    // At 10,000,000 ticks per second, 25,000 ticks give 2.5 ms.
    double ms() const {
        return double(ticks.load(std::memory_order_relaxed)) * 1000.0 / double(SDL_GetPerformanceFrequency());
    }
};

Sum g_here, g_ahead, g_waited, g_upload;

}  // namespace

void LoadTimes::addDecodeHere(uint64_t ticks) {
    g_here.add(ticks);
}
void LoadTimes::addDecodeAhead(uint64_t ticks) {
    g_ahead.add(ticks);
}
void LoadTimes::addWaited(uint64_t ticks) {
    g_waited.add(ticks);
}
void LoadTimes::addUpload(uint64_t ticks) {
    g_upload.add(ticks);
}

LoadTimes::Totals LoadTimes::totals() {
    Totals t;
    t.decodeHere = g_here.ms();
    t.decodeAhead = g_ahead.ms();
    t.waited = g_waited.ms();
    t.upload = g_upload.ms();
    t.decodedHere = g_here.count.load(std::memory_order_relaxed);
    t.decodedAhead = g_ahead.count.load(std::memory_order_relaxed);
    t.uploads = g_upload.count.load(std::memory_order_relaxed);
    return t;
}

}  // namespace eng
