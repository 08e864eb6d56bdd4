/*
 * Tests the tank's three super skills, the power mode started by a full energy gauge, and the
 * shield. Most tests take a tank from held() and advance it with hold(), so delayed effects can be
 * checked at exact ticks of 1/60 s; others play the game or drive it headless. The skills share
 * flashScreen, clearAllBullet and the hurtAll calls, and power mode builds on the volley, the
 * shield timer and the ball weapon's boost. Player::isPowerKill is static, so tests that run
 * several games reset it between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/game_scene.h"
#include "engine/app/headless.h"
#include "game/pickups/box_con.h"
#include "game/bullets/bullet_enemy_laser.h"
#include "game/core/collision_pass.h"
#include "game/level/level_con.h"
#include "game/level/level_data_con.h"
#include "game/core/orv_global.h"
#include "tests/game/player/player_super_support.h"
#include "screens/hud/ui_game_scene_layer.h"

namespace {

using eng::Vec2;
using SuperSkillScenario = ih_test::SuperWorld;
using PowerModeScenario = ih_test::SuperWorld;
using ShieldScenario = ih_test::SuperWorld;

constexpr const char* kRedFlash = "game/2X2_red.png";

// --- the flash and the battlefield-wide operations ---

TEST_F(SuperSkillScenario, EverySkillOpensWithARedAndAWhiteFlashThatGoAway) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    OrvGlobal* g = OrvGlobal::shared();
    const size_t before = p->childCount();
    p->flashScreen(kRedFlash);
    // Flashes are found by their z order of 2000 among the tank's children, which is how the later
    // tests recognise them too.
    std::vector<eng::Node*> flashes = childrenAt(p, 2000);
    ASSERT_EQ(flashes.size(), 2u);
    ASSERT_EQ(p->childCount(), before + 2);
    for (eng::Node* f : flashes) {
        EXPECT_EQ(f->position(), g->screenCenter);
        // A scale of half the visible size stretches a picture two units wide over the whole
        // screen; with a visible width of 1000 the scale would be 500.
        EXPECT_FLOAT_EQ(f->scaleX(), g->visibleSize.width * 0.5f);
        EXPECT_FLOAT_EQ(f->scaleY(), g->visibleSize.height * 0.5f);
        EXPECT_EQ(f->opacity(), 240);
    }
    // Both flashes are still there after 6 ticks and gone after 15, a quarter of a second.
    hold(6);
    EXPECT_EQ(childrenAt(p, 2000).size(), 2u) << "still blinking";
    hold(9);
    EXPECT_TRUE(childrenAt(p, 2000).empty()) << "both gone once they have blinked";
    EXPECT_EQ(p->childCount(), before);
}

TEST_F(SuperSkillScenario, ClearingShotsRemovesEnemyShotsParksBeamsAndSparesTheTanksOwn) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    EnemyBase* gunship = EnemyCon::spawnEnemy(tEnemyJG, 90, Vec2(300, 500));
    ASSERT_NE(gunship, nullptr);
    auto* beam = dynamic_cast<BulletEnemyLaser*>(
        BulletCon::spawnBullet(tbulletEnemyLaser, Vec2(300, 460), 135, oEnemy));
    ASSERT_NE(beam, nullptr);
    beam->setTarget(gunship);
    // This beam gets no shooter, so clearing has to cope with a beam that has no target as well as
    // with one that does.
    auto* orphanBeam = BulletCon::spawnBullet(tbulletEnemyLaser, Vec2(500, 460), 135, oEnemy);
    ASSERT_NE(orphanBeam, nullptr);
    for (int i = 0; i < 4; ++i) ASSERT_NE(enemyShot(Vec2(200 + 100 * i, 400)), nullptr);
    BulletBase* rocket = BulletCon::spawnBullet(tbulletRocket, Vec2(600, 200), 0, oPlayer);
    ASSERT_NE(rocket, nullptr);

    p->clearAllBullet();
    EXPECT_EQ(count(tbulletBall, oEnemy), 0);
    EXPECT_TRUE(contains(beam)) << "the beam waits for the cull";
    EXPECT_TRUE(contains(orphanBeam));
    // Beams are moved far outside the screen and stay on the list, while ordinary enemy shots are
    // removed at once. Code that walks the bullets after a clear can therefore still meet them.
    EXPECT_EQ(beam->position(), Vec2(9999, 9999));
    EXPECT_EQ(orphanBeam->position(), Vec2(9999, 9999));
    EXPECT_TRUE(gunship->isLaserDie) << "its shooter stops placing it";
    EXPECT_TRUE(contains(rocket));
    EXPECT_EQ(rocket->position(), Vec2(600, 200));
    // The three left are the two parked beams and the tank's own rocket.
    EXPECT_EQ(BulletCon::bullets.size(), 3u);
}

TEST_F(SuperSkillScenario, HurtingAllEnemiesDestroysTheWeakOnesWithTheirCreditAndSparesTheRest) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    EnemyBase* weak = enemy(Vec2(300, 500), 40, 7);
    EnemyBase* tough = enemy(Vec2(900, 500), 100, 7);
    ASSERT_TRUE(weak && tough);
    // Holds a reference so that the enemy's parent and isAlive can still be read after EnemyCon
    // has dropped it.
    eng::RefPtr<EnemyBase> keepWeak(weak);
    const size_t effects = EffectCon::shared()->effects.size();
    // A hit of 50 kills the enemy with 40 hit points and leaves the one with 100 at 50.
    p->hurtAllEnemy(50);
    ASSERT_EQ(EnemyCon::enemys.size(), 1u);
    EXPECT_EQ(EnemyCon::enemys[0].get(), tough);
    EXPECT_FLOAT_EQ(tough->HP, 50);
    EXPECT_EQ(weak->parent(), nullptr);
    EXPECT_FALSE(weak->isAlive);
    EXPECT_GT(p->energy, 0) << "the kill fills the gauge";
    EXPECT_GT(EffectCon::shared()->effects.size(), effects) << "it exploded";
}

TEST_F(SuperSkillScenario, HurtingAllBossesLowersTheirHitPointsAndLeavesTheEndToThem) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    BossBase* b = boss(100);
    ASSERT_NE(b, nullptr);
    p->hurtAllBoss(60);
    EXPECT_FLOAT_EQ(b->HP, 40);
    p->hurtAllBoss(60);
    // Hit points go below zero, 40 - 60 = -20, without being clamped, and the boss stays on the
    // list. Code that looks for a beaten boss has to accept negative values.
    EXPECT_FLOAT_EQ(b->HP, -20);
    EXPECT_EQ(BossCon::bosses.size(), 1u) << "the boss's own step handles its destruction";
}

// --- scatter volley ---

TEST_F(SuperSkillScenario, TheScatterVolleyHitsEverythingTwiceAndFiresSeventyFourBalls) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    EnemyBase* e = enemy(Vec2(300, 500), 1000);
    BossBase* b = boss(1000);
    ASSERT_TRUE(e && b);
    ASSERT_NE(enemyShot(Vec2(400, 400)), nullptr);

    // The first volley acts within this call: flash, 50 damage to enemy and boss, enemy shots
    // cleared, 37 balls launched. The second comes from a delay.
    p->superBall();
    EXPECT_EQ(childrenAt(p, 2000).size(), 2u) << "the flash";
    EXPECT_FLOAT_EQ(e->HP, 950);
    EXPECT_FLOAT_EQ(b->HP, 950);
    EXPECT_EQ(count(tbulletBall, oEnemy), 0);
    std::vector<BulletBase*> balls = volleyBalls();
    ASSERT_EQ(balls.size(), 37u);
    std::vector<float> headings;
    const Vec2 from = p->body()->position() + Vec2(0, -30);
    for (BulletBase* ball : balls) {
        headings.push_back(ball->angle);
        EXPECT_EQ(ball->position(), from);
        EXPECT_FLOAT_EQ(ball->speed, 550);
        EXPECT_TRUE(shows(ball->sprite, "tank1_bullet_sandan.png"));
    }
    // Sorting makes the check independent of launch order. Steps of 5 degrees from -90 to 90 make
    // (90 + 90) / 5 + 1 = 37 headings, both ends included.
    std::sort(headings.begin(), headings.end());
    for (size_t i = 0; i < headings.size(); ++i) EXPECT_FLOAT_EQ(headings[i], -90.0f + 5.0f * float(i));

    // A new enemy shot before the second volley is cleared by it.
    ASSERT_NE(enemyShot(Vec2(500, 400)), nullptr);
    // The second volley is due half a second after the first, at about tick 30: nothing has
    // happened by tick 28, and by tick 31 it has hit and cleared again.
    hold(28);
    EXPECT_FLOAT_EQ(e->HP, 950);
    EXPECT_EQ(count(tbulletBall, oEnemy), 1);
    hold(3);
    EXPECT_FLOAT_EQ(e->HP, 900);
    EXPECT_FLOAT_EQ(b->HP, 900);
    EXPECT_EQ(count(tbulletBall, oEnemy), 0);
    EXPECT_EQ(volleyBalls().size(), 74u);
    // Two more seconds would reveal a repeating timer that was not stopped after its second shot.
    holdSeconds(2);
    EXPECT_FLOAT_EQ(e->HP, 900) << "two volleys, no more";
    EXPECT_EQ(volleyBalls().size(), 74u);
}

TEST_F(SuperSkillScenario, TheVolleyTakesTheBallColourOfTheTank) {
    const char* frames[] = {"tank1_bullet_sandan.png", "tank2_bullet_sandan.png", "tank3_bullet_sandan.png"};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        Player* p = held(t);
        ASSERT_NE(p, nullptr);
        // Calls one volley directly, which launches its 37 balls at once, so the colour can be
        // checked without waiting.
        p->_superBall(0);
        std::vector<BulletBase*> balls = volleyBalls();
        ASSERT_EQ(balls.size(), 37u);
        for (BulletBase* ball : balls) EXPECT_TRUE(shows(ball->sprite, frames[t]));
        // Scene and shared tank are cleared separately, and a tick is run before the next tank is
        // set up.
        GameScene::clear();
        Player::resetShared();
        ticks(1);
    }
}

// --- lightning ---

TEST_F(SuperSkillScenario, TheLightningHurtsOnlyThroughItsTwentyOneTicks) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    EnemyBase* e = enemy(Vec2(300, 500), 1000);
    BossBase* b = boss(1000);
    ASSERT_TRUE(e && b);
    ASSERT_NE(enemyShot(Vec2(400, 400)), nullptr);
    const size_t effects = EffectCon::shared()->effects.size();

    p->superLight();
    EXPECT_EQ(childrenAt(p, 2000).size(), 2u) << "the flash";
    EXPECT_EQ(count(tbulletBall, oEnemy), 0) << "enemy shots are cleared";
    EXPECT_FLOAT_EQ(e->HP, 1000) << "nothing at once";
    // Bolts carry no damage of their own; they are 61 headings in steps of 6 degrees. The first is
    // 0 and the last 360, so two of them point the same way.
    std::vector<float> headings;
    for (auto& bolt : BulletCon::bullets) {
        if (bolt->type != tbulletLight) continue;
        EXPECT_EQ(bolt->owner, oPlayer);
        EXPECT_FLOAT_EQ(bolt->damage, 0);
        EXPECT_EQ(bolt->position(), OrvGlobal::shared()->screenCenter);
        headings.push_back(bolt->angle);
    }
    ASSERT_EQ(headings.size(), 61u);
    std::sort(headings.begin(), headings.end());
    for (size_t i = 0; i < headings.size(); ++i) EXPECT_FLOAT_EQ(headings[i], 6.0f * float(i));
    // The cleared shot's burst, then ten strikes across the middle of the screen.
    ASSERT_EQ(EffectCon::shared()->effects.size(), effects + 11);
    const float midY = OrvGlobal::shared()->visibleOrigin.y + OrvGlobal::shared()->visibleSize.height * 0.5f;
    // Index `effects` holds the burst of the cleared shot, so the ten strikes start one place
    // later.
    for (size_t i = effects + 1; i < EffectCon::shared()->effects.size(); ++i) {
        eng::Sprite* strike = EffectCon::shared()->effects[i].get();
        EXPECT_FLOAT_EQ(strike->position().y, midY);
        EXPECT_GE(strike->position().x, 100);
        EXPECT_LE(strike->position().x, OrvGlobal::shared()->visibleSize.width - 100);
        EXPECT_FLOAT_EQ(strike->scale(), 0) << "hidden until its delay is over";
    }

    // Ticks every 0.1 s, each worth a tenth of a second in hundredths: 10.
    std::vector<float> hp;
    // Each sample covers 6 ticks, one damage step. The 21st leaves 1000 - 210 = 790, and two
    // further samples show that the damage has stopped.
    for (int t = 0; t < 23; ++t) {
        hold(6);
        hp.push_back(e->HP);
    }
    for (int t = 0; t < 21; ++t) EXPECT_FLOAT_EQ(hp[size_t(t)], 1000 - 10.0f * float(t + 1)) << "tick " << t;
    EXPECT_FLOAT_EQ(hp[21], 790);
    EXPECT_FLOAT_EQ(hp[22], 790);
    EXPECT_FLOAT_EQ(b->HP, 790);
}

TEST_F(SuperSkillScenario, TheLightningBoltsThemselvesDealNoDamageInTheCollisionPass) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    // Enemies straight out from the centre, in the bolts' way, that stay on screen meanwhile.
    const Vec2 c = OrvGlobal::shared()->screenCenter;
    std::vector<EnemyBase*> foes;
    for (Vec2 d : {Vec2(0, 120), Vec2(150, 0), Vec2(-150, 0), Vec2(100, 100)}) {
        EnemyBase* e = enemy(c + d, 1000);
        ASSERT_NE(e, nullptr);
        // Standing still keeps the enemies in the bolts' path, so a bolt that did deal damage
        // would show in their hit points.
        e->setSpeed(0);
        foes.push_back(e);
    }
    p->superLight();
    // 140 ticks are about 2.33 s, longer than the 2.1 s of damage steps. The collision pass is run
    // by hand after every tick so that the bolts are tested against the enemies.
    for (int t = 0; t < 140; ++t) {
        hold(1);
        CollisionPass::run(1.0f / 60);
    }
    for (EnemyBase* e : foes) EXPECT_FLOAT_EQ(e->HP, 790) << "only the 21 ticks of 10";
}

TEST_F(SuperSkillScenario, ASecondStormDuringTheFirstRunsInFullAlongsideIt) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    EnemyBase* e = enemy(Vec2(300, 500), 1000);
    ASSERT_NE(e, nullptr);
    p->superLight();
    holdSeconds(1.0f);
    // One second in, the first storm still has about half its steps to go. Both must run to the
    // end, 210 damage each; a shared counter or a restarted timer would give a different total.
    p->superLight();
    holdSeconds(4);
    EXPECT_FLOAT_EQ(e->HP, 1000 - 2 * 210);
}

// --- nuclear bomb ---

TEST_F(SuperSkillScenario, TheBombHitsEverythingClearsShotsShakesAndRaisesAMushroomCloud) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    // Hit points equal to the bomb's 150 damage test the boundary: landing on exactly zero counts
    // as destroyed.
    EnemyBase* weak = enemy(Vec2(300, 500), 150);
    EnemyBase* tough = enemy(Vec2(900, 500), 1000);
    BossBase* b = boss(1000);
    ASSERT_TRUE(weak && tough && b);
    ASSERT_NE(enemyShot(Vec2(400, 400)), nullptr);
    OrvGlobal* g = OrvGlobal::shared();
    const Vec2 home = game->position();
    const size_t effects = EffectCon::shared()->effects.size();

    p->superBomb();
    EXPECT_EQ(childrenAt(p, 2000).size(), 2u) << "the flash";
    ASSERT_EQ(EnemyCon::enemys.size(), 1u);
    EXPECT_FLOAT_EQ(tough->HP, 850);
    EXPECT_FLOAT_EQ(b->HP, 850);
    EXPECT_EQ(count(tbulletBall, oEnemy), 0);
    ASSERT_EQ(EffectCon::shared()->effects.size(), effects + 3)
        << "the weak one's and the shot's bursts, the blast";
    // The blast is added after the bursts, which is why it is the last effect on the list.
    eng::Sprite* blast = EffectCon::shared()->effects.back().get();
    EXPECT_EQ(blast->position(), g->screenCenter + Vec2(0, -50));

    eng::Layer* clouds = p->superBombLayer.get();
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(clouds->parent(), GameBgLayer::shared()) << "drawn with the background";
    EXPECT_EQ(clouds->localZ(), -2);
    EXPECT_EQ(clouds->position(), g->screenCenter + Vec2(0, -200));
    // The grey stem and cap share one parent node, so a single movement lifts both while the cap
    // also scales by itself. The red parts sit directly on the layer, drawn in front.
    std::vector<eng::Node*> rising = childrenAt(clouds, 0);
    ASSERT_EQ(rising.size(), 1u);
    ASSERT_EQ(rising[0]->childCount(), 2u);
    std::vector<eng::Node*> stem = childrenShowing(rising[0], "gaming_scene_explode_cloud_gray1.png");
    std::vector<eng::Node*> cap = childrenShowing(rising[0], "gaming_scene_explode_cloud_gray2.png");
    ASSERT_EQ(stem.size(), 1u);
    ASSERT_EQ(cap.size(), 1u);
    EXPECT_EQ(cap[0]->position(), Vec2(0, 300));
    EXPECT_FLOAT_EQ(cap[0]->scale(), 0.9f);
    std::vector<eng::Node*> fire = childrenShowing(clouds, "gaming_scene_explode_cloud_red1.png");
    std::vector<eng::Node*> column = childrenShowing(clouds, "gaming_scene_explode_cloud_red2.png");
    ASSERT_EQ(fire.size(), 1u);
    ASSERT_EQ(column.size(), 1u);
    EXPECT_EQ(fire[0]->position(), Vec2(0, -50));
    EXPECT_EQ(fire[0]->localZ(), 3);
    EXPECT_EQ(column[0]->position(), Vec2(0, 150));
    EXPECT_EQ(column[0]->localZ(), 4);

    // Counted from the blast, the checks fall at 0.5 s while shaking, 1.1 s back home, 2.6 s with
    // the cloud risen and the column faded, 3.9 s with the clouds still there, and 4.1 s with them
    // gone.
    hold(30);
    EXPECT_NE(game->position(), home) << "the scene shakes";
    holdSeconds(0.6f);
    EXPECT_EQ(game->position(), home) << "and comes back";
    holdSeconds(1.5f);
    EXPECT_NEAR(rising[0]->position().y, 50, 0.01f);
    EXPECT_FLOAT_EQ(cap[0]->scale(), 1.0f);
    EXPECT_EQ(column[0]->opacity(), 0);
    holdSeconds(1.3f);
    EXPECT_TRUE(p->superBombLayer) << "the clouds stay four seconds";
    holdSeconds(0.2f);
    EXPECT_FALSE(p->superBombLayer);
}

TEST_F(SuperSkillScenario, ASecondBombReplacesTheCloudsAtOnceAndTheyLastFourSecondsFromThen) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    // Taken before any shake. If the second shake took its resting place from the scene in
    // mid-shake, the scene would end up displaced.
    const Vec2 home = game->position();
    p->superBomb();
    // A weak pointer watches the layer without keeping it alive, so it turns empty when the layer
    // is really released.
    eng::WeakPtr<eng::Layer> first = p->superBombLayer;
    ASSERT_TRUE(first);
    // Half a second in: the first shake is still running.
    hold(30);
    p->superBomb();
    EXPECT_FALSE(first) << "the old clouds are gone at once";
    eng::Layer* second = p->superBombLayer.get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent(), GameBgLayer::shared());
    holdSeconds(1.2f);
    EXPECT_EQ(game->position(), home) << "overlapping shakes end where the scene stood";
    // The first bomb's timer would have fired here.
    holdSeconds(2.5f);
    // This is 4.2 s after the first bomb and 3.7 s after the second. A timer left over from the
    // first would already have removed the new clouds.
    EXPECT_EQ(p->superBombLayer.get(), second);
    holdSeconds(0.4f);
    EXPECT_FALSE(p->superBombLayer);
}

TEST_F(SuperSkillScenario, ClearingTheCloudsActsOnTheTanksLayerWhoeverAsks) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    p->clearSuperBombLayer(nullptr);  // nothing to clear: no harm
    p->superBomb();
    eng::WeakPtr<eng::Layer> clouds = p->superBombLayer;
    ASSERT_TRUE(clouds);
    // The argument is the game scene and not the cloud layer, yet the tank's own layer goes: the
    // method works on superBombLayer whatever it is given.
    p->clearSuperBombLayer(game);
    EXPECT_FALSE(p->superBombLayer);
    // The tank's pointer is empty at once, while the layer itself is checked a tick later, so its
    // release may lag behind.
    hold(1);
    EXPECT_FALSE(clouds) << "off the background and released";
}

// --- the HUD's buttons fire the skills ---

TEST_F(SuperSkillScenario, TheHudButtonsFireTheRealSkills) {
    buyTank(0, 1, 0, 1);
    game = startGame(2);
    ASSERT_NE(game, nullptr);
    playUntilPlaying();
    ASSERT_EQ(gameState, gsPlaying);
    Player* p = Player::current();
    ASSERT_NE(p, nullptr);
    UIGameSceneLayer* hud = game->hud;
    ASSERT_NE(hud, nullptr);

    // Index 0 fires the volley, 1 the lightning and 2 the bomb. Each is recognised by what it
    // leaves in play: 37 balls, 61 bolts, a cloud layer.
    EXPECT_TRUE(hud->FireSuperSkill(0));
    EXPECT_EQ(volleyBalls().size(), 37u);
    EXPECT_TRUE(hud->FireSuperSkill(1));
    int bolts = count(tbulletLight, oPlayer);
    EXPECT_EQ(bolts, 61);
    EXPECT_TRUE(hud->FireSuperSkill(2));
    EXPECT_TRUE(p->superBombLayer);

    // Without a tank nothing fires and the button keeps its charge.
    auto* w = record();
    w->SetSkillCount(0, PlayerWeaponData::SafeInt(2));
    hud->UpdataUI(-1);
    // Takes the tank away while the scene and its HUD stay, so a skill button can be pressed with
    // nobody to fire.
    Player::resetShared();
    EXPECT_FALSE(hud->FireSuperSkill(0));
    hud->OnSkillBtnClick(hud->m_SkillButtons[0].get(), TouchReleaseUp);
    // Two charges went in and two remain. The click must also leave the buttons unlocked, or a
    // failed press would block the skills.
    EXPECT_EQ(w->GetSkillCount(0), 2);
    EXPECT_FALSE(hud->m_SkillLocked);
}

// --- power mode ---

TEST_F(PowerModeScenario, AFullGaugeStartsPowerModeWithEverythingItBrings) {
    struct Case {
        int tank;
        float groundScale;
    };
    for (Case c : {Case{0, 1.0f}, Case{1, 1.2f}}) {
        SCOPED_TRACE(c.tank);
        Player* p = held(c.tank);
        ASSERT_NE(p, nullptr);
        const int tunes = sounds().effectPlayCount("music/start.mp3");
        // The threshold is 125, reached or passed: 124.9 must do nothing for a tick, and exactly
        // 125 must start the mode and empty the gauge.
        p->energy = 124.9f;
        hold(1);
        EXPECT_FALSE(Player::isPowerKill);
        p->energy = 125;
        hold(1);
        ASSERT_TRUE(Player::isPowerKill);
        EXPECT_FLOAT_EQ(p->energy, 0);
        // Power time and shield still read their full 20 after this tick, whereas the boost timer
        // below is already a tick down. Changing the order of the steps within a frame shifts
        // these values.
        EXPECT_FLOAT_EQ(p->powerTime, 20);
        EXPECT_TRUE(p->invincible);
        EXPECT_FLOAT_EQ(p->invincibleTimer, 20);
        EXPECT_EQ(p->boostLevel[kWeaponBall], 3);
        // The boost step of the same frame has already taken its tick off.
        EXPECT_FLOAT_EQ(p->boostTimer[kWeaponBall], 19.8f - 1.0f / 60);
        EXPECT_EQ(p->weaponLevel[kWeaponBall], 3);
        EXPECT_TRUE(p->groundLight->isVisible());
        EXPECT_FLOAT_EQ(p->groundLight->scale(), c.groundScale);
        EXPECT_EQ(sounds().effectPlayCount("music/start.mp3"), tunes + 1);
        EXPECT_EQ(volleyBalls().size(), 37u) << "one volley at once";
        EXPECT_EQ(childrenAt(p, 2000).size(), 2u) << "the flash";

        eng::Sprite* mask = p->powerMask.get();
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->parent(), game);
        EXPECT_EQ(mask->localZ(), -1);
        EXPECT_EQ(mask->opacity(), 150);
        EXPECT_FLOAT_EQ(mask->scale(), 1024);

        std::vector<eng::Node*> banners = childrenAt(game, 500);
        ASSERT_EQ(banners.size(), 1u);
        // The banner removes itself when its slide ends, so it is held weakly; a raw pointer would
        // dangle by the last check.
        eng::WeakPtr<eng::Node> banner = banners[0];
        const Vec2 c0 = OrvGlobal::shared()->screenCenter;
        // Starts 1365 to the right of the centre, stands in the centre after 0.8 s, and is gone 3
        // s after the start.
        EXPECT_EQ(banner->position(), c0 + Vec2(1365, 100));
        ASSERT_EQ(banner->childCount(), 1u);
        EXPECT_TRUE(shows(banner->children()[0], "text_burn1.png"));
        holdSeconds(0.8f);
        ASSERT_TRUE(banner);
        EXPECT_NEAR(banner->position().x, c0.x, 0.01f) << "slid in";
        holdSeconds(2.2f);
        EXPECT_FALSE(banner) << "slid out and gone";
        GameScene::clear();
        Player::resetShared();
        // A static flag outlives the tank, so it is cleared by hand before the next case.
        Player::isPowerKill = false;
        ticks(1);
    }
}

TEST_F(PowerModeScenario, PowerModeLastsTwentySecondsAndEndsWithALastVolley) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    p->energy = 130;
    hold(1);
    ASSERT_TRUE(Player::isPowerKill);
    // Watches the veil sprite itself, so the test can tell a destroyed sprite from a merely
    // emptied powerMask.
    eng::WeakPtr<eng::Sprite> mask = p->powerMask;
    // 1190 ticks are about 19.83 s, just inside the twenty; the 15 that follow bring it to about
    // 20.08 s, just past the end.
    hold(1190);
    EXPECT_TRUE(Player::isPowerKill);
    EXPECT_TRUE(p->invincible) << "the shield lasts as long";
    EXPECT_EQ(volleyBalls().size(), 37u);
    hold(15);
    EXPECT_FALSE(Player::isPowerKill);
    EXPECT_FLOAT_EQ(p->powerTime, 0);
    EXPECT_FALSE(p->invincible);
    EXPECT_FALSE(p->shieldSprite->isVisible());
    EXPECT_FALSE(p->groundLight->isVisible());
    EXPECT_FALSE(mask) << "the veil is gone";
    EXPECT_FALSE(p->powerMask);
    EXPECT_EQ(volleyBalls().size(), 74u) << "a parting volley";
    // The boost was set to 19.8 s against 20 s of power time, so it expires about 0.2 s earlier
    // and needs no reset when the mode ends.
    EXPECT_EQ(p->boostLevel[kWeaponBall], 0) << "the boost ran out on its own, just before";
    EXPECT_FLOAT_EQ(p->energy, 0);
    hold(1);
    EXPECT_FALSE(Player::isPowerKill) << "it does not start again on an empty gauge";
}

TEST_F(PowerModeScenario, LightStreaksRaceAcrossButNotInTheLastSecond) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    p->energy = 125;
    hold(1);
    ASSERT_TRUE(Player::isPowerKill);
    holdSeconds(1);
    std::vector<eng::Node*> streaks = childrenShowing(game, "effect_light.png");
    // After one second 8 to 10 streaks mean that about one starts every tenth of a second, with
    // slack for the first and last.
    EXPECT_GE(streaks.size(), 8u);
    EXPECT_LE(streaks.size(), 10u);
    for (eng::Node* s : streaks) {
        EXPECT_EQ(s->localZ(), 0);
        EXPECT_GE(s->position().y, 0);
        EXPECT_LE(s->position().y, 768);
        EXPECT_LT(s->position().x, 2047.5f) << "moving left";
        // A streak starts at x = 2047.5 and travels 2730 to the left, which ends at -682.5.
        EXPECT_GT(s->position().x, 2047.5f - 2730);
    }
    // Streaks cross in 1.25 s: only about that many are ever on screen.
    holdSeconds(5);
    // At about ten a second and 1.25 s each, some 12 or 13 are alive together. A count above 14
    // would mean that finished streaks are not removed.
    EXPECT_LE(childrenShowing(game, "effect_light.png").size(), 14u);
    // Into the last second: the ones still crossing finish, no new ones start.
    while (p->powerTime > 0.99f) hold(1);
    // Streaks finish during the wait. Weak pointers then turn null, so a new streak that reuses
    // the memory of an old one is not mistaken for it.
    std::vector<eng::WeakPtr<eng::Node>> last;
    for (eng::Node* s : childrenShowing(game, "effect_light.png")) last.emplace_back(s);
    // 40 ticks are about 0.67 s, so power mode is still running and the absence of new streaks is
    // not just due to its end.
    hold(40);
    for (eng::Node* s : childrenShowing(game, "effect_light.png")) {
        bool old = std::any_of(last.begin(), last.end(), [s](auto& w) { return w.get() == s; });
        EXPECT_TRUE(old) << "a new streak in the last second";
    }
    // Longer than one crossing, so even a streak that started right before the cut-off has left.
    holdSeconds(1.5f);
    EXPECT_TRUE(childrenShowing(game, "effect_light.png").empty());
}

TEST_F(PowerModeScenario, TheBoostIsExtendedFromWhatTheTimerHolds) {
    struct Case {
        const char* name;
        bool unlimited;
        int level;
        float timer;
        float wantTimer, wantTime;
    };
    // The extension adds to the timer as it stands: 5 + 19.8 = 24.8, and -0.01 + 19.8 = 19.79,
    // with no rounding up to zero first. Unlimited games add 9 and run for 10 s.
    const Case cases[] = {
        {"no boost", false, 0, 0, 19.8f, 20},
        {"a boost running", false, 2, 5, 24.8f, 20},
        {"a spent boost just below zero", false, 0, -0.01f, 19.79f, 20},
        {"unlimited", true, 0, 0, 9, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player* p = held(0, c.unlimited ? 1 : 2, c.unlimited);
        ASSERT_NE(p, nullptr);
        p->boostLevel[kWeaponBall] = c.level;
        p->boostTimer[kWeaponBall] = c.timer;
        // Called directly with no tick afterwards, so the timers are read before any countdown.
        p->powerKill();
        EXPECT_EQ(p->boostLevel[kWeaponBall], 3);
        EXPECT_NEAR(p->boostTimer[kWeaponBall], c.wantTimer, 1e-4f);
        EXPECT_FLOAT_EQ(p->powerTime, c.wantTime);
        EXPECT_FLOAT_EQ(p->invincibleTimer, c.wantTime);
        GameScene::clear();
        Player::resetShared();
        Player::isPowerKill = false;
        // This flag lives on the shared OrvGlobal and would otherwise carry over into whatever
        // runs next.
        OrvGlobal::shared()->isUnlimited = false;
        ticks(1);
    }
}

TEST_F(PowerModeScenario, KillsDuringPowerModeGiveNoEnergySoNoSecondPowerMode) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    p->powerKill();
    ASSERT_TRUE(Player::isPowerKill);
    hold(60);
    const float left = p->powerTime;
    ASSERT_NE(enemy(Vec2(300, 500), 10, 500), nullptr);
    p->hurtAllEnemy(50);
    EXPECT_TRUE(EnemyCon::enemys.empty());
    // The kill must leave the gauge at zero. Energy gathered now could start another power mode
    // and refill the timers without end.
    EXPECT_FLOAT_EQ(p->energy, 0);
    hold(1);
    EXPECT_LT(p->powerTime, left) << "the same power mode runs on";
    // One tick takes about 0.017 s, so a drop of less than 0.05 shows the old countdown going on
    // and not a restart.
    EXPECT_GT(p->powerTime, left - 0.05f);
}

TEST_F(PowerModeScenario, PauseFreezesThePowerAndShieldTimersWhileSkillTicksGoOn) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    EnemyBase* e = enemy(Vec2(300, 500), 1000);
    ASSERT_NE(e, nullptr);
    p->powerKill();
    hold(30);
    const float power = p->powerTime;
    const float shield = p->invincibleTimer;
    // Started just before the pause, so the damage seen below falls within the paused second.
    p->superLight();
    game->gamePause();
    ASSERT_EQ(gameState, gsPaused);
    hold(60);
    EXPECT_FLOAT_EQ(p->powerTime, power);
    EXPECT_FLOAT_EQ(p->invincibleTimer, shield);
    // A second covers about ten damage steps of 10; asking for more than 50 in total leaves room
    // for timing differences.
    EXPECT_LT(e->HP, 1000 - 50) << "the storm goes on";
    game->gameResume();
    hold(60);
    EXPECT_LT(p->powerTime, power);
}

// In play: the spread shot's pace is read from the gaps between its sounds.
class PowerFireScenario : public ih_test::SuperWorld {
  protected:
    // Starts a real game and waits out the drive-in, for at most 70 further ticks. It returns null
    // if the scene or the tank is missing, so callers check before use.
    Player* playing() {
        buyTank(0, 1, 0, 1);
        game = startGame(2);
        if (!game) return nullptr;
        playUntilPlaying();
        Player* p = Player::current();
        for (int i = 0; i < 70 && p && p->entering == 1; ++i) ticks(1);
        return p;
    }
    // Ticks between the spread shot's volleys over `n` ticks.
    std::vector<int> gaps(int n) {
        std::vector<int> out;
        // -1 means no volley heard yet. The first one just sets the starting point, because its
        // distance from the start of the window is not a full gap.
        int last = -1;
        for (int t = 0; t < n; ++t) {
            const int before = sounds().effectPlayCount("wav/ball1.mp3");
            ticks(1);
            if (sounds().effectPlayCount("wav/ball1.mp3") == before) continue;
            if (last >= 0) out.push_back(t - last);
            last = t;
        }
        return out;
    }
    static bool allEqual(const std::vector<int>& v, int gap) {
        // An empty list fails on purpose: all_of is true for no elements, so a gun that never
        // fired would otherwise pass.
        return !v.empty() && std::all_of(v.begin(), v.end(), [gap](int g) { return g == gap; });
    }
};

TEST_F(PowerFireScenario, TheSpreadShotFiresTwiceAsFastUntilPowerModeEnds) {
    Player* p = playing();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(gameState, gsPlaying);
    // 0.14 s is 8.4 ticks, so a shot waits for the 9th. Gaps that are all 9 show that the excess
    // is dropped after each shot; carrying it over would mix 8s and 9s. In the same way 0.07 s is
    // 4.2 ticks and gives 5.
    EXPECT_TRUE(allEqual(gaps(60), 9)) << "every 0.14 s";
    p->powerKill();
    EXPECT_TRUE(allEqual(gaps(60), 5)) << "every 0.07 s";
    // Less than one tick of 1/60 s, so the next tick ends the mode without waiting twenty seconds.
    p->powerTime = 0.01f;
    ticks(1);
    ASSERT_FALSE(Player::isPowerKill);
    EXPECT_TRUE(allEqual(gaps(60), 9)) << "back to every 0.14 s";
}

TEST_F(PowerFireScenario, AWeaponUpdateDuringPowerModeSetsTheSpreadShotBackToItsUsualPace) {
    Player* p = playing();
    ASSERT_NE(p, nullptr);
    p->powerKill();
    ASSERT_TRUE(allEqual(gaps(60), 5));
    // A weapon box rebuilds the firing timers at their usual intervals, power mode or not.
    BoxCon::applyEffect(9);
    EXPECT_TRUE(Player::isPowerKill);
    EXPECT_TRUE(allEqual(gaps(60), 9));
}

TEST_F(PowerFireScenario, TheHudGaugeEmptiesWhenPowerModeSpendsIt) {
    Player* p = playing();
    ASSERT_NE(p, nullptr);
    p->energy = 125;
    // Two ticks give the mode time to start and the HUD time to take over the emptied gauge.
    ticks(2);
    ASSERT_TRUE(Player::isPowerKill);
    EXPECT_FLOAT_EQ(game->hud->m_Energy, 0);
}

TEST_F(PowerModeScenario, InUnlimitedModeEverySceneChangeStartsATenSecondPowerMode) {
    Player* p = held(0, 1, true);
    ASSERT_NE(p, nullptr);
    LevelCon* lc = LevelCon::current();
    ASSERT_NE(lc, nullptr);
    OrvGlobal* g = OrvGlobal::shared();
    ASSERT_TRUE(g->isUnlimited);
    const int scene = g->sceneId;
    LevelData* r = LevelDataCon::shared()->getLevelData(lc->level);
    ASSERT_NE(r, nullptr);
    // One step of the director in play, then the banner held again.
    gameState = gsPlaying;
    // Puts the level's clock past its length, so one update of the director changes the scene.
    lc->elapsed = r->length + 0.5f;
    lc->update(0.5f);
    gameState = gsIntro;
    // Scene numbers run from 1 to 8 and wrap: 3 leads to 4, and 8 leads back to 1.
    EXPECT_EQ(g->sceneId, scene % 8 + 1);
    ASSERT_TRUE(Player::isPowerKill);
    EXPECT_FLOAT_EQ(p->powerTime, 10);
    EXPECT_FLOAT_EQ(p->invincibleTimer, 10);
    EXPECT_FLOAT_EQ(p->boostTimer[kWeaponBall], 9);
    // 595 ticks are about 9.92 s and 605 about 10.08 s, one on each side of the ten-second end.
    hold(595);
    EXPECT_TRUE(Player::isPowerKill);
    hold(10);
    EXPECT_FALSE(Player::isPowerKill);
    EXPECT_FALSE(p->invincible);
}

TEST_F(PowerModeScenario, AGameLeftDuringPowerModeDoesNotCarryItIntoTheNext) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    p->powerKill();
    ASSERT_TRUE(Player::isPowerKill);
    // The game is dropped in mid-mode, so the normal ending with its parting volley never runs.
    GameScene::clear();
    Player::resetShared();
    ticks(1);
    EXPECT_FALSE(Player::isPowerKill);
    Player* next = held();
    ASSERT_NE(next, nullptr);
    // With a flag left set, the new tank would find no power time and run the ending itself. The
    // checks below look for what that would leave behind.
    hold(2);
    EXPECT_FALSE(Player::isPowerKill);
    EXPECT_TRUE(volleyBalls().empty()) << "no parting volley in the new game";
    EXPECT_FALSE(next->powerMask);
}

// --- shield ---

TEST_F(ShieldScenario, ShieldBoxesRaiseItForTheirTime) {
    struct Case {
        int box;
        float seconds;
    };
    for (Case c : {Case{4, 3}, Case{6, 10}}) {
        SCOPED_TRACE(c.box);
        Player* p = held();
        ASSERT_NE(p, nullptr);
        BoxCon::applyEffect(c.box);
        ASSERT_TRUE(p->invincible);
        EXPECT_FLOAT_EQ(p->invincibleTimer, c.seconds);
        ASSERT_NE(p->shieldSprite, nullptr);
        EXPECT_TRUE(p->shieldSprite->isVisible());
        EXPECT_EQ(p->shieldSprite->parent(), p->body());
        EXPECT_EQ(p->shieldSprite->position(),
                  Vec2(p->body()->contentSize().width / 2, p->body()->contentSize().height / 2));
        EXPECT_TRUE(shows(p->shieldSprite, "tanke_protect1.png"));
        const float hp = p->HP;
        // The hit would far exceed a tick's worth of damage, yet HP stays. False does not by
        // itself mean the hit was stopped, since the hit of 1 below also returns false and does
        // cost a point.
        EXPECT_FALSE(p->hurt(500.0f));
        EXPECT_FLOAT_EQ(p->HP, hp);
        // For the 3 s box this is 177 ticks with the shield up, then 182 with it down; for the 10
        // s box, 597 and 602.
        hold(int(c.seconds * 60) - 3);
        EXPECT_TRUE(p->invincible);
        hold(5);
        EXPECT_FALSE(p->invincible);
        EXPECT_FALSE(p->shieldSprite->isVisible());
        EXPECT_FALSE(p->hurt(1.0f));
        EXPECT_FLOAT_EQ(p->HP, hp - 1);
        // The sprite is made once and reused.
        eng::Sprite* sprite = p->shieldSprite;
        BoxCon::applyEffect(c.box);
        EXPECT_EQ(p->shieldSprite, sprite);
        EXPECT_TRUE(sprite->isVisible());
        GameScene::clear();
        Player::resetShared();
        ticks(1);
    }
}

TEST_F(ShieldScenario, AShortShieldBoxDuringPowerModeCutsThePowerShield) {
    Player* p = held();
    ASSERT_NE(p, nullptr);
    p->powerKill();
    hold(60);
    BoxCon::applyEffect(4);
    // The box overwrites the timer and neither adds to it nor keeps the larger value, so about 19
    // s left become 3.
    EXPECT_FLOAT_EQ(p->invincibleTimer, 3);
    // The shield is now down while power mode has some 16 s to go, which shows that the two timers
    // run independently.
    holdSeconds(3.1f);
    EXPECT_TRUE(Player::isPowerKill);
    EXPECT_FALSE(p->invincible);
    const float hp = p->HP;
    p->hurt(5.0f);
    EXPECT_FLOAT_EQ(p->HP, hp - 5);
}

TEST_F(ShieldScenario, EnemyShotsDoNoHarmThroughTheShieldInPlay) {
    buyTank(0, 1, 0, 1);
    game = startGame(2);
    ASSERT_NE(game, nullptr);
    playUntilPlaying();
    Player* p = Player::current();
    ASSERT_NE(p, nullptr);
    // Fires three shots, one at a time, from 40 above the tank's body, with 6 ticks for each to
    // land. A failed ASSERT_NE in here leaves the lambda, not the test.
    auto volley = [&] {
        const Vec2 at = p->body()->position() + Vec2(0, 40);
        for (int i = 0; i < 3; ++i) {
            BulletBase* shot = enemyShot(at);
            ASSERT_NE(shot, nullptr);
            shot->setDamage(5);
            ticks(6);
        }
    };
    // Ten seconds of shield easily outlast the 18 ticks that the volley takes.
    game->changeToSuper(10);
    const float hp = p->HP;
    volley();
    EXPECT_FLOAT_EQ(p->HP, hp);
    // The same shots once the shield is down do hit.
    p->invincibleTimer = 0;
    // The shield is dropped by the tank's own step once the timer has run out, so a tick is needed
    // before the second volley.
    ticks(1);
    ASSERT_FALSE(p->invincible);
    volley();
    EXPECT_LT(p->HP, hp);
}

// --- pictures, saved for a look ---

TEST_F(SuperSkillScenario, SkillPicturesAreDrawnIntoScreenshots) {
    eng::HeadlessDriver driver;
    ASSERT_TRUE(driver.ok());
    buyTank(0, 3, 3, 3);
    game = startGame(3);
    ASSERT_NE(game, nullptr);
    playUntilPlaying();
    Player* p = Player::current();
    ASSERT_NE(p, nullptr);
    driver.step(240);
    // Renders the current state before saving, so the picture shows the moment reached by the last
    // step and not an earlier frame.
    auto save = [&](const char* name) {
        driver.render();
        std::string path = std::string(IRONHAIL_BINARY_DIR) + "/super_" + name + ".png";
        EXPECT_TRUE(driver.savePng(path)) << path;
    };
    p->superBomb();
    // The step counts before each save choose the instant shown: 20 after the bomb, 25 after the
    // lightning, 8 after the volley.
    driver.step(20);
    save("bomb");
    driver.step(200);
    p->superLight();
    driver.step(25);
    save("lightning");
    driver.step(200);
    p->superBall();
    driver.step(8);
    save("volley");
    // Filling the gauge starts power mode through the tank's own step, so the picture includes
    // what the normal start brings, the shield among it.
    p->energy = 125;
    driver.step(45);
    ASSERT_TRUE(Player::isPowerKill);
    save("power");
    EXPECT_TRUE(p->shieldSprite && p->shieldSprite->isVisible());
}

}  // namespace
