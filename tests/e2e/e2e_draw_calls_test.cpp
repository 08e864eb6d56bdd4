/*
 * Plays two long autoplay games and measures how many draw calls their frames cost, using a
 * renderer built on nullptr. The game advances tick by tick; between ticks the test draws the
 * running scene, remembers the costliest frame it sampled and compares it with the limit once the
 * run is over. The checks on the result, the number of frames drawn and the boss frames keep a
 * game that ended early or drew almost nothing from passing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "autoplay/game_run.h"
#include "autoplay/loadout.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/bosses/boss_con.h"
#include "tests/autoplay/autoplay_world.h"

namespace {

// The frames of real games, drawn without a screen: what a phone's GPU would be handed.
class E2EDrawCalls : public ih_test::AutoplayWorld {};

// One line per traced batch, so a failure shows which textures and blend modes split the frame.
std::string describe(const eng::Renderer& r) {
    std::ostringstream out;
    for (const auto& b : r.trace()) {
        out << "  " << (b.texture ? b.texture->path() : std::string("(untextured)")) << " blend "
            << int(b.blend) << ", " << b.triangles << " triangles\n";
    }
    return out.str();
}

TEST_F(E2EDrawCalls, BusyFramesStayWithinThirtyDrawCalls) {
    ASSERT_TRUE(autoplay::applyMaxLoadout());
    struct Case {
        const char* what;
        int stage;
        bool unlimited;
        uint64_t ticks;
    };
    // Full waves and the boss fight of the plain boss's stage; unlimited mode through several scenes.
    const Case cases[] = {{"plain boss stage", 5, false, 40 * 60 * 60}, {"unlimited", 1, true, 4 * 60 * 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        autoplay::RunConfig config;
        config.stage = c.stage;
        config.unlimited = c.unlimited;
        config.seed = 77;
        config.autoplay = true;
        config.maxTicks = c.ticks;
        // A stage stops at its result, so its 144000 ticks are only a ceiling; unlimited mode must
        // run to exactly 14400.
        config.stopOnResult = !c.unlimited;
        autoplay::GameRun run(config);
        ASSERT_TRUE(run.start());
        eng::Renderer renderer(nullptr);
        renderer.setTracing(true);
        int worst = 0, drawn = 0, bossFrames = 0;
        std::string worstFrame;
        while (run.step()) {
            // One tick in ten is drawn: at most 1440 frames for the 14400 ticks of unlimited mode.
            if (run.ticks() % 10 != 0) continue;
            eng::Scene* scene = eng::Director::get().runningScene();
            if (!scene) continue;
            renderer.beginFrame(1.0f, 768.0f);
            scene->visit(renderer, eng::Affine::identity());
            renderer.flush();
            ++drawn;
            bossFrames += BossCon::bosses.empty() ? 0 : 1;
            if (renderer.drawCallsThisFrame() > worst) {
                worst = renderer.drawCallsThisFrame();
                // Kept as text, because later frames go through the same renderer.
                worstFrame = describe(renderer);
            }
        }
        EXPECT_FALSE(run.failed()) << run.failure();
        // Both games really played: the stage to its win, unlimited mode to its time.
        if (c.unlimited) {
            EXPECT_EQ(run.ticks(), c.ticks) << run.summary();
            EXPECT_FALSE(run.lost()) << run.summary();
        } else {
            EXPECT_TRUE(run.won()) << run.summary();
        }
        EXPECT_GT(drawn, 100);
        if (!c.unlimited) {
            // Eleven sampled frames mean bosses were listed over a span of at least 100 ticks.
            EXPECT_GT(bossFrames, 10) << "the boss fight was not drawn";
        }
        EXPECT_LE(worst, 30) << "the busiest frame:\n" << worstFrame;
        EXPECT_GT(worst, 3);  // the game really drew its layers
        endGame();
    }
}

}  // namespace
