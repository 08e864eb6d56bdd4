// What a player feels as hitches and slow frames. Per stage (one of each scene, played to its end by the
// bot with every upgrade): the worst tick and the 99th percentile of the game logic, the bot's own
// thinking excluded. And the software-rendered frame at 1365 x 768 in power mode (its backdrop stretched
// over sixteen screens) against a normal frame of the same moment, with and without the renderer
// cutting quads to the view.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "autoplay/game_run.h"
#include "autoplay/loadout.h"
#include "bench/bench_world.h"
#include "common/data_pool.h"
#include "data/game_records.h"
#include "data/player_info_data.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"
#include "game/player/player.h"

namespace {

using bench::threadCpuSeconds;

using World = bench::PlayerWorld;

World& world() {
    static World w;
    return w;
}

void endGame() {
    GameScene::clear();
    eng::Director::get().reset();
}

// Every tick of a whole stage, from its first to its result; stage 0 is ten minutes of unlimited mode
// (its scene changes included), or less if the tank falls first. It runs last: it leaves the game's
// difficulty raised, which would change the stages after it.
void BM_StageTicks(benchmark::State& state) {
    world();
    std::vector<double> ticks;
    std::string summary;
    for (auto _ : state) {
        endGame();
        autoplay::RunConfig c;
        c.stage = std::max(1, int(state.range(0)));
        c.unlimited = state.range(0) == 0;
        if (c.unlimited) c.maxTicks = 10 * 60 * 60;
        c.seed = 1;
        c.autoplay = true;
        autoplay::GameRun run(c);
        if (!run.start()) {
            state.SkipWithError(run.failure().c_str());
            return;
        }
        double total = 0;
        while (!run.over()) {
            run.beforeTick();
            if (run.over()) break;
            double t0 = threadCpuSeconds();
            eng::Director::get().tick();
            double t = threadCpuSeconds() - t0;
            run.afterTick();
            // The tick that ends the game opens its result screen, which loads its own pictures.
            if (run.over()) break;
            ticks.push_back(t);
            total += t;
        }
        summary = run.summary();
        state.SetIterationTime(total);
        endGame();
    }
    if (ticks.empty()) return;
    std::vector<double> sorted = ticks;
    std::sort(sorted.begin(), sorted.end());
    // The first tick builds the game's first frame; what follows is play.
    double worstPlay = *std::max_element(ticks.begin() + 1, ticks.end());
    state.counters["ticks"] = double(ticks.size());
    // Ticks of play above the 2 ms a frame can spare for the game's logic.
    state.counters["over_2ms"] =
        double(std::count_if(ticks.begin() + 1, ticks.end(), [](double t) { return t > 2e-3; }));
    state.counters["first_tick_ms"] = ticks.front() * 1e3;
    state.counters["worst_play_tick_ms"] = worstPlay * 1e3;
    state.counters["p99_us"] = sorted[size_t(double(sorted.size() - 1) * 0.99)] * 1e6;
    state.counters["mean_us"] = [&] {
        double s = 0;
        for (double t : ticks) s += t;
        return s / double(ticks.size()) * 1e6;
    }();
    state.SetLabel(summary);
}
BENCHMARK(BM_StageTicks)
    ->DenseRange(1, 8)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The frame drawn by SDL's software renderer: 0 a normal frame, 1 in power mode, 2 in power mode with
// every quad submitted whole.
void BM_PowerModeSoftwareFrame(benchmark::State& state) {
    world();
    endGame();
    autoplay::RunConfig c;
    c.stage = 5;
    c.seed = 9;
    c.autoplay = true;
    autoplay::GameRun run(c);
    if (!run.start()) {
        state.SkipWithError(run.failure().c_str());
        return;
    }
    // Into play: past the banner, the first waves in.
    for (int i = 0; i < 600 && run.step(); ++i) {
    }
    const int kind = int(state.range(0));
    if (kind > 0) {
        Player* tank = Player::current();
        if (!tank) {
            state.SkipWithError("no tank");
            return;
        }
        tank->powerKill();
        run.step();
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1365, 768, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        state.SkipWithError("no software renderer");
        return;
    }
    double dropped = 0, clipped = 0;
    {
        eng::Renderer renderer(sdl);
        renderer.setSoftwareSurface(surface);  // as the headless driver draws
        renderer.setClipping(kind != 2);
        for (auto _ : state) {
            double t0 = threadCpuSeconds();
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            renderer.beginFrame(1.0f, 768.0f);
            if (eng::Scene* scene = eng::Director::get().runningScene())
                scene->visit(renderer, eng::Affine::identity());
            renderer.flush();
            SDL_RenderPresent(sdl);
            state.SetIterationTime(threadCpuSeconds() - t0);
            dropped += renderer.droppedQuadsThisFrame();
            clipped += renderer.clippedQuadsThisFrame();
        }
        endGame();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    state.counters["dropped_quads"] = dropped / double(state.iterations());
    state.counters["cut_quads"] = clipped / double(state.iterations());
    state.SetLabel(kind == 0 ? "normal" : kind == 1 ? "power mode" : "power mode, uncut");
}
BENCHMARK(BM_PowerModeSoftwareFrame)
    ->DenseRange(0, 2)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
