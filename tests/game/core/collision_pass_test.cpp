/*
 * Puts projectiles and enemies on the field at chosen places, runs CollisionPass for one or a few
 * frames and checks what was hurt, erased, updated or reported. The fixture starts a game, stands
 * the tank at a fixed place with 1000 HP and catches log lines and host calls in its own members.
 * addShot and addEnemy append doubles to the game's own lists, so the order of these calls sets
 * the index that decides between overlapping targets. Beams and bursting projectiles come from
 * BulletCon::spawnBullet instead. Table tests on the fixture call emptyField before each case,
 * because the lists and records are shared.
 */
#include "game/core/collision_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/bullets/bullet_laser.h"
#include "game/bullets/bullet_ogri_ball.h"
#include "game/bullets/bullet_rebound_ball.h"
#include "game/bullets/bullet_vertical_bomb.h"
#include "game/fx/effect_con.h"
#include "game/enemies/enemy_con.h"
#include "game/core/orv_global.h"
#include "game/player/player.h"
#include "platform/sdk_call.h"
#include "tests/game/enemies/enemy_test_support.h"
#include "tests/platform/recording_host.h"

namespace {

// A projectile that stands still and counts what the pass does to it.
class ShotDouble : public BulletBase {
  public:
    // Leaves the position alone, so the distances a test sets up still hold when the pass looks
    // for hits, and over several frames.
    void update(float, float, Vec2) override { ++updates; }
    void die() override { ++deaths; }
    // Notes the amount before handing it to the real hurt, so HP and the returned result stay
    // those of an ordinary projectile while the test can see each separate hit.
    bool hurt(int amount) override {
        hits.push_back(amount);
        return BulletBase::hurt(amount);
    }
    int updates = 0;
    int deaths = 0;
    std::vector<int> hits;
};

// An enemy that stands still and counts its updates and deaths; hits work as for every enemy.
class EnemyDouble : public EnemyBase {
  public:
    void update(float, float, Vec2) override { ++updates; }
    void die() override { ++deaths; }
    int updates = 0;
    int deaths = 0;
};

constexpr float kQuarter = 0.25f;  // a frame length that keeps damage x dt exact
const Vec2 kTankAt(300, 150);      // the tank body; its hit centre is 30 lower

class CollisionPassTest : public ih_test::EnemyWorld {
  protected:
    // The asserts stop the setup when there is no game or tank, before the lines below dereference
    // them; gtest then skips the test body.
    void SetUp() override {
        EnemyWorld::SetUp();
        game = play(3);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(tank(), nullptr);
        tank()->body()->setPosition(kTankAt);
        tank()->tankAngle = 0;
        // Far more than the hits in these tests take away, so the tank dies only where a test
        // lowers its HP first.
        tank()->maxHP = 1000;
        tank()->HP = 1000;
        OrvGlobal::shared()->difficulty = 1;
        // The sink captures this and the host is a member, so both must be taken out again before
        // the fixture goes; TearDown does that first.
        eng::setLogSink([this](const std::string& l) { lines.push_back(l); });
        SDKCall::setHost(&host);
    }
    void TearDown() override {
        SDKCall::setHost(nullptr);
        eng::setLogSink(nullptr);
        // The doubles are let go before the base class takes the world down, so the fixture holds
        // none of them beyond it.
        heldShots.clear();
        heldEnemies.clear();
        EnemyWorld::TearDown();
    }
    Vec2 hitCentre() const { return tankPos() + tank()->radiusOffset; }

    // Fills in a double and appends it to the live projectile list, past spawnBullet, so that
    // nothing but the given values is set here. Each new shot gets the highest index so far. The
    // default HP of 100 outlasts the hits of 10 that most tests deal; tests of destruction pass 5
    // or 1.
    ShotDouble* addShot(int type, int owner, Vec2 at, float radius, float damage, float hp = 100) {
        auto* s = eng::createWith<ShotDouble>();
        s->type = type;
        s->owner = owner;
        s->radius = radius;
        s->damage = damage;
        s->HP = hp;
        s->setPosition(at);
        BulletCon::bullets.emplace_back(s);
        BulletCon::_layer->addChild(s);
        // A second reference, because the pass may erase the shot from the list and the test still
        // reads its counters afterwards.
        heldShots.emplace_back(s);
        return s;
    }
    // Works as addShot does, for the enemy list. The default heading of 90 matters: an enemy
    // heading 0 is taken off at once, while one heading 90 stays until it is 200 past the right
    // edge.
    EnemyDouble* addEnemy(int type, Vec2 at, float radius, float hp, float heading = 90) {
        auto* e = eng::createWith<EnemyDouble>();
        e->type = type;
        e->radius = radius;
        e->HP = hp;
        e->maxHP = hp;
        e->angle = heading;
        e->setPosition(at);
        EnemyCon::enemys.emplace_back(e);
        EnemyCon::_layer->addChild(e);
        heldEnemies.emplace_back(e);
        return e;
    }
    // Takes every projectile and enemy off the field between the cases of a table.
    void emptyField() {
        // The tank is not part of this: its HP and isAlive carry over from case to case, so a
        // table that harms it has to reset them itself.
        EnemyCon::clearAll();
        BulletCon::clearAll();
        BulletCon::bullets.clear();
        heldShots.clear();
        heldEnemies.clear();
        // Reports and log lines are counted per case, so those of the case before must not remain.
        host.calls.clear();
        lines.clear();
    }
    // Compares addresses only, so the caller must hold a reference to the object; after a release
    // the address could belong to another one.
    static bool listed(BulletBase* b) {
        for (auto& x : BulletCon::bullets)
            if (x.get() == b) return true;
        return false;
    }
    static bool listed(EnemyBase* e) {
        for (auto& x : EnemyCon::enemys)
            if (x.get() == e) return true;
        return false;
    }
    static int countOf(int type) {
        int n = 0;
        for (auto& b : BulletCon::bullets)
            if (b->type == type) ++n;
        return n;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    // Keeps only the event reports, so that other calls the game makes to the host do not upset
    // the count.
    std::vector<ih_test::RecordingHost::Call> reports() const {
        std::vector<ih_test::RecordingHost::Call> out;
        for (const auto& c : host.calls)
            if (c.method == "commitEvent") out.push_back(c);
        return out;
    }

    GameScene* game = nullptr;
    ih_test::RecordingHost host;
    std::vector<std::string> lines;
    // These keep the doubles readable after the pass has dropped them from the game's lists.
    std::vector<eng::RefPtr<ShotDouble>> heldShots;
    std::vector<eng::RefPtr<EnemyDouble>> heldEnemies;
};

// --- the tank's fire against enemies ---

TEST_F(CollisionPassTest, TankShotsHurtTheFirstOverlappedEnemyAndAreUsedUpByKind) {
    struct Case {
        const char* name;
        int type;
        float damage;
        float enemyHp;
        bool overlap;
        float wantHp;
        bool wantKilled;
        bool wantShotLeft;
    };
    // Lightning works by the second and in whole points: 40 x 0.25 = 10 takes 25 down to 15, but 3
    // x 0.25 = 0.75 becomes 0 and leaves 25. The other kinds deal their full damage whatever the
    // frame length. A killing hit is not clamped at zero, so 25 - 30 gives -5.
    const Case cases[] = {
        {"ball", tbulletBall, 10, 25, true, 15, false, false},
        {"ball kills", tbulletBall, 30, 25, true, -5, true, false},
        {"rocket", tbulletRocket, 10, 25, true, 15, false, false},
        {"homing missile", tbulletTrack, 10, 25, true, 15, false, false},
        {"cannon blast stays", tbulletCannon, 10, 25, true, 15, false, true},
        {"cannon blast kills and stays", tbulletCannon, 30, 25, true, -5, true, true},
        {"lightning by the second", tbulletLight, 40, 25, true, 15, false, true},
        {"lightning truncates", tbulletLight, 3, 25, true, 25, false, true},
        {"ball that misses", tbulletBall, 10, 25, false, 25, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyField();
        Vec2 enemyAt(700, 500);
        EnemyDouble* e = addEnemy(tEnemyZDJ, enemyAt, 30, c.enemyHp);
        // The radii add up to 30 + 10 = 40, so a distance of 35 overlaps and 45 misses.
        Vec2 shotAt = c.overlap ? enemyAt + Vec2(35, 0) : enemyAt + Vec2(45, 0);
        ShotDouble* s = addShot(c.type, oPlayer, shotAt, 10, c.damage);
        CollisionPass::run(kQuarter);
        EXPECT_FLOAT_EQ(e->HP, c.wantHp);
        EXPECT_EQ(e->deaths, c.wantKilled ? 1 : 0);
        EXPECT_EQ(listed(e), !c.wantKilled);
        EXPECT_EQ(listed(s), c.wantShotLeft);
        EXPECT_EQ(s->deaths, c.wantShotLeft ? 0 : 1);
        // Even a shot that is used up has had its one update in the frame.
        EXPECT_EQ(s->updates, 1);
    }
}

TEST_F(CollisionPassTest, AShotHurtsOnlyTheHighestIndexEnemyItOverlaps) {
    EnemyDouble* low = addEnemy(tEnemyZDJ, {700, 500}, 30, 100);
    EnemyDouble* high = addEnemy(tEnemyZDJ, {720, 500}, 30, 100);
    // The shot is 10 from both enemies, well inside the reach of 40, so distance cannot decide
    // between them and only the index does.
    addShot(tbulletBall, oPlayer, {710, 500}, 10, 10);
    CollisionPass::run(kQuarter);
    EXPECT_FLOAT_EQ(high->HP, 90);
    EXPECT_FLOAT_EQ(low->HP, 100);
}

TEST_F(CollisionPassTest, ACannonBlastHurtsWithFullDamageEveryFrameItOverlaps) {
    EnemyDouble* e = addEnemy(tEnemyZDJ, {700, 500}, 30, 100);
    ShotDouble* blast = addShot(tbulletCannon, oPlayer, {700, 510}, 40, 7);
    // The frame is 1/60 here, so damage scaled by time would show at once: five frames must take 5
    // x 7 = 35 and leave 65.
    for (int frame = 1; frame <= 5; ++frame) {
        CollisionPass::run(1.0f / 60);
        EXPECT_FLOAT_EQ(e->HP, 100 - 7.0f * float(frame)) << "frame " << frame;
    }
    EXPECT_TRUE(listed(blast));
    EXPECT_EQ(blast->deaths, 0);
}

TEST_F(CollisionPassTest, LightningPassesThroughHurtingOneEnemyAndOneShotPerFrame) {
    EnemyDouble* e0 = addEnemy(tEnemyZDJ, {700, 500}, 30, 100);
    EnemyDouble* e1 = addEnemy(tEnemyZDJ, {710, 500}, 30, 100);
    ShotDouble* s0 = addShot(tbulletEnemyBomb, oEnemy, {700, 520}, 10, 0, 100);
    ShotDouble* s1 = addShot(tbulletEnemyBomb, oEnemy, {705, 520}, 10, 0, 100);
    // The bolt overlaps both enemies and both enemy shots. Each frame it deals 40 x 0.25 = 10 to
    // the last of each kind, so three frames take e1 from 100 to 70 and hit s1 three times, while
    // e0 and s0 stay untouched.
    ShotDouble* bolt = addShot(tbulletLight, oPlayer, {705, 505}, 30, 40);
    for (int frame = 0; frame < 3; ++frame) CollisionPass::run(kQuarter);
    EXPECT_FLOAT_EQ(e1->HP, 70);
    EXPECT_FLOAT_EQ(e0->HP, 100);
    EXPECT_EQ(s1->hits, (std::vector<int>{10, 10, 10}));
    EXPECT_TRUE(s0->hits.empty());
    EXPECT_TRUE(listed(bolt));
    EXPECT_EQ(bolt->deaths, 0);
}

TEST_F(CollisionPassTest, AnEnemyShotThatCannotBeShotDownIsNotHit) {
    ShotDouble* armoured = addShot(tbulletEnemyBomb, oEnemy, {700, 500}, 10, 0, 100);
    // With this flag off the ball passes over the shot although they overlap (distance 5, radii 20
    // together), and so the ball is not used up either.
    armoured->isBlood = false;
    ShotDouble* ball = addShot(tbulletBall, oPlayer, {700, 505}, 10, 10);
    CollisionPass::run(kQuarter);
    EXPECT_TRUE(armoured->hits.empty());
    EXPECT_TRUE(listed(ball));
}

TEST_F(CollisionPassTest, ABallShootingDownAnEnemyShotIsUsedUpWithIt) {
    // With 5 HP against a hit of 10 the bomb dies from the first one, so both sides of the
    // collision must die once and leave the list.
    ShotDouble* bomb = addShot(tbulletEnemyBomb, oEnemy, {700, 500}, 10, 0, 5);
    ShotDouble* ball = addShot(tbulletBall, oPlayer, {700, 505}, 10, 10);
    CollisionPass::run(kQuarter);
    EXPECT_EQ(bomb->hits, std::vector<int>{10});
    EXPECT_EQ(bomb->deaths, 1);
    EXPECT_FALSE(listed(bomb));
    EXPECT_EQ(ball->deaths, 1);
    EXPECT_FALSE(listed(ball));
}

// --- the tank's laser ---

class LaserPass : public CollisionPassTest {
  protected:
    // Spawns a real laser, since the tests read its beamLength and hitTimer. The long life keeps
    // it from running out during the few frames of a test.
    BulletLaser* fireLaser(float damage) {
        auto* laser = static_cast<BulletLaser*>(BulletCon::spawnBullet(tbulletLaser, tankPos(), 0, oPlayer));
        laser->damage = damage;
        laser->life = 100;
        return laser;
    }
};

TEST_F(LaserPass, TheBeamHurtsOnlyTheHighestIndexEnemyOnItAndIsCutThere) {
    BulletLaser* laser = fireLaser(40);
    ASSERT_NE(laser, nullptr);
    Vec2 p = tankPos();
    // The enemies are added nearest first, so the farther one has the higher index of the two on
    // the beam. The one aside has the highest of all, but lies 300 off the line and must not
    // count.
    EnemyDouble* nearest = addEnemy(tEnemyZDJ, p + Vec2(0, 200), 30, 100);
    EnemyDouble* farther = addEnemy(tEnemyZDJ, p + Vec2(0, 500), 30, 100);
    EnemyDouble* aside = addEnemy(tEnemyZDJ, p + Vec2(300, 300), 30, 100);
    CollisionPass::run(kQuarter);
    // 40 damage a second over a quarter second is 10. The nearer enemy does not shield the farther
    // one.
    EXPECT_FLOAT_EQ(farther->HP, 90);
    EXPECT_FLOAT_EQ(nearest->HP, 100);
    EXPECT_FLOAT_EQ(aside->HP, 100);
    // The beam ends at the near edge of the flattened ellipse (half the radius high).
    EXPECT_NEAR(laser->beamLength, 500 - 15, 0.5f);
    EXPECT_FLOAT_EQ(laser->hitTimer, 0);
    EXPECT_TRUE(listed(laser));

    // A shootable enemy shot on the beam is tested after the enemies and takes the cut.
    ShotDouble* bomb = addShot(tbulletEnemyBomb, oEnemy, p + Vec2(0, 300), 20, 0, 100);
    CollisionPass::run(kQuarter);
    // The bomb is nearer than the enemy and ends the beam at 290, yet the enemy behind it is still
    // hurt in this frame, because enemies are dealt with first.
    EXPECT_FLOAT_EQ(farther->HP, 80);
    EXPECT_EQ(bomb->hits, std::vector<int>{10});
    EXPECT_NEAR(laser->beamLength, 300 - 10, 0.5f);
    EXPECT_TRUE(listed(laser));
}

TEST_F(LaserPass, TheBeamKillsAndErasesWhatItBurnsThrough) {
    BulletLaser* laser = fireLaser(40);
    // 15 HP against 10 a frame: the first run leaves 5, the second brings it to -5 and kills.
    EnemyDouble* e = addEnemy(tEnemyZDJ, tankPos() + Vec2(0, 400), 30, 15);
    CollisionPass::run(kQuarter);
    CollisionPass::run(kQuarter);
    EXPECT_EQ(e->deaths, 1);
    EXPECT_FALSE(listed(e));
    EXPECT_TRUE(listed(laser));
}

TEST_F(LaserPass, TheBeamFollowsTheTurretAngle) {
    tank()->tankAngle = 45;
    fireLaser(40);
    Vec2 p = tankPos();
    EnemyDouble* straightUp = addEnemy(tEnemyZDJ, p + Vec2(0, 300), 30, 100);
    // 212 is about 300 x sin 45, so this enemy is as far away as the one straight up, but on the
    // line of the turned turret. A positive angle turns the beam towards positive x.
    EnemyDouble* onTheSlant = addEnemy(tEnemyZDJ, p + Vec2(212, 212), 30, 100);
    // Listed last, so it would be hit if the beam still pointed up.
    EnemyDouble* upAgain = addEnemy(tEnemyZDJ, p + Vec2(0, 450), 30, 100);
    CollisionPass::run(kQuarter);
    EXPECT_FLOAT_EQ(onTheSlant->HP, 90);
    EXPECT_FLOAT_EQ(straightUp->HP, 100);
    EXPECT_FLOAT_EQ(upAgain->HP, 100);
}

// --- enemy fire on the tank ---

TEST_F(CollisionPassTest, AnEnemyShotThatReachesTheTankHurtsItWithFullDamageAndIsGone) {
    // One inside the reach of 25 + 10 = 35. The damage is not scaled by the frame length: the full
    // 30 comes off, leaving 970.
    ShotDouble* hit = addShot(tbulletEnemyBomb, oEnemy, hitCentre() + Vec2(34, 0), 10, 30);
    // Just out of reach (25 + 10), above the tank's line.
    ShotDouble* miss = addShot(tbulletEnemyBomb, oEnemy, hitCentre() + Vec2(-36, 1), 10, 30);
    CollisionPass::run(kQuarter);
    EXPECT_FLOAT_EQ(tank()->HP, 970);
    EXPECT_EQ(hit->deaths, 1);
    EXPECT_FALSE(listed(hit));
    EXPECT_TRUE(listed(miss));
    EXPECT_EQ(miss->deaths, 0);
    EXPECT_TRUE(reports().empty());
}

TEST_F(CollisionPassTest, AnEnemyBeamCrossingTheTankHurtsByTheSecondAndIsCutAtIt) {
    Vec2 start = hitCentre() + Vec2(0, 300);
    auto* beam =
        static_cast<BulletEnemyLaser*>(BulletCon::spawnBullet(tbulletEnemyLaser, start, 180, oEnemy));
    ASSERT_NE(beam, nullptr);
    // At 180 the beam points straight down from 300 above the hit centre, and its 600 is long
    // enough to pass through the tank.
    beam->angle = 180;
    beam->beamLength = beam->fullLength = 600;
    beam->damage = 40;
    beam->life = 100;
    CollisionPass::run(kQuarter);
    EXPECT_FLOAT_EQ(tank()->HP, 990);
    // The tank's radius of 25 is flattened to half its height for beams, so the cut comes 12.5
    // before the centre, at 287.5.
    EXPECT_NEAR(beam->beamLength, 300 - 12.5f, 0.5f);
    EXPECT_FLOAT_EQ(beam->hitTimer, 0);
    EXPECT_TRUE(listed(beam));

    // Too short to reach: no harm, no cut.
    beam->beamLength = beam->fullLength = 200;
    CollisionPass::run(kQuarter);
    EXPECT_FLOAT_EQ(tank()->HP, 990);
    EXPECT_FLOAT_EQ(beam->beamLength, 200);
}

TEST_F(CollisionPassTest, EnemyShotsThatFallPastTheTankAreRemovedExceptTheOnesThatGoOn) {
    // Both places are 600 to the right of the tank, so no shot can touch it and only the height
    // against the hit centre counts.
    const Vec2 below(900, hitCentre().y - 40);
    const Vec2 above(900, hitCentre().y + 40);

    struct Case {
        const char* name;
        Vec2 at;
        int make;  // 0 a plain shot, 1 armed bomb, 2 unarmed bomb, 3/4 cluster ball bursting or not,
                   // 5/6 rebound cluster spent or not
        bool wantLeft;
        int wantFreeBalls;
    };
    // Below the line a plain shot, a bomb and a spent cluster go, and an armed bomb leaves two
    // free balls in its place. A ball that does not burst and a cluster with bounces left stay on
    // the list.
    const Case cases[] = {
        {"plain shot below", below, 0, false, 0},
        {"plain shot above", above, 0, true, 0},
        {"armed bomb splits", below, 1, false, 2},
        {"unarmed bomb", below, 2, false, 0},
        {"ball that bursts on the ground", below, 3, false, 0},
        {"ball that does not", below, 4, true, 0},
        {"spent rebound cluster", below, 5, false, 0},
        {"rebound cluster with bounces left", below, 6, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyField();
        BulletBase* b = nullptr;
        ShotDouble* plain = nullptr;
        switch (c.make) {
            case 0:
                b = plain = addShot(tbulletEnemyBomb, oEnemy, c.at, 10, 30);
                break;
            case 1:
            case 2: {
                auto* bomb = static_cast<BulletVerticalBomb*>(
                    BulletCon::spawnBullet(tbulletVerticalBomb, c.at, 180, oEnemy));
                ASSERT_NE(bomb, nullptr);
                bomb->armed = c.make == 1;
                bomb->accel = 0;
                b = bomb;
                break;
            }
            case 3:
            case 4: {
                auto* ball =
                    static_cast<BulletOgriBall*>(BulletCon::spawnBullet(tbulletOrgiBall, c.at, 0, oEnemy));
                ASSERT_NE(ball, nullptr);
                ball->isGrounbExplode = c.make == 3;
                b = ball;
                break;
            }
            default: {
                auto* cluster = static_cast<BulletReboundBall*>(
                    BulletCon::spawnBullet(tbulletReboundBall, c.at, 0, oEnemy));
                ASSERT_NE(cluster, nullptr);
                cluster->reBoundTimes = c.make == 5 ? 0 : 2;
                // Zero speed keeps movement out of the case, so the given height and the bounces
                // left decide it.
                cluster->speed = 0;
                b = cluster;
                break;
            }
        }
        // Spawned projectiles are not in heldShots, so this reference keeps the object alive for
        // the listed check after the pass has dropped it.
        eng::RefPtr<BulletBase> keep(b);
        // Only the balls that appear during the pass are to count, so the test compares with the
        // number before it.
        int freeBefore = countOf(tbulletFreeBall);
        CollisionPass::run(1.0f / 60);
        EXPECT_EQ(listed(b), c.wantLeft);
        EXPECT_EQ(countOf(tbulletFreeBall) - freeBefore, c.wantFreeBalls);
        // Only the double counts its deaths; the spawned kinds are judged by the list alone.
        if (plain) {
            EXPECT_EQ(plain->deaths, c.wantLeft ? 0 : 1);
        }
        // No case resets the HP, so harm done in any case would show here and in all the later
        // ones.
        EXPECT_FLOAT_EQ(tank()->HP, 1000);
    }
}

// --- the two kinds that hurt by contact ---

TEST_F(CollisionPassTest, TheRammingVehicleAndTheDivingPlaneHurtByContact) {
    struct Case {
        const char* name;
        int type;
        Vec2 offset;  // from the tank body
        float wantHp;
        bool wantGone;
        bool wantExplosion;
    };
    // Ramming costs the tank 5 and a diver 30. The diver goes by height: one unit below the tank
    // body it explodes wherever it is, and hurts only when near; one unit above it does nothing,
    // even 20 to the side.
    const Case cases[] = {
        {"vehicle rams", tEnemyZJC, {40, 0}, 995, true, true},
        {"vehicle out of reach", tEnemyZJC, {60, 0}, 1000, false, false},
        {"diver down past the tank on it", tEnemySFJ, {20, -1}, 970, true, true},
        {"diver down past the tank away from it", tEnemySFJ, {400, -1}, 1000, true, true},
        {"diver still above the tank", tEnemySFJ, {20, 1}, 1000, false, false},
        {"other kinds never ram", tEnemyZDJ, {10, 0}, 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyField();
        // emptyField leaves effects alone, and an explosion left from the case before would be
        // taken for one of this case.
        EffectCon::shared()->clear();
        tank()->HP = 1000;
        EnemyDouble* e = addEnemy(c.type, tankPos() + c.offset, 20, 100);
        CollisionPass::run(1.0f / 60);
        EXPECT_FLOAT_EQ(tank()->HP, c.wantHp);
        EXPECT_EQ(listed(e), !c.wantGone);
        EXPECT_EQ(e->deaths, 0);  // no credit for either
        EXPECT_EQ(EffectCon::shared()->effects.empty(), !c.wantExplosion);
    }
}

// --- culling ---

TEST_F(CollisionPassTest, EnemiesLeaveAtTheSideTheyFlyTowardsAndAHeadingOfZeroAtOnce) {
    const float w = OrvGlobal::shared()->visibleSize.width;
    struct Case {
        float heading;
        float x;
        bool stays;
    };
    // Only the sign of the heading picks the side. Flying left, an enemy goes at x = -100 but
    // stays at -99, and any distance to the right is allowed; flying right, it goes at w + 200 and
    // may be far to the left. Heading 0 has no side and goes even from mid-screen, while -0.5
    // already counts as left.
    const Case cases[] = {
        {-90, -99, true},     {-90, -100, false}, {-90, w + 500, true}, {90, w + 199, true},
        {90, w + 200, false}, {90, -500, true},   {0, w / 2, false},    {-0.5f, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " x " << c.x);
        emptyField();
        EnemyDouble* e = addEnemy(tEnemyZDJ, {c.x, 500}, 20, 100, c.heading);
        CollisionPass::run(1.0f / 60);
        EXPECT_EQ(listed(e), c.stays);
        // Culling comes before the update, so an enemy that leaves is not updated in that frame.
        EXPECT_EQ(e->updates, c.stays ? 1 : 0);
        EXPECT_EQ(e->deaths, 0);
    }
}

TEST_F(CollisionPassTest, ProjectilesAreCulledOffScreenOrSpentButBeamsAndClusterBallsLinger) {
    const float w = OrvGlobal::shared()->visibleSize.width;
    const float h = OrvGlobal::shared()->visibleSize.height;
    struct Case {
        const char* name;
        int type;
        Vec2 at;
        bool alive;
        bool stays;
        bool updated;
    };
    // A plain shot goes as soon as it is one unit off the screen. An enemy beam is kept 250 past
    // the right edge but not 350, and a cluster ball at least 50 past the left one; while they
    // wait off screen they are not updated.
    const Case cases[] = {
        {"on screen", tbulletBall, {w / 2, h / 2}, true, true, true},
        {"spent", tbulletBall, {w / 2, h / 2}, false, false, false},
        {"off the top", tbulletBall, {w / 2, h + 1}, true, false, false},
        {"off the left", tbulletEnemyBomb, {-1, h / 2}, true, false, false},
        {"enemy beam just off screen", tbulletEnemyLaser, {w + 250, h / 2}, true, true, false},
        {"enemy beam far off", tbulletEnemyLaser, {w + 350, h / 2}, true, false, false},
        {"cluster ball off screen", tbulletOrgiBall, {-50, h / 2}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyField();
        int owner = c.type == tbulletBall ? oPlayer : oEnemy;
        // Zero damage and an otherwise empty field leave culling as the only thing that can remove
        // the shot.
        ShotDouble* s = addShot(c.type, owner, c.at, 5, 0);
        s->isAlive = c.alive;
        CollisionPass::run(1.0f / 60);
        EXPECT_EQ(listed(s), c.stays);
        EXPECT_EQ(s->updates, c.updated ? 1 : 0);
        EXPECT_EQ(s->deaths, 0);  // culling is silent
    }
}

// --- the walk over the list ---

TEST_F(CollisionPassTest, ErasingALowerProjectileDuringTheWalkVisitsEveryOtherOneOnce) {
    struct Case {
        const char* name;
        int shooter;
        int victimIndex;  // which of the two enemy shots the shooter overlaps and destroys
    };
    const Case cases[] = {
        {"bolt, victim at the bottom", tbulletLight, 0},
        {"bolt, victim just below it", tbulletLight, 1},
        {"blast, victim at the bottom", tbulletCannon, 0},
        {"ball, victim at the bottom", tbulletBall, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyField();
        Vec2 onIt(700, 500), away(200, 600);
        ShotDouble* s0 = addShot(tbulletEnemyBomb, oEnemy, c.victimIndex == 0 ? onIt : away, 10, 0, 1);
        ShotDouble* s1 = addShot(tbulletEnemyBomb, oEnemy, c.victimIndex == 1 ? onIt : away, 10, 0, 1);
        // Added last, the shooter has index 2 and its victim a lower one. Erasing the victim moves
        // the shooter down to 1, so a downward walk that simply went on with index 1 would meet
        // the shooter twice, which the update counts would show.
        ShotDouble* shooter = addShot(c.shooter, oPlayer, onIt, 20, 40);
        ShotDouble* victim = c.victimIndex == 0 ? s0 : s1;
        ShotDouble* other = c.victimIndex == 0 ? s1 : s0;
        // The bolt deals 40 x 0.25 = 10 and the other two the full 40, so a victim with 1 HP dies
        // in every case. The bolt and the blast stay on the list, while the ball is erased along
        // with its victim.
        CollisionPass::run(kQuarter);
        EXPECT_EQ(victim->deaths, 1);
        EXPECT_FALSE(listed(victim));
        EXPECT_EQ(shooter->updates, 1);
        EXPECT_EQ(other->updates, 1);
        EXPECT_TRUE(other->hits.empty());
        // Nothing was hurt twice in the frame.
        EXPECT_EQ(victim->hits.size(), 1u);
    }
}

TEST_F(CollisionPassTest, TwoRammersOnTheTankEachRamOnce) {
    EnemyDouble* a = addEnemy(tEnemyZJC, tankPos() + Vec2(10, 0), 20, 100);
    EnemyDouble* b = addEnemy(tEnemyZJC, tankPos() + Vec2(-10, 0), 20, 100);
    CollisionPass::run(1.0f / 60);
    // Two rams of 5 take 1000 to 990. The first one erased shortens the list under the walk, and
    // the other must be neither skipped nor visited twice.
    EXPECT_FLOAT_EQ(tank()->HP, 990);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);
    EXPECT_TRUE(EnemyCon::enemys.empty());
}

// --- what destroyed the tank ---

TEST_F(CollisionPassTest, TheDestroyerOfTheTankIsReportedOnceByItsTypeName) {
    struct Case {
        const char* name;
        int kind;  // 0 enemy shot, 1 enemy beam, 2 diver, 3 rammer
        const char* wantName;
        bool wantDeadLine;
    };
    const Case cases[] = {
        {"enemy shot", 0, "tbulletEnemyBomb", true},
        {"enemy beam", 1, "tbulletEnemyLaser", false},
        {"diver", 2, "tEnemySFJ", false},
        {"rammer", 3, "tEnemyZJC", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyField();
        // The case before has destroyed the tank, so it is brought back to life here. With 1 HP
        // even the weakest attack kills: the ram takes 5 and the beam 40 x 0.25 = 10.
        tank()->isAlive = true;
        tank()->HP = 1;
        switch (c.kind) {
            case 0:
                addShot(tbulletEnemyBomb, oEnemy, hitCentre(), 10, 30);
                // A second shot on the wreck reports nothing more.
                addShot(tbulletEnemyBomb, oEnemy, hitCentre() + Vec2(5, 0), 10, 30);
                break;
            case 1: {
                auto* beam = static_cast<BulletEnemyLaser*>(
                    BulletCon::spawnBullet(tbulletEnemyLaser, hitCentre() + Vec2(0, 200), 180, oEnemy));
                ASSERT_NE(beam, nullptr);
                beam->angle = 180;
                beam->beamLength = beam->fullLength = 400;
                beam->damage = 40;
                beam->life = 100;
                break;
            }
            case 2:
                addEnemy(tEnemySFJ, tankPos() + Vec2(5, -1), 20, 100);
                break;
            default:
                addEnemy(tEnemyZJC, tankPos() + Vec2(5, 0), 20, 100);
                break;
        }
        CollisionPass::run(kQuarter);
        EXPECT_FALSE(tank()->isAlive);
        auto sent = reports();
        // The size is asserted before the entries are read, so a missing or doubled report ends
        // the test instead of reading past the end.
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].args.size(), 3u);
        EXPECT_EQ(sent[0].args[0].s, "tank_dead_attack_type_3");
        EXPECT_EQ(sent[0].args[1].s, c.wantName);
        EXPECT_FALSE(sent[0].args[2].b);
        // Only the enemy shot also writes this log line; the other three ways to die send the
        // report alone.
        EXPECT_EQ(logged("dead"), c.wantDeadLine);
    }
}

TEST_F(CollisionPassTest, AHitTheTankSurvivesReportsNothing) {
    addShot(tbulletEnemyBomb, oEnemy, hitCentre(), 10, 30);
    addEnemy(tEnemyZJC, tankPos() + Vec2(5, 0), 20, 100);
    CollisionPass::run(kQuarter);
    // The shot takes 30 and the ram 5, both in the same frame, so 965 shows that both struck and
    // neither was reported.
    EXPECT_FLOAT_EQ(tank()->HP, 965);
    EXPECT_TRUE(reports().empty());
    EXPECT_FALSE(logged("dead"));
}

// --- the beam test itself ---

TEST(CollisionBeamTest, TheBeamMeetsTheFlattenedEllipseAtItsNearEdge) {
    struct Case {
        Vec2 start, beam, centre;
        float r;
        bool hit;
        float distance;
    };
    // The target is an ellipse r wide to each side and r / 2 high. With r = 40 and the centre 500
    // away, a beam from below meets it at 500 - 20 = 480 and one from the side at 500 - 40 = 460.
    // A beam of 400 ends before 480, a start inside gives distance 0, and a zero radius is never
    // hit.
    const Case cases[] = {
        {{0, 0}, {0, 1000}, {0, 500}, 40, true, 480},       // up into the short semi-axis
        {{0, 0}, {1000, 0}, {500, 0}, 40, true, 460},       // sideways into the long one
        {{0, 0}, {0, 1000}, {39, 500}, 40, true, 495.56f},  // near the tip: y = sqrt(400 (1 - 39^2 / 40^2))
        {{0, 0}, {0, 1000}, {41, 500}, 40, false, 0},       // just beside
        {{0, 0}, {0, 400}, {0, 500}, 40, false, 0},         // too short
        {{0, 0}, {0, -1000}, {0, 500}, 40, false, 0},       // pointing away
        {{0, 490}, {0, 1000}, {0, 500}, 40, true, 0},       // starting inside
        {{0, 0}, {0, 1000}, {0, 500}, 0, false, 0},         // nothing to hit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.centre.x << "," << c.centre.y << " beam "
                                        << c.beam.x << "," << c.beam.y);
        // The distance is compared only after a hit, where -1 would show that beamHits had not set
        // it.
        float d = -1;
        EXPECT_EQ(CollisionPass::beamHits(c.start, c.beam, c.centre, c.r, d), c.hit);
        if (c.hit) {
            EXPECT_NEAR(d, c.distance, 0.5f);
        }
    }
}

}  // namespace
