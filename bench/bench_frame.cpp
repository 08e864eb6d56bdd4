// A recorded heavy fight (the plain boss's stage with every weapon at level 3: full waves, then the boss,
// hundreds of shots) replayed headless. Per tick: the CPU time of the game logic. Per drawn frame at
// 1365 x 768: the CPU time of building and submitting the draw batches (a tiny target keeps the software
// rasteriser out, as a phone's GPU would take that part), the draw calls, and the whole software-rendered
// frame. Every benchmark reports the process's peak memory.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_scene.h"
#include "autoplay/game_run.h"
#include "autoplay/loadout.h"
#include "bench/bench_world.h"
#include "common/data_pool.h"
#include "common/random_engine.h"
#include "data/game_records.h"
#include "data/player_info_data.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"
#include "game/bosses/boss_con.h"
#include "game/bullets/bullet_con.h"
#include "game/enemies/enemy_con.h"
#include "game/level/level_con.h"

namespace {

constexpr int kStage = 5;
constexpr uint64_t kSeed = 77;
// Twenty seconds of each part of the fight.
constexpr int kWindow = 20 * 60;

using bench::threadCpuSeconds;

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

using World = bench::PlayerWorld;

void endGame() {
    GameScene::clear();
    eng::Director::get().reset();
}

// The fight, played once by the autoplay and recorded, with where its two heavy parts start.
struct Fight {
    autoplay::Recording recording;
    uint64_t wavesStart = 0;  // the last stretch of the waves, before the boss is called
    uint64_t bossStart = 0;   // the boss is on the field
    std::string error;
};

const Fight& fight() {
    static World world;
    static Fight f = [] {
        Fight out;
        autoplay::RunConfig c;
        c.stage = kStage;
        c.seed = kSeed;
        c.autoplay = true;
        c.record = true;
        autoplay::GameRun run(c);
        if (!run.start()) {
            out.error = run.failure();
            return out;
        }
        uint64_t wavesEnd = 0;
        while (run.step()) {
            LevelCon* director = LevelCon::current();
            if (!wavesEnd && director && director->phaseFlag == LevelCon::kBossCalled) wavesEnd = run.ticks();
            if (!out.bossStart && !BossCon::bosses.empty()) out.bossStart = run.ticks();
        }
        out.recording = run.recording();
        endGame();
        if (!wavesEnd || !out.bossStart) {
            out.error = "the recorded fight never reached its boss: " + run.summary();
            return out;
        }
        out.wavesStart = wavesEnd > uint64_t(kWindow) ? wavesEnd - kWindow : 0;
        if (out.bossStart + kWindow > out.recording.ticks)
            out.error = "the boss fell too soon for the window";
        return out;
    }();
    return f;
}

// A fresh replay of the fight, fast-forwarded to a tick.
std::unique_ptr<autoplay::GameRun> replayTo(uint64_t tick, benchmark::State& state) {
    const Fight& f = fight();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return nullptr;
    }
    endGame();
    auto run = std::make_unique<autoplay::GameRun>(f.recording);
    if (!run->start()) {
        state.SkipWithError(run->failure().c_str());
        return nullptr;
    }
    while (run->ticks() < tick && run->step()) {
    }
    if (run->failed()) {
        state.SkipWithError(run->failure().c_str());
        return nullptr;
    }
    return run;
}

uint64_t windowStart(int part) {
    return part == 0 ? fight().wavesStart : fight().bossStart;
}

size_t liveObjects() {
    return BulletCon::bullets.size() + EnemyCon::enemys.size();
}

void report(benchmark::State& state, double objects, double drawCalls = -1, double maxDrawCalls = -1) {
    state.counters["objects"] = objects;
    if (drawCalls >= 0) state.counters["draw_calls"] = drawCalls;
    if (maxDrawCalls >= 0) state.counters["max_draw_calls"] = maxDrawCalls;
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["texture_pages"] = double(eng::TextureCache::shared().pageCount());
    state.SetLabel(state.range(0) == 0 ? "waves" : "boss");
}

// One tick of the game: input, actions, timers, updates, the frame step with its collision pass.
void BM_GameLogicPerTick(benchmark::State& state) {
    auto run = replayTo(windowStart(int(state.range(0))), state);
    if (!run) return;
    double objects = 0;
    for (auto _ : state) {
        double t0 = threadCpuSeconds();
        run->step();
        state.SetIterationTime(threadCpuSeconds() - t0);
        objects += double(liveObjects());
    }
    if (run->failed()) state.SkipWithError(run->failure().c_str());
    report(state, objects / double(state.iterations()));
    endGame();
}
BENCHMARK(BM_GameLogicPerTick)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The scene walk, the vertices and the batches handed to SDL for one frame. The 8 x 8 target makes SDL
// clip nearly everything, so what is measured is what the CPU spends before a GPU would draw.
void BM_BatchBuildPerFrame(benchmark::State& state) {
    auto run = replayTo(windowStart(int(state.range(0))), state);
    if (!run) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        state.SkipWithError("no software renderer");
        return;
    }
    double objects = 0, calls = 0, maxCalls = 0;
    {
        eng::Renderer renderer(sdl);
        for (auto _ : state) {
            run->step();
            double t0 = threadCpuSeconds();
            renderer.beginFrame(8.0f / 768.0f, 768.0f);
            if (eng::Scene* scene = eng::Director::get().runningScene())
                scene->visit(renderer, eng::Affine::identity());
            renderer.flush();
            state.SetIterationTime(threadCpuSeconds() - t0);
            calls += renderer.drawCallsThisFrame();
            maxCalls = std::max(maxCalls, double(renderer.drawCallsThisFrame()));
            objects += double(liveObjects());
        }
        endGame();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    report(state, objects / double(state.iterations()), calls / double(state.iterations()), maxCalls);
}
BENCHMARK(BM_BatchBuildPerFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The whole frame drawn by SDL's software renderer at 1365 x 768, as the headless runs draw it.
void BM_SoftwareFramePerFrame(benchmark::State& state) {
    auto run = replayTo(windowStart(int(state.range(0))), state);
    if (!run) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1365, 768, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        state.SkipWithError("no software renderer");
        return;
    }
    double objects = 0, calls = 0, maxCalls = 0;
    {
        eng::Renderer renderer(sdl);
        for (auto _ : state) {
            run->step();
            double t0 = threadCpuSeconds();
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            renderer.beginFrame(1.0f, 768.0f);
            if (eng::Scene* scene = eng::Director::get().runningScene())
                scene->visit(renderer, eng::Affine::identity());
            renderer.flush();
            SDL_RenderPresent(sdl);
            state.SetIterationTime(threadCpuSeconds() - t0);
            calls += renderer.drawCallsThisFrame();
            maxCalls = std::max(maxCalls, double(renderer.drawCallsThisFrame()));
            objects += double(liveObjects());
        }
        endGame();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    report(state, objects / double(state.iterations()), calls / double(state.iterations()), maxCalls);
}
// A tenth of the window: every software frame costs milliseconds.
BENCHMARK(BM_SoftwareFramePerFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kWindow / 10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
