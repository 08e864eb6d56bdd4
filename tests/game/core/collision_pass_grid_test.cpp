#include <gtest/gtest.h>

#include <string>

#include "game/bullets/bullet_con.h"
#include "game/core/collision_pass.h"
#include "game/core/game_random.h"
#include "game/enemies/enemy_con.h"
#include "game/player/player.h"
#include "tests/game/core/collision_scene.h"
#include "tests/game/enemies/enemy_test_support.h"

namespace {

// The grid finds what walking the lists finds: the same hits, in the same order, so that every pass
// leaves the same field behind.
class CollisionPassGridTest : public ih_test::EnemyWorld {
  protected:
    void TearDown() override {
        CollisionPass::setMode(CollisionPass::Mode::Auto);
        EnemyWorld::TearDown();
    }
    // A fresh game over a seeded scene, run through the pass for `ticks` frames in one mode: what the
    // field looked like after every frame.
    std::string play(CollisionPass::Mode mode, unsigned seed, int objects, int ticks) {
        GameScene::clear();
        SetGameSeed(long(seed));
        EXPECT_NE(EnemyWorld::play(1), nullptr);
        SeedRandom48FromClock();
        EnemyCon::clearAll();
        BulletCon::clearAll();
        if (Player* tank = Player::current()) {
            tank->maxHP = 1e9f;
            tank->HP = 1e9f;
        }
        ih_test::fillCollisionScene(seed, objects);
        CollisionPass::setMode(mode);
        std::string frames;
        for (int t = 0; t < ticks; ++t) {
            CollisionPass::run(1.0f / 60);
            frames += "tick " + std::to_string(t) + "\n" + ih_test::collisionOutcome();
        }
        CollisionPass::setMode(CollisionPass::Mode::Auto);
        return frames;
    }
};

TEST_F(CollisionPassGridTest, FindsTheHitsOfTheFullTestOnRandomScenes) {
    struct Case {
        unsigned seed;
        int objects;
        int ticks;
    };
    // From a sparse field to one where most shots hit something at once.
    const Case cases[] = {{1, 40, 40}, {2, 300, 40}, {3, 1200, 20}, {4, 2500, 8}, {5, 600, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << c.objects << " objects");
        long passesBefore = CollisionPass::stats().gridPasses;
        std::string full = play(CollisionPass::Mode::Full, c.seed, c.objects, c.ticks);
        EXPECT_EQ(CollisionPass::stats().gridPasses, passesBefore);
        std::string grid = play(CollisionPass::Mode::Grid, c.seed, c.objects, c.ticks);
        EXPECT_EQ(CollisionPass::stats().gridPasses, passesBefore + c.ticks);
        // The scene did something: objects were hit, killed or spent.
        std::string start = full.substr(0, full.find("tick 1\n"));
        EXPECT_NE(full.substr(full.rfind("tick ")), start);
        ASSERT_EQ(full.size(), grid.size());
        EXPECT_TRUE(full == grid) << "first difference at byte "
                                  << std::mismatch(full.begin(), full.end(), grid.begin()).first -
                                         full.begin();
    }
}

}  // namespace
