/*
 * Checks the pickup boxes that BoxCon owns, from spawning to removal. Boxes are stepped by calling
 * BoxCon::update by hand with a chosen time step, so fall speed, ground drift and carrier
 * following can be compared with arithmetic done in the test. A box either follows the enemy set
 * as its target or falls by itself; touching the tank applies its kind's effect and takes it off
 * the list. Weapon kinds are tested through applyEffect directly, with their coin payout read from
 * CoinCon's list.
 */
#include <gtest/gtest.h>

#include "game/background/game_bg_layer.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_con.h"
#include "game/pickups/box.h"
#include "game/pickups/box_con.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "tests/game/enemies/enemy_test_support.h"

namespace {

using BoxConTest = ih_test::EnemyWorld;

constexpr float kDt = 1.0f / 60;

// The height at which a falling box comes to rest: the tank body's y plus its radius offset, read
// afresh on each call because it depends on the current tank.
float groundLine() {
    Player* t = Player::current();
    return t->body()->position().y + t->radiusOffset.y;
}

TEST_F(BoxConTest, ABoxOfEachKindShowsItsFrame) {
    GameScene* g = play(3);
    // Indexed by kind, so the order matters. Kinds 2 and 5 share one picture and differ in effect
    // alone.
    const char* frames[] = {"dropitems_huojiandan.png", "dropitems_zhuizong.png", "dropitems_jianongpao.png",
                            "dropitems_shandian.png",   "dropitems_tiemu.png",    "dropitems_jianongpao.png",
                            "dropitems_hujia.png",      "dropitems_hedan.png",    "dropitems_juxiang.png",
                            "dropitems_laser.png"};
    for (int kind = 0; kind < 10; ++kind) {
        SCOPED_TRACE(kind);
        Box* box = BoxCon::shared()->spwanBox(kind, Vec2(100.0f * float(kind), 600));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->kind, kind);
        EXPECT_EQ(box->parent(), g);
        EXPECT_EQ(box->localZ(), 0);
        EXPECT_FLOAT_EQ(box->radius, 70);
        EXPECT_FLOAT_EQ(box->fallSpeed, 200);
        EXPECT_EQ(box->getTarget(), nullptr);
        auto* body = dynamic_cast<eng::Sprite*>(box->sprite);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->showsFrame(eng::SpriteFrameCache::shared().find(frames[kind])));
    }
    EXPECT_EQ(BoxCon::shared()->boxes.size(), 10u);
    // Valid kinds run from 0 to 9. Either neighbour of that range must give null and leave the
    // list at ten, so a refused spawn adds no empty entry.
    EXPECT_EQ(BoxCon::shared()->spwanBox(10, Vec2(0, 0)), nullptr);
    EXPECT_EQ(BoxCon::shared()->spwanBox(-1, Vec2(0, 0)), nullptr);
    EXPECT_EQ(BoxCon::shared()->boxes.size(), 10u);
}

TEST_F(BoxConTest, AFreeBoxFallsFasterAndFasterThenDriftsWithTheGround) {
    play(3);
    GameBgLayer::ground_speed = 120;
    Box* box = BoxCon::shared()->spwanBox(8, Vec2(1100, 700));
    // Mirrors the box's own step, where speed grows before it is used. The first frame gives 200 +
    // 300/60 = 205 and a drop of 205/60, about 3.42; after ten frames the speed is 250 and the box
    // has dropped about 37.9. Moving before accelerating would miss the 1e-2 tolerance.
    float speed = 200, y = 700;
    for (int i = 0; i < 10; ++i) {
        BoxCon::shared()->update(kDt);
        speed += 300 * kDt;
        y -= speed * kDt;
    }
    EXPECT_NEAR(box->fallSpeed, speed, 1e-3);
    EXPECT_NEAR(box->position().y, y, 1e-2);
    EXPECT_FLOAT_EQ(box->position().x, 1100);
    // The frame limit keeps the test from hanging if the box never reaches the ground.
    for (int i = 0; i < 300 && box->position().y > groundLine(); ++i) BoxCon::shared()->update(kDt);
    // The frame that takes it through the ground line is followed by one that sets it on the line.
    BoxCon::shared()->update(kDt);
    ASSERT_FLOAT_EQ(box->position().y, groundLine());
    float x = box->position().x;
    // Half a second at a ground speed of 120 carries the box 60 to the left, and even so long a
    // step must not push it below the line.
    BoxCon::shared()->update(0.5f);
    EXPECT_FLOAT_EQ(box->position().y, groundLine());
    EXPECT_NEAR(box->position().x, x - 60, 1e-3);
}

TEST_F(BoxConTest, ABoxRidesUnderItsCarrierUntilTheCarrierGoes) {
    play(3);
    EnemyBase* carrier = EnemyCon::spawnEnemy(tEnemyYSJ, 90, Vec2(100, 600));
    Box* box = BoxCon::shared()->spwanBox(6, carrier->position() + Vec2(0, -50));
    carrier->carriedBox = box;
    box->setTarget(carrier);
    for (int i = 0; i < 30; ++i) {
        // Enemies move first, so the box reads its carrier's new position. In the other order it
        // would trail by a frame and the exact comparison below would fail.
        EnemyCon::updateAll(kDt, 0, tankPos());
        BoxCon::shared()->update(kDt);
        EXPECT_EQ(box->position(), carrier->position() + Vec2(0, -50));
    }
    EXPECT_GT(carrier->position().x, 100);
    Vec2 released = box->position();
    // Erasing the carrier must clear the box's target as well. The next update then takes the free
    // path: x stays put and y starts to drop.
    EnemyCon::erase(carrier);
    EXPECT_EQ(box->getTarget(), nullptr);
    BoxCon::shared()->update(kDt);
    EXPECT_FLOAT_EQ(box->position().x, released.x);
    EXPECT_LT(box->position().y, released.y);
}

TEST_F(BoxConTest, ABoxLostFarOffIsErasedAndItsCarrierForgetsIt) {
    play(3);
    const float w = OrvGlobal::shared()->visibleSize.width;
    // The two boxes bracket the right-hand limit: one at visible width + 540 must go, the one at +
    // 400 must stay.
    EnemyBase* carrier = EnemyCon::spawnEnemy(tEnemyYSJ, 90, Vec2(w + 540, 600));
    Box* box = BoxCon::shared()->spwanBox(7, carrier->position() + Vec2(0, -50));
    carrier->carriedBox = box;
    box->setTarget(carrier);
    Box* inside = BoxCon::shared()->spwanBox(3, Vec2(w + 400, 600));
    // Setting and then clearing the target leaves this box without a carrier, as after a release,
    // while the carrier's carriedBox still refers to the other box.
    inside->setTarget(carrier);
    inside->setTarget(nullptr);
    BoxCon::shared()->update(kDt);
    EXPECT_EQ(carrier->carriedBox.get(), nullptr);
    ASSERT_EQ(BoxCon::shared()->boxes.size(), 1u);
    EXPECT_EQ(BoxCon::shared()->boxes[0].get(), inside);
}

TEST_F(BoxConTest, TouchingABoxAppliesItsKindAndRemovesIt) {
    GameScene* g = play(3);
    UIGameSceneLayer* hud = g->hud;
    struct Case {
        int kind;
        int skill;     // HUD skill expected to grow, or -1
        float shield;  // seconds of shield expected, or 0
    };
    const Case cases[] = {{3, 1, 0},  {7, 2, 0},  {4, -1, 3}, {6, -1, 10}, {0, -1, 0},
                          {1, -1, 0}, {2, -1, 0}, {5, -1, 0}, {8, -1, 0},  {9, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Charges and skill counts pile up from case to case, so each case compares with values
        // taken just before its own box.
        int charges = hud->m_SkillCharges;
        int counts[3];
        for (int s = 0; s < 3; ++s) counts[s] = record()->GetSkillCount(s);
        // Drops the shield left by an earlier case; otherwise the 3 seconds from kind 4 could hide
        // a failure of kind 6.
        tank()->invincible = false;
        tank()->invincibleTimer = 0;
        BoxCon::shared()->spwanBox(c.kind, tankPos() + Vec2(0, 60));
        BoxCon::shared()->update(kDt);
        EXPECT_TRUE(BoxCon::shared()->boxes.empty());
        EXPECT_EQ(hud->m_SkillCharges, charges + (c.skill >= 0 ? 1 : 0));
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(record()->GetSkillCount(s), counts[s] + (s == c.skill ? 1 : 0)) << s;
        if (c.shield > 0) {
            EXPECT_TRUE(tank()->invincible);
            // The tolerance of 0.05 s leaves room for up to three frames of countdown after the
            // pickup.
            EXPECT_NEAR(tank()->invincibleTimer, c.shield, 0.05f);
        }
    }
    // Out of reach: nothing happens.
    BoxCon::shared()->spwanBox(3, tankPos() + Vec2(0, 200));
    int charges = hud->m_SkillCharges;
    BoxCon::shared()->update(kDt);
    EXPECT_EQ(BoxCon::shared()->boxes.size(), 1u);
    EXPECT_EQ(hud->m_SkillCharges, charges);
}

TEST_F(BoxConTest, AWeaponBoxBoostsItsWeaponUnlessItIsAtTheTop) {
    play(3);
    struct Case {
        int kind;
        int weapon;
    };
    // Totals the worth of the coins still in flight. A payout shows here at once, before any coin
    // has reached the counter.
    auto coinsOut = [] {
        float sum = 0;
        for (float worth : CoinCon::shared()->coinWorth) sum += worth;
        return sum;
    };
    struct Owned {
        int level;
        int boost;  // the level the box boosts to, or 0 where it pays coins instead
    };
    // Pairs each weapon box kind with its index in the tank's weapon arrays; kind 9, for instance,
    // boosts weapon 3.
    for (Case c : {Case{0, 2}, Case{1, 4}, Case{2, 5}, Case{5, 0}, Case{9, 3}}) {
        // A boost goes one level above the owned one, 1 to 2 and 2 to 3. Level 3 has nothing above
        // it, so the box pays 400 in coins instead.
        for (Owned o : {Owned{1, 2}, Owned{2, 3}, Owned{3, 0}}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " owned level " << o.level);
            tank()->weaponLevel[c.weapon] = o.level;
            tank()->boostLevel[c.weapon] = 0;
            tank()->boostTimer[c.weapon] = 0;
            // Coins from earlier cases are still listed because CoinCon is not updated here, so
            // only the difference tells what this box paid.
            float before = coinsOut();
            BoxCon::applyEffect(c.kind);
            EXPECT_EQ(tank()->boostLevel[c.weapon], o.boost);
            EXPECT_FLOAT_EQ(tank()->boostTimer[c.weapon], o.boost > 0 ? 20 : 0);
            EXPECT_NEAR(coinsOut() - before, o.boost > 0 ? 0 : 400, 0.01f);
        }
    }
}

TEST_F(BoxConTest, ClearErasesEveryBox) {
    GameScene* g = play(3);
    // The scene already has children of its own, so the test counts from this baseline to show
    // that clear also detaches the sprites.
    size_t children = g->childCount();
    for (int i = 0; i < 4; ++i) BoxCon::shared()->spwanBox(8, Vec2(200.0f * float(i), 500));
    EXPECT_EQ(g->childCount(), children + 4);
    BoxCon::shared()->clear();
    EXPECT_TRUE(BoxCon::shared()->boxes.empty());
    EXPECT_EQ(g->childCount(), children);
}

}  // namespace
