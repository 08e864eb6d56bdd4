// One director tick with 5000 nodes each running a move, scale and fade sequence (looped so every tick
// does the same work) and 10 particle systems of 200 particles: the logic cost per frame, no drawing.
#include <benchmark/benchmark.h>

#include "engine/action/actions.h"
#include "engine/particle/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kNodes = 5000;
constexpr int kSystems = 10;
constexpr int kParticles = 200;

struct Field {
    eng::RefPtr<eng::Scene> scene;
    std::vector<eng::ParticleSystem*> systems;
    Field(int nodes, int systemCount) {
        eng::Director& d = eng::Director::get();
        d.reset();
        d.setFrameSize(1365, 768);
        scene.reset(eng::Scene::create());
        d.runWithScene(scene.get());
        for (int i = 0; i < nodes; ++i) {
            eng::Node* n = eng::Node::create();
            n->setPosition(float(i % 100) * 13, float(i / 100) * 15);
            scene->addChild(n);
            float jitter = float(i % 13) * 0.01f;
            n->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::MoveBy::create(0.5f + jitter, {30, 10}), eng::ScaleTo::create(0.4f, 1.5f),
                 eng::FadeOut::create(0.3f), eng::MoveBy::create(0.5f, {-30, -10}),
                 eng::ScaleTo::create(0.4f, 1.0f), eng::FadeIn::create(0.3f)})));
        }
        eng::ParticleConfig c;
        c.maxParticles = kParticles;
        c.duration = -1;
        c.life = 1.0f;
        c.lifeVar = 0.2f;
        c.emissionRate = 400;  // keeps the pool full
        c.angleVar = 180;
        c.speed = 80;
        c.speedVar = 20;
        c.gravity = {0, -30};
        c.radialAccel = 5;
        c.tangentialAccel = 10;
        c.startSize = 12;
        c.endSize = 2;
        c.startSpinVar = 90;
        for (int i = 0; i < systemCount; ++i) {
            eng::ParticleSystem* s = eng::ParticleSystem::createWithConfig(c, nullptr);
            s->setSeed(uint64_t(i) + 1);
            s->setPosition(100 + 120 * float(i), 400);
            scene->addChild(s);
            systems.push_back(s);
        }
        for (int i = 0; i < 120; ++i) d.tick();  // fill the particle pools, settle the action lists
    }
    ~Field() { eng::Director::get().reset(); }
};

void BM_TickActionsAndParticles(benchmark::State& state) {
    Field field(int(state.range(0)), int(state.range(1)));
    eng::Director& d = eng::Director::get();
    for (auto _ : state) d.tick();
    int particles = 0;
    for (auto* s : field.systems) particles += s->particleCount();
    state.counters["actions"] = double(d.actionManager().totalCount());
    state.counters["particles"] = double(particles);
}
// The full load, then each half alone.
BENCHMARK(BM_TickActionsAndParticles)
    ->Args({kNodes, kSystems})
    ->Args({kNodes, 0})
    ->Args({0, kSystems})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
