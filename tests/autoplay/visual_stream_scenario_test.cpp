#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "autoplay/game_run.h"
#include "autoplay/state_hash.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/core/game_random.h"
#include "game/core/play_field.h"
#include "game/fx/effect_con.h"
#include "game/fx/shake.h"
#include "tests/autoplay/autoplay_world.h"

namespace {

// A recorded bot game replayed tick by tick, with something done before every tick; the state hash
// (tank, enemies, projectiles, bosses, boxes, coins) after each tick.
class VisualStreamScenario : public ih_test::AutoplayWorld {
  protected:
    autoplay::Recording record(int ticks, uint64_t seed) {
        autoplay::RunConfig c;
        c.stage = 2;
        c.seed = seed;
        c.autoplay = true;
        c.record = true;
        c.maxTicks = ticks;
        autoplay::GameRun run(c);
        EXPECT_TRUE(run.start());
        EXPECT_TRUE(run.run()) << run.failure();
        endGame();
        return run.recording();
    }
    std::vector<uint64_t> replay(const autoplay::Recording& r, const std::function<void(uint64_t)>& extra,
                                 std::string* failure) {
        autoplay::GameRun run(r);
        EXPECT_TRUE(run.start());
        std::vector<uint64_t> hashes;
        for (uint64_t t = 0; !run.over(); ++t) {
            run.beforeTick();
            if (extra) extra(t);
            eng::Director::get().tick();
            run.afterTick();
            if (!run.failed()) hashes.push_back(autoplay::stateHash());
        }
        *failure = run.failure();
        endGame();
        return hashes;
    }
};

TEST_F(VisualStreamScenario, ExtraVisualDrawsAndEffectsLeaveEveryTickOfTheGameAsItWas) {
    autoplay::Recording r = record(900, 31);
    std::string failure;
    std::vector<uint64_t> plain = replay(r, nullptr, &failure);
    ASSERT_EQ(failure, "");
    ASSERT_EQ(plain.size(), 900u);

    // More smoke, more explosions, more shaking and stray draws of the visual stream.
    std::vector<uint64_t> busier = replay(
        r,
        [](uint64_t t) {
            for (uint64_t i = 0; i < t % 5; ++i) VisualRandom::draw();
            eng::Node* field = PlayField::layer();
            if (!field || t % 45 != 0) return;
            Vec2 at(300 + float(t % 700), 400);
            EffectCon::shared()->smoke(at);
            EffectCon::shared()->BossDie(at, 0.1f, field);
            // A shaking picture on the field. (A shake of the field itself moves where touches land,
            // and so the tank: that is input, not looks.)
            eng::Sprite* wreck = eng::Sprite::create();
            field->addChild(wreck, 40);
            wreck->setPosition(at);
            wreck->runAction(Shake::create(0.5f, 20));
        },
        &failure);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(busier, plain);

    // The check can fail: a few extra gameplay draws change the game.
    std::vector<uint64_t> shifted = replay(
        r,
        [](uint64_t t) {
            if (t == 120)
                for (int i = 0; i < 3; ++i) GameRandom::draw();
        },
        &failure);
    EXPECT_NE(shifted, plain);
    EXPECT_EQ(failure.rfind("replay desync at tick", 0), 0u) << failure;
}

}  // namespace
