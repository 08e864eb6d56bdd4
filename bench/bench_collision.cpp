// The projectile pass (moves, culls and hits; the enemies' own updates excluded) on a crowded field of
// 250, 1000 and 4000 live objects (enemies above, enemy shots between, the tank's shots below, as the
// broad-phase test builds them banded), walking the lists against the grid. One iteration is one pass
// over a freshly filled field; the CPU time of the pass alone is reported, and per live object
// (ns_per_object) so that the three sizes show how the cost grows.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "autoplay/game_run.h"
#include "bench/bench_world.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_defaults.h"
#include "game/bullets/bullet_con.h"
#include "game/core/collision_pass.h"
#include "game/core/game_random.h"
#include "game/enemies/enemy_con.h"
#include "game/fx/effect_con.h"
#include "game/pickups/box_con.h"
#include "game/pickups/coin_con.h"
#include "game/player/player.h"
#include "tests/game/core/collision_scene.h"

namespace {

using bench::threadCpuSeconds;

// A running game to fill: its layers hold the objects.
struct Field : bench::SaveDir {
    std::unique_ptr<autoplay::GameRun> run;
    Field() {
        autoplay::RunConfig c;
        c.stage = 1;
        c.seed = 5;
        run = std::make_unique<autoplay::GameRun>(c);
        if (!run->start()) run.reset();
    }
    ~Field() {
        run.reset();
        GameScene::clear();
        eng::Director::get().reset();
    }
};

// What a pass leaves goes before the next field: objects, explosions, coins, boxes.
void clearField() {
    EnemyCon::clearAll();
    BulletCon::clearAll();
    if (EffectCon* fx = EffectCon::existing()) fx->clear();
    CoinCon::shared()->clear();
    BoxCon::shared()->clear();
    eng::AutoreleasePool::drain();
}

// Fills a fresh field for every iteration and times `pass` alone on it, in the mode the second argument
// names; `pass` returns what it counts (objects left, shots hitting), averaged into `counted`.
template <class Pass>
void timeOnFields(benchmark::State& state, const char* counted, Pass&& pass) {
    static Field field;
    if (!field.run) {
        state.SkipWithError("no game to fill");
        return;
    }
    const int objects = int(state.range(0));
    const auto mode = state.range(1) ? CollisionPass::Mode::Grid : CollisionPass::Mode::Full;
    double live = 0, count = 0, spent = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        clearField();
        if (Player* tank = Player::current()) tank->HP = tank->maxHP = 1e9f;
        SetGameSeed(long(seed));
        SeedRandom48FromClock();
        ih_test::fillCollisionScene(seed++, objects, true, true);
        live += double(EnemyCon::enemys.size() + BulletCon::bullets.size());
        CollisionPass::setMode(mode);
        double t0 = threadCpuSeconds();
        count += pass();
        const double took = threadCpuSeconds() - t0;
        state.SetIterationTime(took);
        spent += took;
        CollisionPass::setMode(CollisionPass::Mode::Auto);
    }
    clearField();
    state.counters["objects"] = live / double(state.iterations());
    state.counters[counted] = count / double(state.iterations());
    state.counters["ns_per_object"] = live > 0 ? spent * 1e9 / live : 0;
    state.SetLabel(mode == CollisionPass::Mode::Grid ? "grid" : "full");
}

void BM_CollisionPass(benchmark::State& state) {
    timeOnFields(state, "left", [] {
        CollisionPass::bulletPass(1.0f / 60);
        return double(EnemyCon::enemys.size() + BulletCon::bullets.size());
    });
    state.counters["rebuilds"] = double(CollisionPass::stats().gridRebuilds);
}
BENCHMARK(BM_CollisionPass)
    ->ArgsProduct({{250, 1000, 4000}, {0, 1}})
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The hit finding of the same pass alone: the grids built over the same fields, every projectile placed
// again as the pass places it after its move, and every shot of the tank queried for the enemy and the
// enemy shot it meets, with nothing moved or resolved. Full walks the lists instead (the baseline).
void BM_CollisionHits(benchmark::State& state) {
    std::vector<CollisionPass::Hit> found;
    timeOnFields(state, "shots_hitting", [&] {
        CollisionPass::findHits(found);
        return double(found.size());
    });
}
BENCHMARK(BM_CollisionHits)
    ->ArgsProduct({{250, 1000, 4000}, {0, 1}})
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
