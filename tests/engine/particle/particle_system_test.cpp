/*
 * Steps particle systems through a test world in ticks of 1/60 s and checks emission, lifetimes,
 * removal, movement and replay. A system does nothing until it sits in the running scene; from
 * then on each tick emits, ages and moves its particles. Most expected numbers are worked out from
 * rate, lifetime and tick count, so a change to the tick length or to the fixture plists shifts
 * them. Systems made by create are held by the scene once added, and tests that read one after its
 * removal keep a reference of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/particle/particle_system.h"
#include "engine/scene/node.h"
#include "tests/engine/particle/particle_test_support.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

class ParticleSystemTicks : public test::ParticleAssetsTest {
  protected:
    test::World world;
};

TEST_F(ParticleSystemTicks, SteadyEmissionFollowsTheRateAndTheCap) {
    ParticleSystem* s = ParticleSystem::create("steady.plist");  // 30 per second, 1 s lives, cap 30
    ASSERT_NE(s, nullptr);
    world.scene->addChild(s);
    world.ticks(1);
    // At 30 per second a tick is worth half a particle. The fraction is carried over, so the first
    // particle appears on tick 2 and the 30th on tick 60.
    EXPECT_EQ(s->totalEmitted(), 0);
    world.ticks(1);
    EXPECT_EQ(s->totalEmitted(), 1);
    world.ticks(58);
    EXPECT_EQ(s->totalEmitted(), 30);
    EXPECT_EQ(s->particleCount(), 30);
    // The tick of birth counts toward a particle's age: born on tick 2, the first one has lived 60
    // ticks on tick 61. That tick only brings the carry to a half, so nothing replaces it yet.
    world.ticks(1);
    EXPECT_EQ(s->particleCount(), 29);  // the first one lived its second
    world.ticks(59);
    EXPECT_NEAR(s->totalEmitted(), 60, 1);
    EXPECT_GE(s->particleCount(), 29);
    EXPECT_LE(s->particleCount(), 30);
    EXPECT_TRUE(s->isActive());
}

TEST_F(ParticleSystemTicks, BurstEmitsForItsDurationAndEachParticleLivesItsLife) {
    ParticleSystem* s = ParticleSystem::create("explosion.plist");  // 0.1 s at 1200/s, 0.5 s lives
    ASSERT_NE(s, nullptr);
    world.scene->addChild(s);
    world.ticks(1);
    // 1200 per second over 60 ticks gives 20 particles in each tick.
    EXPECT_EQ(s->particleCount(), 20);
    world.ticks(5);
    // Six ticks make up the 0.1 s duration, and 6 * 20 = 120 stays under the cap of 200, so the
    // cap holds nothing back.
    EXPECT_EQ(s->totalEmitted(), 120);
    EXPECT_FALSE(s->isActive());
    world.ticks(23);  // tick 29: the first batch still lives
    EXPECT_EQ(s->particleCount(), 120);
    world.ticks(1);  // tick 30: the first batch has had its 0.5 s
    EXPECT_EQ(s->particleCount(), 100);
    // On tick 34 the first five batches are gone; the sixth, born on tick 6, dies on tick 35.
    world.ticks(4);
    EXPECT_EQ(s->particleCount(), 20);
    world.ticks(1);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_EQ(s->totalEmitted(), 120);
    EXPECT_TRUE(s->isRunning());  // no auto-remove asked
}

TEST_F(ParticleSystemTicks, AutoRemoveTakesTheSystemOffItsParentWhenDone) {
    Node* layer = Node::create();
    world.scene->addChild(layer);
    ParticleSystem* s = ParticleSystem::create("explosion.plist");
    // Watches the system without keeping it alive, so its destruction can be seen after the raw
    // pointer has become invalid.
    WeakPtr<ParticleSystem> weak(s);
    s->setAutoRemoveOnFinish(true);
    layer->addChild(s, -1);
    // One tick before the end: the last batch still lives, and a system with living particles is
    // not removed.
    world.ticks(34);
    EXPECT_TRUE(s->isRunning());
    EXPECT_EQ(layer->childCount(), 1u);
    // Tick 35 kills the last batch and the system with it, so from here only the layer and the
    // weak pointer may be read.
    world.ticks(1);
    EXPECT_EQ(layer->childCount(), 0u);
    EXPECT_FALSE(weak);  // the layer held the only reference
}

TEST_F(ParticleSystemTicks, InfiniteDurationKeepsEmittingUntilStopped) {
    ParticleSystem* s = ParticleSystem::create("explosion.plist");
    RefPtr<ParticleSystem> keep(s);  // still read after it removed itself
    s->setDuration(-1);
    s->setAutoRemoveOnFinish(true);
    world.scene->addChild(s);
    world.ticks(120);
    EXPECT_TRUE(s->isActive());
    // Capped at 200: each tick refills to the cap, then up to one tick's batch (20) dies.
    EXPECT_GE(s->particleCount(), 180);
    EXPECT_LE(s->particleCount(), 200);
    // Two seconds are four lifetimes, and refilling 200 slots in each comes to about 800. More
    // than 400 shows that slots of dead particles are used again.
    EXPECT_GT(s->totalEmitted(), 400);
    s->stopSystem();
    // No more emission: the count only falls, and the last particle is gone within one lifetime.
    int previous = s->particleCount(), ticks = 0;
    // The limit of 60 ticks ends the loop even if the system never removes itself.
    while (s->isRunning() && ticks < 60) {
        world.ticks(1);
        ++ticks;
        EXPECT_LE(s->particleCount(), previous);
        previous = s->particleCount();
    }
    EXPECT_FALSE(s->isRunning());
    // Stopping ends emission only; living particles finish their lives, so the system does not
    // vanish on the next tick.
    EXPECT_GT(ticks, 1);
    EXPECT_LE(ticks, 30);
}

TEST_F(ParticleSystemTicks, FreeParticlesStayWhereEmittedWhileGroupedOnesFollow) {
    ParticleSystem* free = ParticleSystem::create("steady.plist");
    ParticleSystem* grouped = ParticleSystem::create("steady.plist");
    grouped->setPositionType(ParticlePositionType::Grouped);
    Node* carrier = Node::create();
    carrier->setPosition(100, 100);
    world.scene->addChild(carrier);
    free->setPosition(0, 0);
    grouped->setPosition(0, 0);
    carrier->addChild(free);
    carrier->addChild(grouped);
    // An interval of 0 runs this on every tick, so the carrier moves 10 points per tick and 20
    // between two emissions.
    carrier->schedule(
        [carrier](float) {
            carrier->setPosition(carrier->position() + Vec2{10, 0});
        },
        "fly", 0);
    world.ticks(30);
    ASSERT_EQ(free->particleCount(), 15);
    ASSERT_EQ(grouped->particleCount(), 15);
    // Equal positions would fall together in the set, so its size shows that each free particle
    // stayed at a place of its own.
    std::set<int> xs;
    for (int i = 0; i < free->particleCount(); ++i) {
        Vec2 p = free->particleWorldPosition(i);
        xs.insert(int(std::lround(p.x)));
        EXPECT_NEAR(p.y, 100.0f, 1e-3f);        // still particles, no gravity
        EXPECT_LE(p.x, carrier->position().x);  // left behind as a trail
    }
    EXPECT_EQ(xs.size(), 15u);  // one per emission tick, 20 points apart
    // 15 particles have 14 gaps of 20 points between them, 280 from first to last.
    EXPECT_EQ(*xs.rbegin() - *xs.begin(), 14 * 20);
    // Grouped particles are placed relative to the system, and these have no speed, so all of them
    // sit exactly on the carrier wherever it has moved.
    for (int i = 0; i < grouped->particleCount(); ++i)
        EXPECT_EQ(grouped->particleWorldPosition(i), carrier->position());
}

TEST_F(ParticleSystemTicks, GravityAndRadiusModeMoveParticles) {
    ParticleConfig falling;
    // The rate would allow 16 particles in the first tick, but the cap of 1 leaves a single one,
    // and its 10 s life keeps it from being replaced during the test.
    falling.maxParticles = 1;
    falling.emissionRate = 1000;
    falling.life = 10;
    falling.gravity = {0, -100};
    ParticleSystem* drop = ParticleSystem::createWithConfig(falling, nullptr);
    drop->setPosition(50, 500);
    world.scene->addChild(drop);

    ParticleSystem* orbit = ParticleSystem::create("orbit.plist");
    orbit->setPosition(600, 300);
    world.scene->addChild(orbit);
    world.ticks(60);
    ASSERT_EQ(drop->particleCount(), 1);
    // Stepping in ticks lands slightly off the exact 50 points, for instance 100 / 3600 * (60 * 61
    // / 2) = 50.8 when speed is updated before position, hence the tolerance of 1.5.
    EXPECT_NEAR(drop->particleWorldPosition(0).y, 500 - 50.0f, 1.5f);  // g t^2 / 2 after 1 s
    EXPECT_NEAR(drop->particleWorldPosition(0).x, 50.0f, 1e-3f);

    // Orbiting particles shrink their radius from 100 toward 20 over their 1 s life.
    ASSERT_GT(orbit->particleCount(), 0);
    float smallest = 1000, largest = 0;
    for (int i = 0; i < orbit->particleCount(); ++i) {
        float r = orbit->particleWorldPosition(i).distance({600, 300});
        smallest = std::min(smallest, r);
        largest = std::max(largest, r);
    }
    EXPECT_GE(smallest, 20.0f - 1e-3f);
    EXPECT_LE(largest, 100.0f + 1e-3f);
    // Shrinking from 100 to 20 takes 80 points per second, so a particle is below 90 after about 8
    // ticks and the oldest must be well past that.
    EXPECT_LT(smallest, 90.0f);
}

TEST_F(ParticleSystemTicks, SameSeedReplaysDifferentSeedDiffers) {
    auto run = [&](uint64_t seed) {
        ParticleSystem* s = ParticleSystem::create("explosion.plist");
        s->setSeed(seed);
        world.scene->addChild(s);
        // Ten ticks cover the whole 6-tick burst and end before the first death on tick 30, so all
        // 120 particles are there to compare.
        world.ticks(10);
        std::vector<float> xs;
        for (int i = 0; i < s->particleCount(); ++i) xs.push_back(s->particleWorldPosition(i).x);
        s->removeFromParent();
        return xs;
    };
    std::vector<float> a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 120u);
    // The floats are compared exactly: a replay has to repeat every draw in the same order, not
    // merely come close.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// Systems without a seed of their own: after the same reseeding they draw the same particles, one
// after another differently, and another reseeding gives others.
TEST_F(ParticleSystemTicks, UnseededSystemsReplayAfterTheSameReseeding) {
    auto run = [&](uint64_t seed) {
        // Reseeds the shared source once for both systems, so the second one's particles also
        // depend on the first having been made before it.
        seedParticleSystems(seed);
        std::vector<std::vector<float>> systems;
        for (int k = 0; k < 2; ++k) {
            ParticleSystem* s = ParticleSystem::create("explosion.plist");
            world.scene->addChild(s);
            world.ticks(10);
            std::vector<float> xs;
            for (int i = 0; i < s->particleCount(); ++i) xs.push_back(s->particleWorldPosition(i).x);
            s->removeFromParent();
            systems.push_back(xs);
        }
        return systems;
    };
    auto a = run(41), b = run(41), c = run(42);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(a[0].size(), 120u);
    EXPECT_EQ(a, b);
    // Each system gets its own sequence from the shared source; two explosions in a row must not
    // look alike.
    EXPECT_NE(a[0], a[1]);
    EXPECT_NE(a[0], c[0]);
}

TEST_F(ParticleSystemTicks, IdleUntilItEntersAndAfterCleanupReentryResumes) {
    ParticleSystem* s = ParticleSystem::create("steady.plist");
    // Removal from the scene drops the scene's reference, so this one keeps the system alive until
    // it is added again.
    RefPtr<ParticleSystem> keep(s);
    world.ticks(20);
    EXPECT_EQ(s->totalEmitted(), 0);
    world.scene->addChild(s);
    world.ticks(20);
    EXPECT_EQ(s->totalEmitted(), 10);
    s->removeFromParent();  // with cleanup
    world.ticks(20);
    EXPECT_EQ(s->totalEmitted(), 10);
    world.scene->addChild(s);
    world.ticks(20);
    // 20 ticks at half a particle each add 10 to the earlier 10. Coming back carries the total on
    // instead of starting over, and the 20 ticks spent outside are not made up for.
    EXPECT_EQ(s->totalEmitted(), 20);
}

}  // namespace
}  // namespace eng
