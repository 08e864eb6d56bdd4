/*
 * Draws an explosion without a window and samples pixels to see where it lights the screen. After
 * 10 steps there must be light near the emitter and none beyond the particles' reach; after 40
 * steps the emitter's spot must be black again.
 */
#include <gtest/gtest.h>

#include "engine/app/headless.h"
#include "engine/particle/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/engine/particle/particle_test_support.h"

namespace eng {
namespace {

class ParticleScenario : public test::ParticleAssetsTest {};

TEST_F(ParticleScenario, ExplosionDrawsAroundItsEmitterOnly) {
    HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    Director::get().reset();
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    ParticleSystem* boom = ParticleSystem::create("explosion.plist");
    ASSERT_NE(boom, nullptr);
    // With a fixed seed the sampled pixels are the same on every run.
    boom->setSeed(3);
    boom->setPosition(600, 400);
    scene->addChild(boom);
    driver.step(10);  // 1/6 s: particles at most 240 * 10/60 = 40 points out, 24 points wide or less
    driver.render();

    int litNear = 0, litFar = 0;
    for (int y = 300; y <= 500; y += 4)
        for (int x = 500; x <= 700; x += 4) {
            Color4B c = driver.pixelAtPoint({float(x), float(y)});
            float r = Vec2{float(x), float(y)}.distance({600, 400});
            bool lit = c.r > 40;
            // A 24-point square reaches at most about 17 points from its centre to a corner, so
            // light ends within 40 + 17 = 57 points. Samples between 60 and 72 count for neither
            // side, which leaves room for edge rounding.
            if (r < 60) litNear += lit ? 1 : 0;
            if (r > 72) litFar += lit ? 1 : 0;
            // Additive orange on black: red leads, blue stays low.
            if (lit) {
                EXPECT_GE(c.r, c.b);
            }
        }
    // A grid step of 4 puts roughly 700 samples inside the 60-point circle, so 60 lit ones is a
    // low bar.
    EXPECT_GT(litNear, 60);
    EXPECT_EQ(litFar, 0);
    EXPECT_EQ(driver.pixelAtPoint({100, 100}), (Color4B{0, 0, 0, 255}));

    // Step 40 is 0.67 s, past the 0.1 s of emission plus the 0.5 s life of the last batch.
    driver.step(30);  // every particle has died
    driver.render();
    EXPECT_EQ(driver.pixelAtPoint({600, 400}), (Color4B{0, 0, 0, 255}));
}

}  // namespace
}  // namespace eng
