// The home-screen launch on the main thread, in this process: from the launch's start to its first
// frame drawn by the software renderer, then what the launch put off until after it. Arg 0 loads
// everything at once (a headless launch); arg 1 is the window run's way, the pictures decoded on
// workers from the start and the later sheets left for after the first frame. Here no window
// opens for the workers to hide behind, so arg 1 shows the main thread's share alone;
// scripts/launch-time measures whole windowed launches.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/ironhail_app.h"
#include "bench/bench_world.h"
#include "engine/app/headless.h"
#include "engine/base/ref.h"
#include "engine/render/image_prefetch.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_HomeLaunch(benchmark::State& state) {
    static bench::SaveDir world;
    const bool ahead = state.range(0) == 1;
    double first = 0, later = 0;
    for (auto _ : state) {
        eng::SpriteFrameCache::shared().clear();
        eng::TextureCache::shared().clear();
        eng::AutoreleasePool::drain();
        eng::HeadlessDriver driver;
        IronhailApp app;
        const auto t0 = std::chrono::steady_clock::now();
        std::unique_ptr<eng::ImagePrefetch> prefetch;
        if (ahead) {
            prefetch = std::make_unique<eng::ImagePrefetch>();
            prefetch->start(app.launchPictures());
        }
        app.didFinishLaunching();
        driver.render();
        const double f = msSince(t0);
        const auto t1 = std::chrono::steady_clock::now();
        app.didFinishLaunchFrame();
        const double l = msSince(t1);
        state.SetIterationTime((f + l) / 1e3);
        first += f;
        later += l;
        prefetch.reset();
        eng::Director::get().reset();
    }
    state.counters["first_frame_ms"] = first / double(state.iterations());
    state.counters["after_first_ms"] = later / double(state.iterations());
}
BENCHMARK(BM_HomeLaunch)->Arg(0)->Arg(1)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
