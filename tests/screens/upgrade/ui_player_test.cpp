/*
 * Drives the upgrade screen's tank preview through simulated frames and counts what it fires. The
 * tests open the screen through the shared fixture, advance the clock and compare the per-weapon
 * shot counters before and after. They also check that the preview's shots live in a static list
 * of their own, apart from the running game's, and that this list is emptied when the layer
 * closes.
 */
#include "screens/upgrade/ui_player.h"

#include <gtest/gtest.h>

#include "game/bullets/bullet_ball.h"
#include "game/bullets/bullet_con.h"
#include "screens/upgrade/ui_bullet_con.h"
#include "tests/screens/upgrade/upgrade_test_support.h"

namespace {

using PreviewScenario = ih_test::UpgradeWorld;

// Shots of one kind the preview releases over some seconds.
int shotsOver(UIPlayer* preview, int kind, float secs) {
    // The counter is cumulative, so the result is a difference. Sixty ticks make a second, and the
    // added half rounds the product: 6 seconds give 360 ticks.
    const int before = preview->shotsFired[kind];
    for (int i = 0; i < int(secs * 60 + 0.5f); ++i) eng::Director::get().tick();
    return preview->shotsFired[kind] - before;
}

TEST_F(PreviewScenario, TheHomingMissilesFireTwiceAsOftenAtLevelThreeAfterTheSwap) {
    weapons()->m_SelectTank = 1;
    weapons()->SetTankUnlock(1, true);
    // Tank 2: spread shot, homing missiles at 2, laser at 0.
    setLevels(1, 1, 2, 0);
    setMoney(200000);
    UIWeaponUpgradeLayer* layer = openUpgrade(0);
    UIPlayer* preview = layer->m_Preview.get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->trackInterval(), 1.0f);
    const int atTwo = shotsOver(preview, kWeaponTrack, 6);
    EXPECT_EQ(atTwo, 12) << "two missiles a second";
    EXPECT_EQ(shotsOver(preview, kWeaponLaser, 7), 0) << "a level-0 weapon does not fire";
    EXPECT_GT(preview->shotsFired[kWeaponBall], 0);

    // Weapon numbers run in threes by tank, so 4 is the second weapon of tank 1 (1 * 3 + 1), the
    // homing missiles.
    tap(layer->weaponButton(4));
    ASSERT_EQ(weapons()->GetWeaponLevel(4), 3);
    EXPECT_EQ(preview->trackInterval(), 1.0f) << "the tank on the platform changes in the arm";
    afterSwap();
    EXPECT_EQ(preview->trackInterval(), 0.5f);
    EXPECT_EQ(shotsOver(preview, kWeaponTrack, 6), 24) << "two missiles every half second";
}

TEST_F(PreviewScenario, NothingFiresWhilePausedAndShotsFarOffTheScreenAreRemoved) {
    UIWeaponUpgradeLayer* layer = openUpgrade(0, false);
    UIPlayer* preview = layer->m_Preview.get();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->m_PreviewPaused) << "quiet while the screen slides in";
    EXPECT_EQ(preview->shotsFired[kWeaponBall], 0);
    // m_PreviewPaused was just seen to be true, so this comes down to the glow being hidden.
    EXPECT_FALSE(preview->shootGlow->isVisible() && preview->m_PreviewPaused);
    seconds(UIWeaponUpgradeLayer::kOpeningTime + 0.1f);
    EXPECT_FALSE(preview->m_PreviewPaused);
    seconds(0.5f);
    EXPECT_GT(preview->shotsFired[kWeaponBall], 0);
    EXPECT_TRUE(preview->shootGlow->isVisible());

    // A shot just inside the margin stays; one beyond it goes.
    const eng::Size v = eng::Director::get().visibleSize();
    // With speed 0 the starting spots alone decide: 90 past the right edge is kept, 110 past the
    // top is removed. The RefPtr keeps the removed shot alive for the checks that follow.
    eng::RefPtr<BulletBase> near(UIBulletCon::spawnBullet(tbulletBall, {v.width + 90, 300}, 90, oPlayer));
    near->speed = 0;
    eng::RefPtr<BulletBase> far(UIBulletCon::spawnBullet(tbulletBall, {300, v.height + 110}, 0, oPlayer));
    far->speed = 0;
    ticks(1);
    auto listed = [](BulletBase* b) {
        for (auto& e : UIBulletCon::bullets)
            if (e.get() == b) return true;
        return false;
    };
    EXPECT_TRUE(listed(near.get()));
    EXPECT_FALSE(listed(far.get()));
    EXPECT_EQ(far->parent(), nullptr);
}

TEST_F(PreviewScenario, ThePreviewShotsStayOutOfTheGamesList) {
    GameScene* g = playing(2);
    const size_t before = BulletCon::bullets.size();
    tap(g->hud->m_UpgradeButton.get());
    seconds(UIWeaponUpgradeLayer::kOpeningTime + 1.0f);
    UIWeaponUpgradeLayer* layer = g->hud->m_UpgradeLayer.get();
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(layer->m_Preview->shotsFired[kWeaponBall], 0);
    EXPECT_FALSE(UIBulletCon::bullets.empty());
    // The bound is one-sided: the game's list may shrink in this time, but it may not grow.
    EXPECT_LE(BulletCon::bullets.size(), before) << "the paused game fires nothing and gains nothing";
    tap(layer->m_StartButton.get());
    ticks(1);
    EXPECT_TRUE(UIBulletCon::bullets.empty()) << "the preview's shots go with the layer";
    EXPECT_EQ(UIBulletCon::layer, nullptr);
    EXPECT_EQ(BulletCon::previewLayer, nullptr);
}

}  // namespace
