#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The same on a standing field, pair by pair: every shot's enemy and enemy shot, as the pass would find
// them before resolving anything, banded as play has it or spread over the whole screen.
TEST_F(CollisionPassGridTest, FindsTheSamePairsAsTheFullTestOnAStandingField) {
    struct Case {
        unsigned seed;
        int objects;
        bool banded;
    };
    const Case cases[] = {{11, 60, false}, {12, 500, false}, {13, 2000, false},
                          {14, 250, true}, {15, 1000, true}, {16, 4000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << c.seed << ", " << c.objects << " objects" << (c.banded ? ", banded" : ""));
        GameScene::clear();
        SetGameSeed(long(c.seed));
        ASSERT_NE(EnemyWorld::play(1), nullptr);
        EnemyCon::clearAll();
        BulletCon::clearAll();
        ih_test::fillCollisionScene(c.seed, c.objects, c.banded);
        std::vector<CollisionPass::Hit> full, grid;
        CollisionPass::setMode(CollisionPass::Mode::Full);
        CollisionPass::findHits(full);
        CollisionPass::setMode(CollisionPass::Mode::Grid);
        CollisionPass::findHits(grid);
        size_t enemies = 0, shots = 0;
        for (const auto& h : full) {
            enemies += h.enemy != nullptr;
            shots += h.target != nullptr;
        }
        // Spread out, both kinds of target are met, so both grids are on trial; banded, the enemies
        // stand out of reach of the tank's shots (as at the start of a pass in play).
        EXPECT_GT(shots, 0u);
        if (!c.banded) {
            EXPECT_GT(enemies, 0u);
        }
        ASSERT_EQ(full.size(), grid.size());
        for (size_t i = 0; i < full.size(); ++i) ASSERT_TRUE(full[i] == grid[i]) << "pair " << i;
    }
}

}  // namespace
