/*
 * Renders the dialogs and the upgrade screen in a headless 1365 by 768 window and checks their
 * layout by geometry, not by comparing pictures. Nodes are turned into world-space boxes, which
 * must lie within the visible area and, for dialog buttons, must not overlap. Each scene also has
 * to load without raising the asset error count, which is reset before the scene is built. The
 * rendered frames can be saved as PNG files for a person to look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/headless.h"
#include "game/core/game_state.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "tests/screens/upgrade/upgrade_test_support.h"

namespace {

using UpgradeShotScenario = ih_test::UpgradeWorld;

// Saves the frame when IRONHAIL_SHOT_DIR names a folder (for looking at the screens by eye).
void maybeSave(const eng::HeadlessDriver& driver, const std::string& name) {
    // An unset or empty variable ends the function here, so ordinary runs write no pictures. When
    // a folder is named, a failed save fails the test.
    const char* dir = std::getenv("IRONHAIL_SHOT_DIR");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(driver.savePng(std::string(dir) + "/" + name));
}

eng::Rect screenBox(const eng::Node* n) {
    // Two opposite corners are enough for a node that is moved, scaled or mirrored, but not for a
    // rotated one. Mirroring can swap the corners, hence min and abs: (500, 300) and (300, 200)
    // give origin (300, 200) and size 200 by 100.
    const eng::Size s = n->contentSize();
    eng::Vec2 a = n->convertToWorldSpace({0, 0});
    eng::Vec2 b = n->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool onScreen(const eng::Node* n) {
    const eng::Size v = eng::Director::get().visibleSize();
    const eng::Rect r = screenBox(n);
    // Half a unit of slack on each side absorbs rounding: a left edge at -0.4 still passes, one at
    // -0.6 does not.
    return r.origin.x >= -0.5f && r.origin.y >= -0.5f && r.origin.x + r.size.width <= v.width + 0.5f &&
           r.origin.y + r.size.height <= v.height + 0.5f;
}

TEST_F(UpgradeShotScenario, EveryDialogShowsItsButtonsOnScreen) {
    const struct {
        int type;
        const char* file;
    } cases[] = {{4, "dialog_4_max.png"},
                 {7, "dialog_7_win.png"},
                 {8, "dialog_8_lose.png"},
                 {12, "dialog_12_no_lottery.png"},
                 {13, "dialog_13_lottery_award.png"},
                 {16, "dialog_16_auto_upgrade.png"},
                 {19, "dialog_19_pick_weapon.png"},
                 {20, "dialog_20_unlimited_locked.png"},
                 {21, "dialog_21_unlimited_over.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        eng::HeadlessDriver driver(1365, 768);
        ASSERT_TRUE(driver.ok());
        // Resetting inside the loop ties the count at the end to this dialog alone, so a missing
        // picture is reported under the right file name.
        eng::AssetErrors::reset();
        setMoney(90000);
        setLevels(0, 3, 1, 1);
        profile()->m_TopMoney = 5200;
        flags()->m_UnlimitedMoney = 3100;
        flags()->m_LotteryAward = 3;
        GameScene* g = playing(2, c.type == 21);
        g->hud->AddMoney(1280);
        seconds(1);
        // The dialog is built directly instead of being reached through play, so its type has to
        // be set before it is shown.
        UIDialogLayer* dialog = UIDialogLayer::create();
        dialog->SetDialogType(c.type);
        g->hud->addChild(dialog, UIGameSceneLayer::kResultDepth);
        dialog->ShowDialog("laser");
        // The notice fades in first.
        if (c.type == 19) seconds(0.6f);
        driver.render();
        maybeSave(driver, c.file);
        std::vector<QalButton*> buttons;
        // A dialog type has only some of these buttons; the null ones are left out and the checks
        // cover those that exist.
        for (QalButton* b : {dialog->m_OkButton.get(), dialog->m_UpgradeButton.get(),
                             dialog->m_HomeButton.get(), dialog->m_RetryButton.get()})
            if (b) buttons.push_back(b);
        if (c.type == 19) {
            EXPECT_TRUE(buttons.empty());
            ASSERT_TRUE(dialog->m_Picture);
            EXPECT_TRUE(onScreen(dialog->m_Picture.get()));
        } else {
            EXPECT_FALSE(buttons.empty());
        }
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(onScreen(buttons[i])) << "button " << i;
            // Starting at i + 1 compares each pair once and never a button with itself: three
            // buttons give 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(screenBox(buttons[i]).intersects(screenBox(buttons[j]))) << i << " and " << j;
            if (dialog->m_CoinsLabel) {
                // The label's parent is measured, not the label, so buttons must keep clear of the
                // whole node that holds the coins.
                EXPECT_FALSE(screenBox(buttons[i]).intersects(screenBox(dialog->m_CoinsLabel->parent())));
            }
        }
        EXPECT_EQ(eng::AssetErrors::count(), 0) << "every picture of the dialog is there";
        // The game goes first, while the driver still exists. The frame size is set again after
        // the reset, so that the next dialog starts from the same dimensions.
        GameScene::clear();
        eng::Director::get().reset();
        eng::Director::get().setFrameSize(1365, 768);
    }
}

TEST_F(UpgradeShotScenario, TheUpgradeScreenAfterItsOpeningAndInTheMiddleOfATankSwap) {
    eng::HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    eng::AssetErrors::reset();
    setMoney(48000);
    setLevels(0, 2, 1, 0);
    UIWeaponUpgradeLayer* layer = openUpgrade(3);
    ASSERT_NE(layer, nullptr);
    seconds(0.5f);
    driver.render();
    maybeSave(driver, "upgrade_opened.png");
    EXPECT_TRUE(onScreen(layer->m_StartButton.get()));
    EXPECT_TRUE(onScreen(layer->m_AutoButton.get()));
    EXPECT_TRUE(onScreen(layer->m_BackButton.get()));
    EXPECT_TRUE(onScreen(layer->m_LotteryButton.get()));
    for (auto& b : layer->m_WeaponButtons) EXPECT_TRUE(onScreen(b.get()));
    for (auto& b : layer->m_TankButtons) EXPECT_TRUE(onScreen(b.get()));

    // Weapon 1 goes from level 1 to 2, which brings in the arm. The two pictures that follow are
    // taken 0.6 and 1.9 seconds after the tap.
    tap(layer->weaponButton(1));
    ASSERT_TRUE(layer->m_Arm);
    seconds(0.6f);
    driver.render();
    maybeSave(driver, "upgrade_swap_grab.png");
    seconds(1.3f);
    driver.render();
    maybeSave(driver, "upgrade_swap_drop.png");
    afterSwap();
    driver.render();
    maybeSave(driver, "upgrade_after_swap.png");
    EXPECT_EQ(weapons()->GetWeaponLevel(1), 2);
    EXPECT_EQ(eng::AssetErrors::count(), 0) << "every picture of the screen and the arm is there";
}

TEST_F(UpgradeShotScenario, TheUpgradeScreenWithAFullPurseAndWeaponsAtTheTop) {
    eng::HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    eng::AssetErrors::reset();
    // Seven-digit money, weapons at the top level and two-digit skill counts put long texts on the
    // screen, and the buttons must still fit.
    setMoney(9999999);
    setLevels(0, 3, 3, 2);
    for (int s = 0; s < 3; ++s) weapons()->SetSkillCount(s, PlayerWeaponData::SafeInt(12));
    UIWeaponUpgradeLayer* layer = openUpgrade(3);
    ASSERT_NE(layer, nullptr);
    seconds(0.5f);
    driver.render();
    maybeSave(driver, "upgrade_full.png");
    for (auto& b : layer->m_WeaponButtons) EXPECT_TRUE(onScreen(b.get()));
    for (auto& b : layer->m_TankButtons) EXPECT_TRUE(onScreen(b.get()));
    EXPECT_EQ(eng::AssetErrors::count(), 0);
}

TEST_F(UpgradeShotScenario, TheInGameFormOverAPausedGameAndTheUnlockLayer) {
    eng::HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    eng::AssetErrors::reset();
    // 41000 covers the 40000 for tank 1, so the unlock layer is pictured with enough coins to buy.
    setMoney(41000);
    GameScene* g = playing(2);
    seconds(3);
    tap(g->hud->m_UpgradeButton.get());
    ASSERT_TRUE(g->hud->m_UpgradeLayer);
    seconds(UIWeaponUpgradeLayer::kOpeningTime + 0.5f);
    EXPECT_EQ(gameState, gsPaused);
    driver.render();
    maybeSave(driver, "upgrade_in_game.png");
    EXPECT_TRUE(onScreen(g->hud->m_UpgradeLayer->m_StartButton.get()));
    // The paused game is cleared before the stand-alone screen opens. The asset error count is not
    // reset here, so the final check covers both halves.
    GameScene::clear();

    UIWeaponUpgradeLayer* layer = openUpgrade(0);
    ASSERT_NE(layer, nullptr);
    tap(layer->tankButton(1));
    UIUnlockTankLayer* unlock = layer->m_UnlockLayer.get();
    ASSERT_NE(unlock, nullptr);
    seconds(0.4f);
    driver.render();
    maybeSave(driver, "upgrade_unlock.png");
    EXPECT_TRUE(onScreen(unlock->m_BuyButton.get()));
    EXPECT_TRUE(onScreen(unlock->m_Animation.get()));
    EXPECT_EQ(eng::AssetErrors::count(), 0);
}

}  // namespace
