/*
 * Checks how CoinCon turns a reward into flying coins and credits it. A reward is split evenly
 * over sprites that burst out at random, then home on the HUD counter with growing speed and add
 * their worth on arrival. Sprite, velocity, speed and worth sit in four parallel lists under one
 * index, so adding, erasing and arriving must change them together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/pickups/coin_con.h"
#include "game/core/orv_global.h"
#include "tests/game/enemies/enemy_test_support.h"
#include "screens/hud/ui_game_scene_layer.h"

namespace {

using CoinConTest = ih_test::EnemyWorld;

constexpr float kDt = 1.0f / 60;

TEST_F(CoinConTest, ARewardBurstsIntoCoinsSharingItsValue) {
    GameScene* g = play(3);
    CoinCon* coins = CoinCon::shared();
    // A count of zero must add nothing, even though a value of 100 comes with it.
    coins->addCoin(0, Vec2(600, 300), 100);
    EXPECT_TRUE(coins->coins.empty());
    coins->addCoin(5, Vec2(600, 300), 100);
    ASSERT_EQ(coins->coins.size(), 5u);
    ASSERT_EQ(coins->coinVelocity.size(), 5u);
    ASSERT_EQ(coins->coinSpeed.size(), 5u);
    ASSERT_EQ(coins->coinWorth.size(), 5u);
    eng::SpriteFrame* first = eng::SpriteFrameCache::shared().find("moving_conis_1.png");
    ASSERT_NE(first, nullptr);
    // A quarter of width plus height is half the average side: a 40 by 40 frame gives a radius of
    // 20.
    EXPECT_NEAR(coins->getRadius(), (first->originalSize().width + first->originalSize().height) / 4, 1e-3);
    // The range checks would also pass if the five coins shared one velocity; this flag shows that
    // the burst really spreads.
    bool differ = false;
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(coins->coins[i]->parent(), g);
        EXPECT_EQ(coins->coins[i]->localZ(), 500);
        EXPECT_EQ(coins->coins[i]->position(), Vec2(600, 300));
        EXPECT_EQ(coins->coins[i]->runningActionCount(), 1);
        EXPECT_FLOAT_EQ(coins->coinWorth[i], 20);
        EXPECT_FLOAT_EQ(coins->coinSpeed[i], 0);
        Vec2 v = coins->coinVelocity[i];
        EXPECT_GE(v.x, -500);
        EXPECT_LE(v.x, 500);
        EXPECT_GE(v.y, -500);
        EXPECT_LE(v.y, 500);
        if (!(v == coins->coinVelocity[0])) differ = true;
    }
    EXPECT_TRUE(differ);
}

TEST_F(CoinConTest, ACoinBurstsOutThenHomesOnTheCounter) {
    play(3);
    CoinCon* coins = CoinCon::shared();
    coins->addCoin(1, Vec2(900, 200), 10);
    // Replaces the random burst with a known one so that the positions below can be calculated.
    coins->coinVelocity[0] = Vec2(300, -200);
    Vec2 c = CoinCon::counterPoint();
    EXPECT_EQ(c, OrvGlobal::shared()->visibleOrigin + Vec2(100, 652));
    // Position moves first, with the old values: x goes from 900 to 905. Then the burst fades from
    // 300 to 295 and the homing speed rises from 0 to about 13.3.
    coins->update(kDt);
    // No homing speed yet: the burst alone moves it; then the burst fades and the pull grows.
    EXPECT_NEAR(coins->coins[0]->position().x, 900 + 300 * kDt, 1e-3);
    EXPECT_NEAR(coins->coins[0]->position().y, 200 - 200 * kDt, 1e-3);
    EXPECT_NEAR(coins->coinVelocity[0].x, 300 * (1 - kDt), 1e-3);
    EXPECT_NEAR(coins->coinSpeed[0], 800 * kDt, 1e-3);
    Vec2 before = coins->coins[0]->position();
    coins->update(kDt);
    // The stored velocity has already faded again, so dividing by (1 - kDt) recovers the 295 that
    // moved the coin. Taking that share, about 4.92 in x, off the step leaves the homing part.
    Vec2 pull = coins->coins[0]->position() - before - coins->coinVelocity[0] * (1.0f / (1 - kDt)) * kDt;
    Vec2 toCounter = c - before;
    // The homing part points at the counter.
    EXPECT_NEAR(pull.x / pull.length(), toCounter.x / toCounter.length(), 1e-3);
    EXPECT_NEAR(pull.y / pull.length(), toCounter.y / toCounter.length(), 1e-3);
}

TEST_F(CoinConTest, EveryCoinArrivesAndTheValueIsCreditedExactlyOnce) {
    GameScene* g = play(3);
    CoinCon* coins = CoinCon::shared();
    float credited = g->hud->m_Money;
    // The count check is needed because at() throws when the sound has not been played yet.
    int plays =
        sounds().effectPlays.count("wav/getAward.mp3") ? sounds().effectPlays.at("wav/getAward.mp3") : 0;
    coins->addCoin(7, Vec2(1200, 150), 350);
    coins->addCoin(1, Vec2(100, 600), 5);  // starts on the counter
    // The limit ends the loop if a coin never arrives; the test itself asks for fewer than 600
    // frames, ten seconds at this step.
    int frames = 0;
    while (!coins->coins.empty() && frames < 1200) {
        coins->update(kDt);
        ++frames;
    }
    EXPECT_TRUE(coins->coins.empty());
    EXPECT_LT(frames, 600);
    EXPECT_NEAR(g->hud->m_Money - credited, 355, 1e-2);
    // The sound plays once for each coin, 7 + 1, and not once for each reward.
    EXPECT_EQ(sounds().effectPlays.at("wav/getAward.mp3"), plays + 8);
    EXPECT_TRUE(coins->coinVelocity.empty());
    EXPECT_TRUE(coins->coinSpeed.empty());
    EXPECT_TRUE(coins->coinWorth.empty());
}

TEST_F(CoinConTest, EraseKeepsTheListsInStep) {
    GameScene* g = play(3);
    CoinCon* coins = CoinCon::shared();
    // Worths of 1, 2 and 3 tell the entries apart, so the test can see which one was removed.
    coins->addCoin(1, Vec2(600, 300), 1);
    coins->addCoin(1, Vec2(600, 300), 2);
    coins->addCoin(1, Vec2(600, 300), 3);
    eng::Sprite* last = coins->coins[2].get();
    size_t children = g->childCount();
    coins->erase(1);
    ASSERT_EQ(coins->coins.size(), 2u);
    EXPECT_EQ(g->childCount(), children - 1);
    EXPECT_FLOAT_EQ(coins->coinWorth[0], 1);
    EXPECT_FLOAT_EQ(coins->coinWorth[1], 3);
    // The last coin has moved from index 2 to 1 along with its worth, so an index kept across an
    // erase may refer to another coin.
    EXPECT_EQ(coins->coins[1].get(), last);
    EXPECT_EQ(coins->coinVelocity.size(), 2u);
    EXPECT_EQ(coins->coinSpeed.size(), 2u);
    coins->clear();
    EXPECT_TRUE(coins->coins.empty());
}

TEST_F(CoinConTest, TheRewardCountsGrowSceneByScene) {
    CoinCon* coins = CoinCon::shared();
    // Indexed from zero by scene. Each maximum is its minimum plus 5, so the spread stays the same
    // while the reward grows.
    const int mins[] = {5, 10, 15, 20, 30, 40, 50, 60};
    const int maxs[] = {10, 15, 20, 25, 35, 45, 55, 65};
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(coins->minCoins[s], mins[s]);
        EXPECT_EQ(coins->maxCoins[s], maxs[s]);
    }
}

}  // namespace
