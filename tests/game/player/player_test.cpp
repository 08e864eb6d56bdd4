/*
 * Drives a real game scene tick by tick and checks the tank's state, its shots and its drawn parts
 * against fixed numbers. A test buys a tank with chosen weapon levels, starts a stage, and usually
 * lets the tank finish driving in before it acts. Weapons are then either fired directly through
 * the shoot methods or left to their own timers, and the results are picked out of the shared
 * BulletCon list by tagging older shots first. Game state, settings, the bullet list and the sound
 * counters are shared with the running game, so the order of marking, firing and ticking decides
 * what each check sees.
 */
#include "game/player/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/director.h"
#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_con.h"
#include "game/bullets/bullet_laser.h"
#include "game/fx/effect_con.h"
#include "game/player/player_tables.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "tests/game/player/player_test_support.h"

namespace {

// Samples cells of both tables instead of walking them all. Level 0 holds a usable value for the
// spread shot and the armour, while the sampled rocket and laser cells are 0 there, which means
// not owned. A weapon belonging to another tank stays 0 even at level 3.
TEST(PlayerTables, HoldTheTuningOfTheThreeTanks) {
    float value[kTankCount][kWeaponKinds][kWeaponLevels];
    float extra[kTankCount][kWeaponKinds][kWeaponLevels];
    FillTankTables(value, extra);
    struct Cell {
        int tank, kind, level;
        float value, extra;
    };
    // Columns are tank, weapon kind, level, value, extra. For example {1, kWeaponLaser, 2, 85,
    // 1.8f} expects value[1][kWeaponLaser][2] to be 85 and the matching extra to be 1.8; the
    // sampled cells of other kinds have an extra of 0.
    const Cell cells[] = {
        {0, kWeaponBall, 0, 6, 0},      {1, kWeaponBall, 3, 8, 0},      {2, kWeaponBall, 2, 9, 0},
        {0, kWeaponArmour, 0, 80, 0},   {0, kWeaponArmour, 3, 160, 0},  {1, kWeaponArmour, 1, 130, 0},
        {2, kWeaponArmour, 3, 220, 0},  {0, kWeaponRocket, 0, 0, 0},    {0, kWeaponRocket, 1, 20, 0},
        {0, kWeaponRocket, 3, 30, 0},   {1, kWeaponRocket, 3, 0, 0},    {0, kWeaponLaser, 0, 0, 0},
        {0, kWeaponLaser, 1, 60, 1.0f}, {1, kWeaponLaser, 2, 85, 1.8f}, {2, kWeaponLaser, 3, 90, 2.5f},
        {1, kWeaponTrack, 1, 15, 0},    {1, kWeaponTrack, 3, 21, 0},    {0, kWeaponTrack, 3, 0, 0},
        {2, kWeaponCannon, 2, 15, 0},   {2, kWeaponCannon, 3, 20, 0},   {1, kWeaponCannon, 3, 0, 0},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "tank " << c.tank << " kind " << c.kind << " level " << c.level);
        EXPECT_FLOAT_EQ(value[c.tank][c.kind][c.level], c.value);
        EXPECT_FLOAT_EQ(extra[c.tank][c.kind][c.level], c.extra);
    }
    // Three slots for each tank in turn: 0,2,3 then 0,4,3 then 0,5,3. The first and last slot hold
    // the same kinds for every tank and only the middle one differs.
    const int kinds[9] = {0, 2, 3, 0, 4, 3, 0, 5, 3};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(kWeaponKindOfSlot[i], kinds[i]);
}

// A game on stage 2 whose tank has finished driving in, played by the test.
class PlayerScenario : public ih_test::TankWorld {
  protected:
    // Starts play right away (no banner) with the bought tank, and waits out the drive-in.
    Player* play(int tank, int ball, int second, int laser, int stage = 2) {
        // The purchase has to come before the start, because the tank takes its levels from the
        // weapon record when the game builds it.
        buyTank(tank, ball, second, laser);
        game = startGame(stage);
        if (!game) return nullptr;
        // Setting the state by hand skips the banner. The shoot methods do nothing in other
        // states, so direct firing in the tests depends on this.
        gameState = gsPlaying;
        Player* p = Player::current();
        // The drive-in takes about 61 ticks; the limit of 120 keeps a tank that never arrives from
        // hanging the test. The result can be null, so callers assert on it before use.
        for (int i = 0; i < 120 && p && p->entering == 1; ++i) ticks(1);
        return p;
    }
    // The tank's shots fired from now on, by marking the ones already there.
    void markShots() {
        // Tags every bullet in the list, whoever owns it. A bullet spawned later lacks the tag and
        // so counts as new until the next call.
        for (auto& b : BulletCon::bullets) b->setTag(1);
    }
    // Filters by type and tag only, not by owner. The pointers are borrowed from BulletCon's list,
    // so read them before another tick can remove a shot.
    std::vector<BulletBase*> newShots(int type) {
        std::vector<BulletBase*> out;
        for (auto& b : BulletCon::bullets)
            if (b->tag() != 1 && b->type == type) out.push_back(b.get());
        return out;
    }
    // Gives the shots' angles relative to `minus`, rounded to whole degrees and sorted, so neither
    // float noise nor the order of spawning matters. With the turret at 30, shots at 35 and 25
    // become {-5, 5}.
    static std::vector<float> headings(const std::vector<BulletBase*>& shots, float minus) {
        std::vector<float> h;
        for (BulletBase* b : shots) h.push_back(std::round(b->angle - minus));
        std::sort(h.begin(), h.end());
        return h;
    }
    // Puts the aim marker somewhere relative to the body and turns the turret.
    void aimAt(Player* p, Vec2 offset) {
        // The offset counts from the body's centre, so the same offset gives the same turret angle
        // wherever the tank stands. Angles run from straight up, positive to the right: (300, 300)
        // is 45 degrees.
        p->aimMarker->setPosition(p->body()->position() + offset);
        // Turns the turret at once, with no time passing, so no weapon timer advances and no shot
        // slips in between aiming and firing.
        p->updatePipe(0);
    }
    GameScene* game = nullptr;
};

// Uses different levels for each purchase so that a mix-up shows. The second weapon's level 1 must
// land in the homing slot for this tank and leave the rocket at 0, and the laser's level 3 also
// sets the armour, which gives 190 hit points and the level 3 body.
TEST_F(PlayerScenario, IsBuiltFromTheWeaponRecordAndDrivesInFromTheLeft) {
    buyTank(1, 2, 1, 3);
    game = startGame(2);
    Player* p = Player::current();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), game);
    EXPECT_EQ(p->localZ(), 5);
    EXPECT_EQ(p->tankId, 1);
    EXPECT_EQ(p->weaponLevel[kWeaponBall], 2);
    EXPECT_EQ(p->weaponLevel[kWeaponTrack], 1);
    EXPECT_EQ(p->weaponLevel[kWeaponLaser], 3);
    EXPECT_EQ(p->weaponLevel[kWeaponArmour], 3);
    EXPECT_EQ(p->weaponLevel[kWeaponRocket], 0);
    EXPECT_FLOAT_EQ(p->maxHP, 190);
    EXPECT_FLOAT_EQ(p->HP, 190);
    EXPECT_FLOAT_EQ(p->speed, 420);
    EXPECT_FLOAT_EQ(p->radius, 25);
    EXPECT_EQ(p->radiusOffset, Vec2(0, -30));
    EXPECT_FLOAT_EQ(p->energy, 0);
    EXPECT_FLOAT_EQ(p->maxEnergy, 125);
    EXPECT_FALSE(p->invincible);
    EXPECT_EQ(p->entering, 1);
    eng::Sprite* body = p->body();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->position().x, -100);
    EXPECT_FLOAT_EQ(body->position().y, 0.6f * body->contentSize().height - 25);
    // Frame names count tanks from 1, so tankId 1 shows a "tanke2" frame; the level in the name is
    // the armour's.
    EXPECT_TRUE(body->showsFrame(eng::SpriteFrameCache::shared().find("tanke2_body_level3.png")));
    EXPECT_EQ(p->aimMarker->position(), OrvGlobal::shared()->screenCenter);
    EXPECT_EQ(p->aimMarker->localZ(), 299);
    EXPECT_FLOAT_EQ(p->aimMarker->scale(), 0.8f);
    EXPECT_FALSE(p->shootGlow->isVisible());
    EXPECT_FALSE(p->groundLight->isVisible());
    EXPECT_EQ(p->groundLight->position(), body->position() + Vec2(0, -60));
    EXPECT_EQ(Player::shared(), p) << "one tank per game";
}

// Full weapons and a playing state leave the drive-in itself as the only thing that can hold fire
// back.
TEST_F(PlayerScenario, TheDriveInLastsAtMostOneSecondAndFiresNothing) {
    buyTank(0, 3, 3, 3);
    game = startGame(2);
    gameState = gsPlaying;
    Player* p = Player::current();
    int frames = 0;
    float lastX = p->body()->position().x;
    while (p->entering == 1 && frames < 200) {
        ticks(1);
        ++frames;
        if (p->entering == 1) {
            // 500 points a second is about 8.33 a tick. The tick that ends the drive-in is left
            // out, as its step may be cut short.
            EXPECT_NEAR(p->body()->position().x - lastX, 500.0f / 60, 1e-3);
            EXPECT_TRUE(BulletCon::bullets.empty()) << "fired while driving in";
        }
        lastX = p->body()->position().x;
    }
    // From -100 to 400 is 500 points, which is 60 ticks at that speed; the tolerance allows for
    // the tick on which the end is noticed.
    EXPECT_NEAR(frames, 61, 1);
    EXPECT_NEAR(p->body()->position().x, 400, 10);
    EXPECT_TRUE(p->shootGlow->isVisible()) << "the glow comes on when the drive-in ends during play";
}

TEST_F(PlayerScenario, TheDriveInStopsAtTheCentreAndTheGlowWaitsForPlay) {
    buyTank(0, 0, 0, 0);
    game = startGame(2);
    Player* p = Player::current();
    p->body()->setPositionX(600);
    // Twelve ticks cover 100 points in 0.2 s, far below the one-second limit, so only reaching the
    // centre can have ended the drive-in. The exact position check then proves that the tank is
    // not left past the centre.
    ticks(12);
    EXPECT_EQ(p->entering, 0);
    EXPECT_FLOAT_EQ(p->body()->position().x, OrvGlobal::shared()->visibleSize.width / 2);
    EXPECT_FALSE(p->shootGlow->isVisible()) << "still in the start banner";
    ticksWhile(gsIntro);
    EXPECT_EQ(gameState, gsPlaying);
    EXPECT_TRUE(p->shootGlow->isVisible());
}

// Each level is fired with the turret upright and at 30 degrees, which shows that the fan turns
// with the turret instead of keeping fixed headings. Level 3 sends seven balls between -20 and 20
// degrees around the turret's heading.
TEST_F(PlayerScenario, SpreadShotVolleysWidenWithTheLevel) {
    Player* p = play(2, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    struct Case {
        int level;
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {0, {-5, 5}},
        {1, {-5, 0, 5}},
        {2, {-10, -4, 0, 4, 10}},
        {3, {-20, -16, -4, 0, 4, 16, 20}},
    };
    for (float turret : {0.0f, 30.0f}) {
        // (sin, cos) of the turret angle, stretched to 300 points, is the offset that makes the
        // turret take exactly that angle.
        aimAt(p, Vec2(std::sin(eng::degToRad(turret)), std::cos(eng::degToRad(turret))) * 300);
        ASSERT_NEAR(p->tankAngle, turret, 1e-3);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " turret " << turret);
            // Writing the level straight into the tank is enough here, since the volley reads it
            // when it fires and needs no parts rebuilt.
            p->weaponLevel[kWeaponBall] = c.level;
            markShots();
            // The count keeps growing over the loops, so it is compared with its value just before
            // the shot: one sound for the volley, not one for each ball.
            int before = sounds().effectPlayCount("wav/ball1.mp3");
            p->shootBall(0);
            std::vector<BulletBase*> shots = newShots(tbulletBall);
            EXPECT_EQ(headings(shots, turret), c.offsets);
            EXPECT_EQ(sounds().effectPlayCount("wav/ball1.mp3"), before + 1);
            for (BulletBase* b : shots) {
                EXPECT_FLOAT_EQ(b->damage, 9);
                EXPECT_NEAR(b->position().x, p->muzzlePoint().x, 1e-3);
                EXPECT_NEAR(b->position().y, p->muzzlePoint().y, 1e-3);
                EXPECT_TRUE(static_cast<eng::Sprite*>(b->sprite)->showsFrame(
                    eng::SpriteFrameCache::shared().find("tank3_bullet_sandan.png")));
            }
        }
    }
    // The turret is still at 30 degrees from the last pass. The muzzle lies 90 points from the
    // body's centre along the barrel, so about (45, 77.9).
    Vec2 muzzle = p->muzzlePoint() - p->body()->position();
    EXPECT_NEAR(muzzle.x, std::sin(eng::degToRad(30)) * 90, 1e-3);
    EXPECT_NEAR(muzzle.y, std::cos(eng::degToRad(30)) * 90, 1e-3);
}

// Checks the launch points against the drawn pods, so a part moved in the picture without its
// projectile, or the other way round, fails. Rockets leave along the turret; homing missiles start
// upright at the body's centre.
TEST_F(PlayerScenario, RocketsAndHomingMissilesPerLevel) {
    Player* p = play(0, 0, 1, 0);
    ASSERT_NE(p, nullptr);
    const Vec2 at = p->body()->position();
    // Where a part of the tank is drawn, in the projectiles' layer.
    auto drawnAt = [](eng::Node* part, BulletBase* shot) {
        // The part's position is in its parent's space and the shot's is in its own layer's, so
        // the point goes through world space before the two are compared.
        return shot->parent()->convertToNodeSpace(part->parent()->convertToWorldSpace(part->position()));
    };
    // Rebuilds the parts for the levels set and turns the turret.
    auto refit = [&](float turret) {
        // The pods exist according to the levels at the time of initPipe, so a level change alone
        // would leave the old ones. Clearing comes first so the new set replaces the old one, and
        // aiming comes last because it turns the new parts.
        p->clearPipe();
        p->initPipe();
        aimAt(p, Vec2(std::sin(eng::degToRad(turret)), std::cos(eng::degToRad(turret))) * 300);
        // A failed assertion in here leaves only this lambda, not the test.
        ASSERT_NEAR(p->tankAngle, turret, 1e-3);
    };
    struct Rockets {
        int level;
        std::vector<float> xs;  // across the turret, from the body's centre
        float damage;
    };
    // The middle pod is used at levels 1 and 3 and the outer two at levels 2 and 3, which gives
    // one, two and three rockets.
    const Rockets rockets[] = {{1, {0}, 20}, {2, {-80, 80}, 25}, {3, {-80, 0, 80}, 30}};
    for (float turret : {0.0f, 30.0f, -60.0f}) {
        const float a = eng::degToRad(turret);
        for (const Rockets& c : rockets) {
            SCOPED_TRACE(testing::Message() << "rocket level " << c.level << " turret " << turret);
            p->weaponLevel[kWeaponRocket] = c.level;
            refit(turret);
            markShots();
            p->shootRocket(0);
            std::vector<BulletBase*> shots = newShots(tbulletRocket);
            std::vector<eng::Node*> pods;
            for (eng::Sprite* pod : p->rocketPods)
                if (pod) pods.push_back(pod);
            // The pairing below is by index, so shots must come out in pod order, with empty pod
            // places skipped.
            ASSERT_EQ(shots.size(), pods.size());
            std::vector<float> xs;
            for (size_t k = 0; k < shots.size(); ++k) {
                BulletBase* b = shots[k];
                Vec2 pod = drawnAt(pods[k], b);
                EXPECT_NEAR(b->position().x, pod.x, 1e-3) << k;
                EXPECT_NEAR(b->position().y, pod.y, 1e-3) << k;
                // The pods turn around a point 14 above the body's centre, so the offset is
                // measured from there.
                Vec2 d = b->position() - at - Vec2(0, 14);
                // Undoes the turret's rotation to get the distance across it. At 30 degrees the
                // right pod sits at about (69.3, -40), and 69.3 * 0.866 + 40 * 0.5 gives back 80.
                xs.push_back(std::round(d.x * std::cos(a) - d.y * std::sin(a)));
                EXPECT_NEAR(d.x * std::sin(a) + d.y * std::cos(a), 0, 1e-3)
                    << "off the line across the turret";
                EXPECT_FLOAT_EQ(b->angle, turret);
                EXPECT_FLOAT_EQ(b->damage, c.damage);
            }
            std::sort(xs.begin(), xs.end());
            EXPECT_EQ(xs, c.xs);
        }
    }
    // Changes the tank kind in place; the next refit then builds the homing pod instead of the
    // rocket pods. No new game is started, so `at` stays valid.
    p->tankId = 1;
    struct Homing {
        int level;
        size_t count;
        float damage;
    };
    // Level 3 fires no more missiles than level 2, only stronger ones; its other gain is a shorter
    // interval, checked in the interval test.
    const Homing homing[] = {{1, 1, 15}, {2, 2, 18}, {3, 2, 21}};
    for (float turret : {0.0f, 30.0f}) {
        for (const Homing& c : homing) {
            SCOPED_TRACE(testing::Message() << "homing level " << c.level << " turret " << turret);
            p->weaponLevel[kWeaponTrack] = c.level;
            refit(turret);
            ASSERT_NE(p->trackPod, nullptr);
            markShots();
            p->shootTrack(0);
            std::vector<BulletBase*> shots = newShots(tbulletTrack);
            EXPECT_EQ(shots.size(), c.count);
            for (BulletBase* b : shots) {
                // Upright whatever the turret does, from the pod on the body.
                EXPECT_FLOAT_EQ(b->rotation(), 0);
                Vec2 pod = drawnAt(p->trackPod, b);
                EXPECT_NEAR(b->position().x, pod.x, 1e-3);
                EXPECT_NEAR(b->position().y, pod.y, 1e-3);
                // Both missiles of the higher levels start at this same point.
                EXPECT_EQ(b->position(), at);
                EXPECT_FLOAT_EQ(b->damage, c.damage);
            }
        }
    }
}

// The laser is tied to the body's position and the turret's angle, while the cannon's blast
// appears around the aim marker and not at the muzzle.
TEST_F(PlayerScenario, TheLaserAndTheCannonTakeTheirNumbersFromTheTables) {
    Player* p = play(2, 0, 2, 2);
    ASSERT_NE(p, nullptr);
    aimAt(p, {40, 300});
    markShots();
    p->shootLaser(0);
    std::vector<BulletBase*> lasers = newShots(tbulletLaser);
    ASSERT_EQ(lasers.size(), 1u);
    auto* laser = static_cast<BulletLaser*>(lasers[0]);
    EXPECT_FLOAT_EQ(laser->damage, 70);
    EXPECT_FLOAT_EQ(laser->life, 2.5f);
    EXPECT_FLOAT_EQ(laser->widthScale, 2.0f / 3);
    EXPECT_FLOAT_EQ(laser->scrollSpeed, 20000);
    EXPECT_EQ(laser->position(), p->body()->position());
    EXPECT_FLOAT_EQ(laser->angle, p->tankAngle);
    EXPECT_EQ(sounds().effectPlayCount("wav/laser.mp3"), 1);

    // The blast's place varies within 70 points across and 56 up or down, so one shot would prove
    // little; fifty give a wrong range many chances to show.
    for (int i = 0; i < 50; ++i) {
        markShots();
        p->shootCannon(0);
        std::vector<BulletBase*> blasts = newShots(tbulletCannon);
        ASSERT_EQ(blasts.size(), 1u);
        Vec2 d = blasts[0]->position() - p->aimMarker->position();
        EXPECT_LE(std::fabs(d.x), 70);
        EXPECT_LE(std::fabs(d.y), 56);
        EXPECT_FLOAT_EQ(blasts[0]->damage, 15);
    }
}

// Calls the shoot methods directly, so the silence comes from their own checks on level and game
// state and not from a timer.
TEST_F(PlayerScenario, WeaponsAtLevelZeroOrOutOfPlayStayQuiet) {
    Player* p = play(0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    markShots();
    p->shootRocket(0);
    p->shootLaser(0);
    p->shootTrack(0);
    p->shootCannon(0);
    EXPECT_TRUE(newShots(tbulletRocket).empty());
    EXPECT_TRUE(newShots(tbulletLaser).empty());
    EXPECT_TRUE(newShots(tbulletTrack).empty());
    EXPECT_TRUE(newShots(tbulletCannon).empty());
    p->shootBall(0);
    EXPECT_EQ(newShots(tbulletBall).size(), 2u) << "the spread shot fires even at level 0";
    // The spread shot is the one to try here because it fires at every level, so an empty result
    // can come only from the state.
    for (int state : {gsIntro, gsPaused, gsBossDown, gsTankDown}) {
        gameState = state;
        markShots();
        p->shootBall(0);
        EXPECT_TRUE(newShots(tbulletBall).empty()) << "state " << state;
    }
}

// Lets the weapons fire by themselves in running play. Only the gaps between shots are compared,
// since the first shot depends on how far each timer ran before the count began.
TEST_F(PlayerScenario, EachWeaponFiresOnItsOwnTickInterval) {
    struct Case {
        int tank, second;
        std::vector<std::pair<int, int>> gaps;  // type, ticks between two shots
    };
    const Case cases[] = {
        {0, 3, {{tbulletBall, 9}, {tbulletRocket, 54}, {tbulletLaser, 210}}},
        {1, 2, {{tbulletTrack, 60}}},
        {1, 3, {{tbulletTrack, 30}}},
        {2, 1, {{tbulletCannon, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tank " << c.tank << " second weapon " << c.second);
        Player* p = play(c.tank, 1, c.second, 1);
        ASSERT_NE(p, nullptr);
        for (auto [type, gap] : c.gaps) {
            SCOPED_TRACE(objTypeName(type));
            std::vector<int> fired;
            markShots();
            // Three gaps and two ticks more hold at least two shots whatever the timer's starting
            // phase; for the 9-tick spread shot that is 29 ticks.
            for (int t = 0; t < 3 * gap + 2; ++t) {
                ticks(1);
                if (!newShots(type).empty()) fired.push_back(t);
                // Marking after each look makes a shot count only on the tick it appeared,
                // although it flies on for longer.
                markShots();
            }
            ASSERT_GE(fired.size(), 2u);
            for (size_t i = 1; i < fired.size(); ++i) EXPECT_EQ(fired[i] - fired[i - 1], gap);
        }
        // The next case buys another tank, so this game has to go and a tick has to pass before a
        // new one starts.
        GameScene::clear();
        ticks(1);
    }
}

// The interval is 180 ticks here, against 210 for a tank whose weapons were not updated since the
// start. The update also restarts the wait, as the first shot comes on tick 180 exactly.
TEST_F(PlayerScenario, AfterAWeaponUpdateTheLaserComesEveryThreeSeconds) {
    Player* p = play(0, 1, 0, 1);
    ASSERT_NE(p, nullptr);
    p->updateWeapon();
    std::vector<int> fired;
    markShots();
    for (int t = 1; t <= 400; ++t) {
        ticks(1);
        if (!newShots(tbulletLaser).empty()) fired.push_back(t);
        markShots();
    }
    EXPECT_EQ(fired, (std::vector<int>{180, 360}));
}

// The dead zone is a circle of about 119.47 points around the body. The diagonal cases show this:
// (84.4, 84.4) is 119.36 away and holds still, while (84.6, 84.6) is 119.64 away and moves.
TEST_F(PlayerScenario, TheTankHoldsStillWithTheFingerInsideItsDeadZone) {
    Player* p = play(0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    const Vec2 start(600, p->body()->position().y);
    struct Case {
        Vec2 offset;
        bool moves;
    };
    const Case cases[] = {
        {{119.4f, 0}, false}, {{0, 119.4f}, false}, {{-84.4f, 84.4f}, false},
        {{119.6f, 0}, true},  {{-119.6f, 0}, true}, {{84.6f, 84.6f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        p->body()->setPosition(start);
        p->aimMarker->setPosition(start + c.offset);
        // One tick at 420 points a second moves the tank 7 points, the step expected below.
        // Calling this directly keeps the timers and the turret out of it.
        p->moveTanke(1.0f / 60);
        if (c.moves)
            EXPECT_NEAR(std::fabs(p->body()->position().x - start.x), 7, 1e-3);
        else
            EXPECT_EQ(p->body()->position(), start);
    }
}

TEST_F(PlayerScenario, TheTankStopsShortOfAFingerCloseAboveIt) {
    Player* p = play(0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    const float y = p->body()->position().y;
    p->body()->setPosition(300, y);
    eng::Director::get().input().touchBegan(0, {800, y + 100});
    seconds(2);
    // It stops once the finger is inside the dead zone: short of the finger's x.
    float gap = 800 - p->body()->position().x;
    // With the finger 100 above, the circle is crossed at sqrt(119.47² - 100²), about 65.4 points
    // to the side. The tank moves 7 at a time, so it may stop up to one step further in, between
    // 58.4 and 65.4.
    float shortest = std::sqrt(119.46667f * 119.46667f - 100 * 100);
    EXPECT_GT(gap, shortest - 7);
    EXPECT_LE(gap, shortest + 1e-3f);
    EXPECT_FLOAT_EQ(p->body()->position().y, y);
    eng::Director::get().input().touchEnded(0, {800, y + 100});
}

TEST_F(PlayerScenario, TheTankKeepsAHundredPointsFromEitherEdge) {
    Player* p = play(0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    const float w = OrvGlobal::shared()->visibleSize.width;
    p->aimMarker->setPosition(w + 200, 600);
    // 300 steps of 7 make 2100 points, meant to be more than enough to reach the edge and then
    // push against it; the marker lies beyond the screen so the dead zone cannot stop the tank
    // first.
    for (int i = 0; i < 300; ++i) p->moveTanke(1.0f / 60);
    EXPECT_FLOAT_EQ(p->body()->position().x, w - 100);
    p->aimMarker->setPosition(-200, 600);
    for (int i = 0; i < 300; ++i) p->moveTanke(1.0f / 60);
    EXPECT_FLOAT_EQ(p->body()->position().x, 100);
}

// Runs through the points where the angle changes rule. (300, 10) would be about 88 degrees and is
// held at 85; level with the body or below it, the side of the point picks the stop. Only exactly
// below does the turret point up.
TEST_F(PlayerScenario, TheTurretStopsAtEightyFiveDegreesAndPointsUpForAPointBelow) {
    Player* p = play(0, 0, 0, 1);
    ASSERT_NE(p, nullptr);
    p->body()->setPosition(600, p->body()->position().y);
    struct Case {
        Vec2 offset;
        float angle;
    };
    const Case cases[] = {
        {{0, 300}, 0},
        {{300, 300}, 45},
        {{-300, 300}, -45},
        {{300, 10}, 85},
        {{-300, 10}, -85},
        {{300, 0}, 85},
        {{-300, 0}, -85},
        {{300, -50}, 85},
        {{-300, -50}, -85},
        {{0, -100}, 0},
        {{0, -5}, 0},
        // Just off straight below, the side stops come first.
        {{5, -100}, 85},
        {{-5, -100}, -85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        aimAt(p, c.offset);
        EXPECT_NEAR(p->tankAngle, c.angle, 1e-3);
        EXPECT_NEAR(p->mainPipe->rotation(), c.angle, 1e-3);
        // A laser level of 1 on the first tank gives it this second pipe, which has to turn
        // together with the main one.
        ASSERT_NE(p->laserPipe, nullptr);
        EXPECT_NEAR(p->laserPipe->rotation(), c.angle, 1e-3);
    }
}

TEST_F(PlayerScenario, TouchesMoveTheAimMarker) {
    Player* p = play(0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    auto& input = eng::Director::get().input();
    input.touchBegan(3, {200, 500});
    EXPECT_EQ(p->aimMarker->position(), Vec2(200, 500));
    input.touchMoved(3, {250, 450});
    EXPECT_EQ(p->aimMarker->position(), Vec2(250, 450));
    // The end of a touch carries a position too, but the marker keeps the last moved one.
    input.touchEnded(3, {260, 440});
    EXPECT_EQ(p->aimMarker->position(), Vec2(250, 450));
    // The spin is static and so carries over from one game to the next; resetting it makes the
    // single tick's 260 / 60, about 4.33 degrees, exact.
    Player::markerSpin = 0;
    ticks(1);
    EXPECT_NEAR(Player::markerSpin, 260.0f / 60, 1e-4);
    EXPECT_FLOAT_EQ(p->aimMarker->rotation(), Player::markerSpin);
}

TEST_F(PlayerScenario, ABoxBoostWinsOnlyWhenHigherAndEndsAfterTwentySeconds) {
    Player* p = play(0, 0, 2, 1);
    ASSERT_NE(p, nullptr);
    // Owned rocket level 2: a boost gives 3 for 20 s.
    game->addSkill(kWeaponRocket);
    EXPECT_EQ(p->boostLevel[kWeaponRocket], 3);
    EXPECT_FLOAT_EQ(p->boostTimer[kWeaponRocket], 20);
    EXPECT_EQ(p->weaponLevel[kWeaponRocket], 3);
    ASSERT_NE(p->rocketPods[1], nullptr) << "three pods at level 3";
    // Nothing above the top level.
    game->addSkill(kWeaponRocket);
    EXPECT_FLOAT_EQ(p->boostTimer[kWeaponRocket], 20);
    // A boost lower than what is owned changes nothing.
    p->boostLevel[kWeaponBall] = 0;
    // Sets up the losing case: the record is raised to level 2 while a boost of 1 is still
    // running, and the update must take the higher of the two.
    p->weaponLevel[kWeaponBall] = 0;
    buyTank(0, 2, 2, 1);
    p->boostLevel[kWeaponBall] = 1;
    p->boostTimer[kWeaponBall] = 5;
    p->updateWeapon();
    EXPECT_EQ(p->weaponLevel[kWeaponBall], 2);
    // Just over the 20 seconds. When the boost ends the tank must fall back to the owned level and
    // rebuild its parts, which the missing middle pod shows.
    seconds(20.1f);
    EXPECT_EQ(p->boostLevel[kWeaponRocket], 0);
    EXPECT_EQ(p->weaponLevel[kWeaponRocket], 2);
    EXPECT_EQ(p->rocketPods[1], nullptr) << "two pods again";
}

// Armour has no purchase of its own and follows the laser level, so the boost from 1 to 2 raises
// the maximum from 130 to 160 and refills from 20.
TEST_F(PlayerScenario, AnArmourBoostRaisesTheLaserAndHealsInFull) {
    Player* p = play(1, 0, 0, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->maxHP, 130);
    p->HP = 20;
    game->addSkill(kWeaponLaser);
    EXPECT_EQ(p->weaponLevel[kWeaponLaser], 2);
    EXPECT_EQ(p->weaponLevel[kWeaponArmour], 2);
    EXPECT_FLOAT_EQ(p->maxHP, 160);
    EXPECT_FLOAT_EQ(p->HP, 160);
    EXPECT_TRUE(p->body()->showsFrame(eng::SpriteFrameCache::shared().find("tanke2_body_level2.png")));
    ASSERT_NE(p->sideParts[0], nullptr) << "drones come with armour above 1";
    ASSERT_NE(p->sideParts[1], nullptr);
    EXPECT_TRUE(p->sideParts[1]->isFlippedX());
    // A weapon update that changes no armour leaves the hit points alone.
    p->HP = 50;
    p->updateWeapon();
    EXPECT_FLOAT_EQ(p->HP, 50);
}

// On stage 1 the box goes from level 0 straight to 3, with a timer of 9999 seconds in place of the
// usual 20.
TEST_F(PlayerScenario, OnTheFirstSceneABoxHandsTheWeaponOverAtTheTopLevel) {
    Player* p = play(0, 0, 0, 0, 1);
    ASSERT_NE(p, nullptr);
    game->addSkill(kWeaponRocket);
    EXPECT_EQ(p->boostLevel[kWeaponRocket], 3);
    EXPECT_FLOAT_EQ(p->boostTimer[kWeaponRocket], 9999);
    EXPECT_EQ(p->weaponLevel[kWeaponRocket], 3);
    EXPECT_EQ(game->hud->m_PickedWeapon, kWeaponRocket);
}

TEST_F(PlayerScenario, HitsCostHitPointsScaledByDifficultyAndTwiceInUnlimitedMode) {
    struct Case {
        bool unlimited;
        float difficulty, amount, lost;
    };
    // The loss is amount times difficulty, doubled in unlimited mode: 5 * 4 * 2 = 40 in the last
    // case. Two such hits take 80 of the 160 hit points, so no case kills the tank.
    const Case cases[] = {{false, 1, 10, 10}, {false, 2, 10, 20}, {true, 1, 10, 20}, {true, 4, 5, 40}};
    Player* p = play(0, 0, 0, 3);
    ASSERT_NE(p, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unlimited " << c.unlimited << " difficulty " << c.difficulty);
        OrvGlobal::shared()->isUnlimited = c.unlimited;
        OrvGlobal::shared()->difficulty = c.difficulty;
        p->HP = 160;
        EXPECT_FALSE(p->hurt(c.amount));
        EXPECT_FLOAT_EQ(p->HP, 160 - c.lost);
        EXPECT_FALSE(p->hurt(int(c.amount))) << "an integer hit counts too";
        EXPECT_FLOAT_EQ(p->HP, 160 - 2 * c.lost);
    }
}

// The return value is true only for the hit that destroys the tank, so a caller can act on it
// once; later hits neither report again nor replay the explosion.
TEST_F(PlayerScenario, AHitFlashesTheTankAndTheFatalOneIsReportedOnce) {
    Player* p = play(0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->hurt(10.0f));
    EXPECT_GT(p->body()->runningActionCount(), 0);
    ticks(3);
    EXPECT_EQ(p->body()->color().g, 0);
    EXPECT_TRUE(p->hurt(1000.0f));
    EXPECT_FALSE(p->isAlive);
    EXPECT_EQ(sounds().effectPlayCount("wav/expl_medium.mp3"), 1);
    EXPECT_FALSE(p->hurt(5.0f)) << "a wreck is destroyed once";
    EXPECT_EQ(sounds().effectPlayCount("wav/expl_medium.mp3"), 1);
}

TEST_F(PlayerScenario, TheShieldBlocksEveryHitUntilItRunsOut) {
    Player* p = play(0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    game->changeToSuper(3);
    EXPECT_TRUE(p->invincible);
    ASSERT_NE(p->shieldSprite, nullptr);
    EXPECT_EQ(p->shieldSprite->parent(), p->body());
    EXPECT_EQ(p->shieldSprite->localZ(), 10);
    EXPECT_TRUE(p->shieldSprite->isVisible());
    EXPECT_FALSE(p->hurt(1000.0f));
    EXPECT_FLOAT_EQ(p->HP, 80);
    EXPECT_EQ(p->body()->runningActionCount(), 0) << "no flash either";
    // The two waits stand on either side of the 3 seconds: still covered at 2.9, open again at
    // 3.1.
    seconds(2.9f);
    EXPECT_TRUE(p->invincible);
    seconds(0.2f);
    EXPECT_FALSE(p->invincible);
    EXPECT_FALSE(p->shieldSprite->isVisible());
    EXPECT_FALSE(p->hurt(10.0f));
    EXPECT_FLOAT_EQ(p->HP, 70);
    // A new shield replaces what is left, even a longer one.
    p->changToSuper(20);
    p->changToSuper(1);
    EXPECT_FLOAT_EQ(p->invincibleTimer, 1);
    EXPECT_TRUE(p->shieldSprite->isVisible());
}

TEST_F(PlayerScenario, LowHitPointsMakeTheBodyPulseRed) {
    Player* p = play(0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    ticks(30);
    EXPECT_EQ(p->body()->runningActionCount(), 0);
    // The limit is a fifth of the maximum and is not included: with 80 hit points 15.2 pulses and
    // exactly 16, set further down, does not.
    p->HP = p->maxHP * 0.19f;
    // The pulse starts in the tank's update and runs from the next tick: 0.2 s to red, 0.2 s back.
    ticks(13);
    EXPECT_EQ(p->body()->color(), (eng::Color3B{188, 0, 0}));
    ticks(12);
    EXPECT_EQ(p->body()->color(), (eng::Color3B{255, 255, 255}));
    EXPECT_GT(p->body()->runningActionCount(), 0) << "the pulse repeats while low";
    p->HP = p->maxHP * 0.2f;
    // A full pulse is 24 ticks, so 25 are enough for one already begun to end.
    ticks(25);
    EXPECT_EQ(p->body()->runningActionCount(), 0);
}

TEST_F(PlayerScenario, WeaponPartsFollowTheLevels) {
    Player* p = play(2, 0, 3, 3);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_NE(p->sideParts[i], nullptr) << "six cannon mounts at level 3";
    EXPECT_NE(p->bodyGlow, nullptr);
    EXPECT_NE(p->shotGlow, nullptr);
    EXPECT_EQ(p->laserPipe, nullptr) << "only the first tank has the laser emitter";
    EXPECT_EQ(p->sideParts[0]->parent(), p->body());
    // Children are placed from the body's lower left corner, so half its size is added to offsets
    // counted from the centre.
    Vec2 c(p->body()->contentSize().width / 2, p->body()->contentSize().height / 2);
    EXPECT_EQ(p->sideParts[0]->position(), c + Vec2(-100, -20));
    EXPECT_EQ(p->sideParts[5]->position(), c + Vec2(60, 20));
    EXPECT_EQ(p->mainPipe->anchor(), Vec2(0.5f, 0.505f));
    // A purchase changes only the record; the tank takes up the lower levels, and drops the parts
    // that go with them, in updateWeapon.
    buyTank(2, 0, 1, 2);
    p->updateWeapon();
    EXPECT_NE(p->sideParts[1], nullptr);
    EXPECT_EQ(p->sideParts[2], nullptr);
    EXPECT_NE(p->bodyGlow, nullptr);
    EXPECT_EQ(p->shotGlow, nullptr);
}

TEST_F(PlayerScenario, TheFirstTankRollsOnTwoSpinningWheels) {
    Player* p = play(0, 0, 1, 1);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->wheels[0], nullptr);
    ASSERT_NE(p->wheels[1], nullptr);
    EXPECT_EQ(p->wheelBack->localZ(), -4);
    EXPECT_EQ(p->wheels[0]->localZ(), -3);
    // The wheels have been turning since the tank was built, so the turn is taken from the current
    // angle: 90 degrees in a quarter second is one turn a second.
    float r = p->wheels[0]->rotation();
    seconds(0.25f);
    EXPECT_NEAR(p->wheels[0]->rotation() - r, 90, 1);
    // At rocket level 1 the single pod is the middle one, index 1, and it follows the turret.
    ASSERT_NE(p->rocketPods[1], nullptr);
    aimAt(p, {300, 300});
    EXPECT_FLOAT_EQ(p->rocketPods[1]->rotation(), 45);
}

}  // namespace
