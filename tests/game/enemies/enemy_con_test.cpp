/*
 * Exercises the enemy manager inside a played stage: building enemies from type codes, culling
 * those that flew out, erasing them, limiting their fire and paying for kills. A test starts a
 * stage with play, spawns through EnemyCon and then calls the manager or the enemy directly,
 * without waiting for the game loop. Enemies sit both in the manager's list and in the scene, and
 * boxes or homing shots may point at them, so removal has to settle all of these. Level data sets
 * the tuning and the shot cap, while global mode, difficulty and power state change damage and
 * credit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/sprite.h"
#include "game/bullets/bullet_track.h"
#include "game/core/orv_global.h"
#include "game/enemies/enemy_kinds.h"
#include "game/fx/lianji_con.h"
#include "game/pickups/box.h"
#include "tests/game/enemies/enemy_test_support.h"

namespace {

using EnemyConTest = ih_test::EnemyWorld;

// Pairs a type code with the picture whose size gives the expected hit radius.
struct KindCase {
    int type;
    const char* frame;
};

// Two codes can share a picture, as tEnemyJJJ and tEnemySFJ do, so the frame alone does not tell
// the kinds apart.
const KindCase kKinds[] = {
    {tEnemyHZJ, "enemy_aircraft_dxhzj_b.png"},  {tEnemyZDJ, "enemy_aircraft_zdj.png"},
    {tEnemyHYZSJ, "enemy_aircraft_zsj_1.png"},  {tEnemyWZZSJ, "enemy_aircraft_hyzsj.png"},
    {tEnemyFT, "enemy_aircraft_ft.png"},        {tEnemyJJJ, "enemy_aircraft_jjj.png"},
    {tEnemyPHZJ, "enemy_aircraft_phzj_b.png"},  {tEnemyYXZDJ, "enemy_aircraft_yxzdj.png"},
    {tEnemySFJ, "enemy_aircraft_jjj.png"},      {tEnemyJG, "enemy_aircraft_jg_b.png"},
    {tEnemyZJC, "enemy_panzer_zjc_body.png"},   {tEnemyTK, "enemy_panzer_tk_body1.png"},
    {tEnemyYSJ, "item_transport_aircraft.png"},
};

// The class built for a code, told apart without trusting the type field.
bool builtAs(EnemyBase* e, int type) {
    // The casts look at the real class, so a factory that built the wrong one but stamped the
    // right code would still be caught.
    switch (type) {
        case tEnemyHZJ:
            // The second cast shuts out an EnemyPHZJ, which has a case of its own below and must
            // not count as a plain EnemyHZJ.
            return dynamic_cast<EnemyHZJ*>(e) && !dynamic_cast<EnemyPHZJ*>(e);
        case tEnemyZDJ:
            return dynamic_cast<EnemyZDJ*>(e);
        case tEnemyHYZSJ:
            return dynamic_cast<EnemyHYZSJ*>(e);
        case tEnemyWZZSJ:
            return dynamic_cast<EnemyWZZSJ*>(e);
        case tEnemyFT:
            return dynamic_cast<EnemyFT*>(e);
        case tEnemyJJJ:
            return dynamic_cast<EnemyJJJ*>(e);
        case tEnemyPHZJ:
            return dynamic_cast<EnemyPHZJ*>(e);
        case tEnemyYXZDJ:
            return dynamic_cast<EnemyYXZDJ*>(e);
        case tEnemySFJ:
            return dynamic_cast<EnemySFJ*>(e);
        case tEnemyJG:
            return dynamic_cast<EnemyJG*>(e);
        case tEnemyZJC:
            return dynamic_cast<EnemyZJC*>(e);
        case tEnemyTK:
            return dynamic_cast<EnemyTank*>(e);
        case tEnemyYSJ:
            return dynamic_cast<EnemyYSJ*>(e);
    }
    // A code without a case matches no class, so adding a kind to the table also needs a case
    // here.
    return false;
}

TEST_F(EnemyConTest, EachTypeCodeBuildsItsKindTunedByTheLevelTable) {
    GameScene* g = play(4);
    ASSERT_NE(g, nullptr);
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(objTypeName(c.type));
        // The tuning row is read from the level data, not written into the test, so retuning a
        // level does not break it. A missing row fails here before it is used.
        PlaneData* r = row(c.type);
        ASSERT_NE(r, nullptr);
        EnemyBase* e = EnemyCon::spawnEnemy(c.type, 90, Vec2(200, 400));
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(builtAs(e, c.type));
        EXPECT_EQ(e->type, c.type);
        // New enemies go to the end of the list; the erase tests rely on that spawn order.
        EXPECT_EQ(EnemyCon::enemys.back().get(), e);
        EXPECT_EQ(e->parent(), g);
        EXPECT_GE(e->localZ(), 1);
        EXPECT_LE(e->localZ(), 2);
        EXPECT_FLOAT_EQ(e->angle, 90);
        EXPECT_EQ(e->position(), Vec2(200, 400));
        EXPECT_EQ(e->owner, oEnemy);
        EXPECT_TRUE(e->isBlood);
        EXPECT_TRUE(e->isAlive);
        EXPECT_FLOAT_EQ(e->speedFactor, 4);
        EXPECT_FLOAT_EQ(e->speed, r->getSpeed());
        EXPECT_FLOAT_EQ(e->HP, r->getHp());
        EXPECT_EQ(e->fireTimes, r->getFireTimes());
        EXPECT_FLOAT_EQ(e->fireTimeMin, r->getFireTimeMin());
        EXPECT_FLOAT_EQ(e->fireTimeMax, r->getFireTimeMax());
        // The first wait is picked from a half-open range: it may equal the minimum but has to
        // stay below the maximum.
        EXPECT_GE(e->shootTime, r->getFireTimeMin());
        EXPECT_LT(e->shootTime, r->getFireTimeMax());
        // The radius follows from the size of the picture and the stage, with a small tolerance
        // for rounding.
        EXPECT_NEAR(e->radius, frameRadius(c.frame, 4), 0.01f);
        ASSERT_NE(e->sprite, nullptr);
        EXPECT_EQ(e->sprite->parent(), e);
    }
    // One entry per table row: no spawn added a second enemy or dropped an earlier one.
    EXPECT_EQ(EnemyCon::enemys.size(), std::size(kKinds));
}

TEST_F(EnemyConTest, CodesOutsideTheEnemiesYieldNothing) {
    play(2);
    // The codes cover zero, a bullet, a boss, a number past the enemies and a negative one. Each
    // must give null and leave the list untouched.
    for (int type : {0, int(tbulletReboundBall), int(tBossGongChang), 99, -3}) {
        EXPECT_EQ(EnemyCon::spawnEnemy(type, 90, Vec2(100, 100)), nullptr) << type;
    }
    EXPECT_TRUE(EnemyCon::enemys.empty());
}

TEST_F(EnemyConTest, InitNeedsALayer) {
    GameScene* g = play(1);
    // A refused init must not wipe the layer that play set up, or later spawns would have nowhere
    // to go.
    EXPECT_FALSE(EnemyCon::init(nullptr));
    EXPECT_EQ(EnemyCon::_layer, g);
}

TEST_F(EnemyConTest, LeftwardBodiesAreMirroredAndTheDiverFacesItsWay) {
    play(3);
    EnemyBase* right = EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(-50, 400));
    EnemyBase* left = EnemyCon::spawnEnemy(tEnemyZDJ, -90, Vec2(1400, 400));
    EXPECT_FALSE(right->isFlipped());
    EXPECT_TRUE(left->isFlipped());
    // An ordinary body flying left is mirrored but not turned, so its picture stays upright.
    EXPECT_FLOAT_EQ(left->rotation(), 0);

    auto* fromLeft = dynamic_cast<EnemySFJ*>(EnemyCon::spawnEnemy(tEnemySFJ, 90, Vec2(-50, 400)));
    auto* fromRight = dynamic_cast<EnemySFJ*>(EnemyCon::spawnEnemy(tEnemySFJ, -90, Vec2(1400, 400)));
    ASSERT_TRUE(fromLeft && fromRight);
    EXPECT_FALSE(fromLeft->isFlipped());
    // The diver is turned to its heading as well as mirrored, and getDir tells true for the one
    // coming from the left.
    EXPECT_FLOAT_EQ(fromLeft->rotation(), 90);
    EXPECT_TRUE(fromLeft->getDir());
    EXPECT_TRUE(fromRight->isFlipped());
    EXPECT_FLOAT_EQ(fromRight->rotation(), -90);
    EXPECT_FALSE(fromRight->getDir());
}

TEST_F(EnemyConTest, EnemiesThatFlewOutAtTheirSideAreCulledWithoutCredit) {
    play(3);
    const float w = OrvGlobal::shared()->visibleSize.width;
    struct Case {
        float heading, x;
        bool stays;
    };
    // The transport only moves a few points in one frame.
    const Case cases[] = {{-90, -90, true},     {-90, -110, false}, {90, w + 190, true},
                          {90, w + 210, false}, {0, 600, false},    {-90, w + 500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " x " << c.x);
        // Index 0 below means the enemy of this case, so the list has to be empty before each
        // spawn.
        EnemyCon::clearAll();
        EnemyBase* e = EnemyCon::spawnEnemy(tEnemyYSJ, c.heading, Vec2(c.x, 500));
        // Money is set so that a wrongly credited cull would show up as an extra coin.
        e->money = 10;
        size_t coins = CoinCon::shared()->coins.size();
        // The result says whether the enemy was kept and updated; false means it has been taken
        // out of the list, so its index no longer refers to it.
        bool updated = EnemyCon::cullOrUpdate(0, 1.0f / 60, 0, tankPos());
        EXPECT_EQ(updated, c.stays);
        EXPECT_EQ(EnemyCon::enemys.size(), c.stays ? 1u : 0u);
        EXPECT_EQ(CoinCon::shared()->coins.size(), coins);
    }
}

TEST_F(EnemyConTest, ErasingATransportDropsItsBoxAndFreesItsChasers) {
    play(3);
    EnemyBase* carrier = EnemyCon::spawnEnemy(tEnemyYSJ, 90, Vec2(300, 500));
    Box* box = BoxCon::shared()->spwanBox(8, carrier->position() + Vec2(0, -50));
    ASSERT_NE(box, nullptr);
    // Box and carrier point at each other, and the missile points at the carrier too. Erasing has
    // to clear the pointers aimed at it, or they would refer to a freed enemy.
    carrier->carriedBox = box;
    box->setTarget(carrier);
    BulletBase* missile = BulletCon::spawnBullet(tbulletTrack, Vec2(300, 100), 0, oPlayer);
    ASSERT_NE(missile, nullptr);
    missile->setTarget(carrier);
    eng::WeakPtr<EnemyBase> gone(carrier);

    EnemyCon::erase(carrier);
    // Draining the pool gives up pending autoreleased references, so the weak pointer shows
    // whether someone still owns the carrier.
    eng::AutoreleasePool::drain();
    EXPECT_EQ(box->getTarget(), nullptr);
    EXPECT_EQ(missile->getTarget(), nullptr);
    EXPECT_TRUE(EnemyCon::enemys.empty());
    EXPECT_EQ(gone.get(), nullptr);
    // An enemy that is not listed is ignored.
    EnemyCon::erase(static_cast<EnemyBase*>(nullptr));
    EXPECT_TRUE(EnemyCon::enemys.empty());
}

TEST_F(EnemyConTest, ClearAllErasesEveryEnemy) {
    GameScene* g = play(5);
    for (int i = 0; i < 5; ++i) EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(100.0f * float(i), 400));
    // Counted after spawning, so the difference of five shows that the enemies left the scene as
    // well as the list.
    size_t children = g->childCount();
    EnemyCon::clearAll();
    EXPECT_TRUE(EnemyCon::enemys.empty());
    EXPECT_EQ(g->childCount(), children - 5);
}

// Erasing by pointer after others below went (their places learnt at spawn are stale) takes out the one
// named and keeps the others in spawn order.
TEST_F(EnemyConTest, ErasingByPointerAfterOthersWentKeepsTheOrder) {
    play(5);
    std::vector<EnemyBase*> e;
    for (int i = 0; i < 6; ++i)
        e.push_back(EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(100.0f * float(i), 400)));
    // Keeps this enemy alive after its first erase; it is passed to erase again and put back in
    // the list below.
    eng::RefPtr<EnemyBase> keep5(e[5]);
    // A literal 0 is an int, so this picks the overload that takes an index. By enemy number, the
    // list goes from 0 1 2 3 4 5 to 1 2 3 4 5, then to 1 3 4 5 and 1 3 4 with the next two calls.
    EnemyCon::erase(0);
    EnemyCon::erase(e[2]);
    EnemyCon::erase(e[5]);
    EnemyCon::erase(e[5]);  // no longer listed
    // Put back by hand above its old place, then erased again.
    EnemyCon::enemys.push_back(eng::RefPtr<EnemyBase>(e[5]));
    EnemyCon::erase(e[5]);
    // The list reads 1 3 4 at this point, so index 1 is enemy 3 and 1 4 remain.
    EnemyCon::erase(1);  // e[3]
    std::vector<EnemyBase*> now;
    for (auto& x : EnemyCon::enemys) now.push_back(x.get());
    EXPECT_EQ(now, (std::vector<EnemyBase*>{e[1], e[4]}));
}

// Level 1 lets one enemy shot fly at a time; its owners wait (their timers stand still) until it goes.
TEST_F(EnemyConTest, TheLevelsShotCapHoldsEveryEnemysFire) {
    play(1);
    // The rest of the test counts on a cap of exactly one, so a change in the level data should
    // stop it here.
    ASSERT_EQ(LevelDataCon::shared()->getLevelData(1)->maxEnemyBullets, 1);
    auto* a = dynamic_cast<EnemyZDJ*>(EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(300, 500)));
    auto* b = dynamic_cast<EnemyZDJ*>(EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(400, 500)));
    // Both waits are shorter than the 0.1 s step, so each enemy would fire in its first update if
    // the cap allowed it.
    a->shootTime = b->shootTime = 0.05f;
    for (EnemyZDJ* e : {a, b}) e->update(0.1f, 0, tankPos());
    EXPECT_EQ(enemyShotCount(), 1);
    // b ran second and found the cap reached: its clock did not move.
    EXPECT_TRUE(a->isFired);
    EXPECT_FALSE(b->isFired);
    EXPECT_FLOAT_EQ(b->shootLastTime, 0);
    // Even a full second of waiting adds nothing to the clock, so a blocked enemy does not save up
    // time for later.
    b->update(1, 0, tankPos());
    EXPECT_FLOAT_EQ(b->shootLastTime, 0);
    EXPECT_EQ(enemyShotCount(), 1);
    // The tank's own shots do not count.
    BulletCon::spawnBullet(tbulletBall, Vec2(600, 100), 0, oPlayer);
    EXPECT_FALSE(b->canShoot());
    // This has to remove the enemy's shot and not the tank's ball, since only the enemy's shot
    // fills the cap.
    BulletCon::erase(shots(tbulletBall).front());
    EXPECT_TRUE(b->canShoot());
    // The clock starts from zero again, and one step of 0.1 s is enough to pass the 0.05 s wait.
    b->update(0.1f, 0, tankPos());
    EXPECT_TRUE(b->isFired);
}

TEST_F(EnemyConTest, UnlimitedModeIgnoresTheCap) {
    play(1, true);
    // Level ids above 98 stand for unlimited mode here; the check makes sure the mode really took
    // hold before the cap is tried.
    ASSERT_GT(OrvGlobal::shared()->levelId, 98);
    // Owned by the enemy side, so these would count against a cap if one applied.
    for (int i = 0; i < 30; ++i) BulletCon::spawnBullet(tbulletBall, Vec2(600, 400), 0, oEnemy);
    EnemyBase* e = EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(300, 500));
    // Unlimited mode plays scene by scene: the enemy takes the scene's row.
    EXPECT_FLOAT_EQ(
        e->speed, LevelDataCon::shared()->getPlaneData(OrvGlobal::shared()->sceneId, tEnemyZDJ)->getSpeed());
    EXPECT_TRUE(e->canShoot());
}

struct CreditCase {
    int stage;
    bool unlimited;
    bool powerKill;
    // Energy the tank gains for each point of the enemy's power. With power 4, a factor of 3.5
    // means 14 energy, made of 4 plain and 10 extra.
    float energyPerPower;
};

TEST_F(EnemyConTest, ADestroyedEnemyPaysCoinEnergyAndCombo) {
    const CreditCase cases[] = {
        {3, false, false, 1.0f},   // plain credit
        {1, false, false, 3.5f},   // scene 1 level 1 adds 2.5 times
        {10, false, false, 1.0f},  // scene 2 but level 10: no extra
        {2, false, false, 2.5f},   // scene 2 level 2 adds 1.5 times
        {3, false, true, 0.0f},    // power mode: coins only
        {1, true, false, 0.0f},    // unlimited: coins only
    };
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.unlimited ? " unlimited" : "")
                                        << (c.powerKill ? " power" : ""));
        play(c.stage, c.unlimited);
        Player::isPowerKill = c.powerKill;
        EnemyBase* e = EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(500, 500));
        e->money = 12;
        e->power = 4;
        // Energy, combo and coins are compared with their values before the kill, so nothing left
        // by an earlier case can distort the result.
        float before = tank()->energy;
        int kills = LianJiCon::shared()->LIanJICount;
        size_t coins = CoinCon::shared()->coins.size();
        // A reference to the live counters, so the second reading sees sounds played since the
        // first.
        const auto& plays = sounds().effectPlays;
        // Either of two explosion sounds may play, so their counts are added up and the sum has to
        // grow by one. The count check comes first because at would throw for a sound that has not
        // been played yet.
        int booms = (plays.count("wav/expl_medium.mp3") ? plays.at("wav/expl_medium.mp3") : 0) +
                    (plays.count("wav/destroy.mp3") ? plays.at("wav/destroy.mp3") : 0);
        e->die();
        EXPECT_NEAR(tank()->energy - before, 4 * c.energyPerPower, 1e-4);
        // The combo counts the kill in all the cases, also where no energy is paid.
        EXPECT_EQ(LianJiCon::shared()->LIanJICount, kills + 1);
        ASSERT_EQ(CoinCon::shared()->coins.size(), coins + 1);
        EXPECT_FLOAT_EQ(CoinCon::shared()->coinWorth.back(), 12);
        EXPECT_EQ(CoinCon::shared()->coins.back()->position(), Vec2(500, 500));
        int after = (plays.count("wav/expl_medium.mp3") ? plays.at("wav/expl_medium.mp3") : 0) +
                    (plays.count("wav/destroy.mp3") ? plays.at("wav/destroy.mp3") : 0);
        EXPECT_EQ(after, booms + 1);
        // The flag is static and outlives the scene, so it is cleared by hand together with
        // enemies, coins and the scene before the next case starts a new stage.
        Player::isPowerKill = false;
        EnemyCon::clearAll();
        CoinCon::shared()->clear();
        GameScene::clear();
    }
}

TEST_F(EnemyConTest, HurtScalesByTheDifficultyAndReportsTheKill) {
    play(3);
    EnemyBase* e = EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(500, 500));
    // Damage is divided by the difficulty at the moment of the hit: 10 at difficulty 2 takes 5.
    OrvGlobal::shared()->difficulty = 2;
    float hp = e->HP;
    EXPECT_FALSE(e->hurt(10));
    EXPECT_FLOAT_EQ(e->HP, hp - 5);
    // Halved to 500, the second hit is still more than the enemy has left, so hurt returns true
    // for the kill.
    EXPECT_TRUE(e->hurt(1000));
    EXPECT_FALSE(e->isAlive);
}

// A homing shot whose prey is destroyed finds another one: the manager shows it the enemies.
TEST_F(EnemyConTest, TheTanksHomingShotsSeeTheEnemies) {
    play(3);
    EnemyBase* near = EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(600, 300));
    EnemyBase* far = EnemyCon::spawnEnemy(tEnemyZDJ, 90, Vec2(1200, 700));
    // From the search point the first enemy is 200 units away and the second about 849, so the
    // closer one is expected. Once it is erased, the search must turn to the other and not return
    // the old pointer.
    EXPECT_EQ(BulletTrack::findTarget(Vec2(600, 100)), near);
    EnemyCon::erase(near);
    EXPECT_EQ(BulletTrack::findTarget(Vec2(600, 100)), far);
}

}  // namespace
