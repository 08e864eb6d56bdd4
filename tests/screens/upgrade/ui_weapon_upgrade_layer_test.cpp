/*
 * Taps through the weapon upgrade layer in both of its forms: as a screen of its own, and as a
 * layer over a paused game. The tests prepare the stored data, open the layer, tap, and compare
 * weapons and money in memory; several also read the saved copies back from disk. A purchase sets
 * off a tank swap during which taps are ignored, so a tap that is meant to count after one needs
 * afterSwap() first. In the in-game form, bought levels reach the player only when the game
 * resumes.
 */
#include "screens/upgrade/ui_weapon_upgrade_layer.h"

#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "tests/screens/flow_expectations.h"
#include "tests/screens/upgrade/upgrade_test_support.h"

namespace {

using UpgradeScenario = ih_test::UpgradeWorld;

// One tap on weapon 0, with four outcomes. In the first row 10000 - 4000 leaves 6000 and level 1.
// In the third, one coin is missing from the price, and level, money and dialog all stay as they
// were. Each row sets its own levels and money and opens the screen anew, so no row builds on the
// one before.
TEST_F(UpgradeScenario, ATappedWeaponIsBoughtWhenAffordableOrAnswersWithTheMaximumNotice) {
    const struct {
        int level, money;
        int levelAfter, moneyAfter;
        bool notice;
    } cases[] = {
        {0, 10000, 1, 6000, false},    // 4000 to level 1
        {2, 46500, 3, 0, false},       // exactly enough
        {1, 9499, 1, 9499, false},     // 9500 needed: nothing happens
        {3, 500000, 3, 500000, true},  // at the top: the notice, nothing spent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " money " << c.money);
        setLevels(0, c.level, 0, 0);
        setMoney(c.money);
        UIWeaponUpgradeLayer* layer = openUpgrade(2);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->m_Ready);
        // The count is read before the tap, so the later check covers only the swap that this tap
        // causes.
        const int swaps = layer->m_SwapCount;
        tap(layer->weaponButton(0));
        // The tapped weapon becomes the selected index even in the rows where nothing is bought.
        EXPECT_EQ(flags()->m_SelectIndex, 0);
        EXPECT_EQ(weapons()->GetWeaponLevel(0), c.levelAfter);
        EXPECT_EQ(int(profile()->m_Money), c.moneyAfter);
        EXPECT_EQ(layer->m_Dialog.get() != nullptr, c.notice);
        if (c.notice) {
            EXPECT_EQ(layer->m_Dialog->m_DialogType, UIDialogLayer::kUpgradeMax);
        }
        const bool bought = c.levelAfter != c.level;
        EXPECT_EQ(layer->m_SwapCount, swaps + (bought ? 1 : 0)) << "a purchase plays the tank swap";
        EXPECT_EQ(layer->m_CoinLabel->string(), std::to_string(c.moneyAfter));
        // Both are on disk, as a restart would read them.
        EXPECT_EQ(weaponsOnDisk()->GetWeaponLevel(0), c.levelAfter);
        EXPECT_EQ(int(profileOnDisk()->m_Money), c.moneyAfter);
    }
}

// Money is ample throughout, so a level that stays put means the tap was dropped, not that coins
// ran short. Just one purchase gets through before the check of the money: 100000 - 4000 = 96000.
TEST_F(UpgradeScenario, TapsDuringTheOpeningAndTheTankSwapAreIgnored) {
    setMoney(100000);
    UIWeaponUpgradeLayer* layer = openUpgrade(0, false);
    ASSERT_NE(layer, nullptr);
    tap(layer->weaponButton(0));
    EXPECT_EQ(weapons()->GetWeaponLevel(0), 0) << "still sliding in";
    seconds(UIWeaponUpgradeLayer::kOpeningTime + 0.1f);
    ASSERT_TRUE(layer->m_Ready);
    tap(layer->weaponButton(0));
    EXPECT_EQ(weapons()->GetWeaponLevel(0), 1);
    EXPECT_FALSE(layer->m_Ready);
    ASSERT_TRUE(layer->m_Arm);
    EXPECT_TRUE(layer->m_Preview->m_PreviewPaused);
    // Mid-swap: weapons, the automatic upgrade, the tanks and start do nothing.
    seconds(1.0f);
    tap(layer->weaponButton(0));
    tap(layer->weaponButton(1));
    tap(layer->m_AutoButton.get());
    tap(layer->tankButton(2));
    tap(layer->m_StartButton.get());
    // The tick gives a start that was wrongly accepted time to show up as a different running
    // scene, which is checked below.
    ticks(1);
    EXPECT_EQ(weapons()->GetWeaponLevel(0), 1);
    EXPECT_EQ(weapons()->GetWeaponLevel(1), 0);
    EXPECT_EQ(layer->m_Dialog.get(), nullptr);
    EXPECT_EQ(weapons()->m_SelectTank, 0);
    EXPECT_EQ(int(profile()->m_Money), 96000);
    ASSERT_NE(dynamic_cast<UIWeaponUpgradeScene*>(eng::Director::get().runningScene()), nullptr);
    afterSwap();
    EXPECT_TRUE(layer->m_Ready);
    EXPECT_FALSE(layer->m_Arm);
    EXPECT_FALSE(layer->m_Preview->m_PreviewPaused);
    tap(layer->weaponButton(0));
    EXPECT_EQ(weapons()->GetWeaponLevel(0), 2) << "taps count again once the tank is down";
}

// Tank 2 can be chosen here without any unlocking. The choice is stored and the weapon buttons are
// exchanged at once, from 0 and up to 6 and up. The preview's tankId is read after the swap,
// because the tank on the platform changes during it.
TEST_F(UpgradeScenario, AnotherUnlockedTankIsSelectedAndSaved) {
    UIWeaponUpgradeLayer* layer = openUpgrade(0);
    tap(layer->tankButton(2));
    EXPECT_EQ(weapons()->m_SelectTank, 2);
    EXPECT_EQ(weaponsOnDisk()->m_SelectTank, 2);
    ASSERT_NE(layer->weaponButton(6), nullptr) << "the third tank's weapons are offered";
    EXPECT_EQ(layer->weaponButton(0), nullptr);
    afterSwap();
    EXPECT_EQ(layer->m_Preview->tankId, 2);
}

TEST_F(UpgradeScenario, TheSecondTankIsUnlockedForExactlyFortyThousandCoins) {
    const struct {
        int money;
        bool unlocked;
        int after;
    } cases[] = {{39999, false, 39999}, {40000, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        // Each row has to start with tank 0 selected, in memory and on disk, and tank 1 locked;
        // the assertion after opening confirms the lock.
        weapons()->Init();
        weapons()->m_SelectTank = 0;
        weapons()->SaveSelectTank();
        setMoney(c.money);
        UIWeaponUpgradeLayer* layer = openUpgrade(0);
        ASSERT_FALSE(weapons()->GetTankUnlock(1));
        tap(layer->tankButton(1));
        UIUnlockTankLayer* unlock = layer->m_UnlockLayer.get();
        ASSERT_NE(unlock, nullptr);
        EXPECT_EQ(unlock->m_Tank, 1);
        // Buying also selects the tank. With 40000 coins the money drops to 0 and m_SelectTank
        // becomes 1; with 39999 the layer stays open and the selection stays 0.
        tap(unlock->m_BuyButton.get());
        ticks(1);
        EXPECT_EQ(weapons()->GetTankUnlock(1), c.unlocked);
        EXPECT_EQ(int(profile()->m_Money), c.after);
        EXPECT_EQ(weapons()->m_SelectTank, c.unlocked ? 1 : 0);
        EXPECT_EQ(layer->m_UnlockLayer.get() == nullptr, c.unlocked) << "closes only when bought";
        auto disk = weaponsOnDisk();
        EXPECT_EQ(disk->GetTankUnlock(1), c.unlocked);
        EXPECT_EQ(disk->m_SelectTank, c.unlocked ? 1 : 0);
        EXPECT_EQ(int(profileOnDisk()->m_Money), c.after);
    }
}

TEST_F(UpgradeScenario, ATapBesideTheUnlockButtonOrTheBackKeyClosesItWithNothingChanged) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "tap beside");
        // 90000 would pay for the 40000 tank, so unchanged money shows that closing the layer does
        // not buy it.
        setMoney(90000);
        UIWeaponUpgradeLayer* layer = openUpgrade(0);
        tap(layer->tankButton(1));
        ASSERT_NE(layer->m_UnlockLayer.get(), nullptr);
        if (byKey)
            backKey();
        else
            tapAt({100, 100});
        ticks(1);
        EXPECT_EQ(layer->m_UnlockLayer.get(), nullptr);
        EXPECT_FALSE(weapons()->GetTankUnlock(1));
        EXPECT_EQ(weapons()->m_SelectTank, 0);
        EXPECT_EQ(int(profile()->m_Money), 90000);
        EXPECT_NE(dynamic_cast<UIWeaponUpgradeScene*>(eng::Director::get().runningScene()), nullptr)
            << "the key closed the layer, not the screen";
    }
}

TEST_F(UpgradeScenario, StartBeginsOneGameOfTheStoredStage) {
    UIWeaponUpgradeLayer* layer = openUpgrade(6);
    tap(layer->m_StartButton.get());
    // A second begin arrives before any tick has passed, as from a quick double tap, and must not
    // lead to another game.
    layer->OnGameBegin(layer->m_StartButton.get(), TouchReleaseUp);
    ticks(1);
    GameScene* g = GameScene::current();
    ASSERT_NE(g, nullptr);
    // A weak pointer does not keep the game alive, so it would stop matching g if another game
    // took its place in the next ticks.
    eng::WeakPtr<GameScene> weak(g);
    ticks(2);
    EXPECT_EQ(weak.get(), g) << "one new game only";
    // The stored stage counts from 0 and the level from 1, so stage 6 is played as level 7.
    EXPECT_EQ(OrvGlobal::shared()->levelId, 7);
    const auto enter = callsOf("startPage"), exit = callsOf("endPage");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].args[0].s, "UIWeaponUpgradeScene");
    ASSERT_EQ(exit.size(), 1u) << "left for the game";
    EXPECT_EQ(exit[0].args[0].s, "UIWeaponUpgradeScene");
}

TEST_F(UpgradeScenario, BackLeadsToTheStageMapOrInUnlimitedModeHome) {
    // Stage 99 stands for unlimited mode; 4 is an ordinary stage.
    for (int stage : {4, 99}) {
        SCOPED_TRACE(stage);
        UIWeaponUpgradeLayer* layer = openUpgrade(stage);
        backKey();
        ticks(1);
        // Both screens are still to come: each starts the stored stage afresh for now.
        EXPECT_TRUE(stage == 99 ? ih_test::onHomeScreen() : ih_test::onStageMap(stage));
        (void)layer;
        // The game scene left from this round is dropped before the next round opens its screen.
        GameScene::clear();
    }
}

TEST_F(UpgradeScenario, TheInGameFormPausesTheGameUpgradesOnlyTheCurrentTankAndResumesWithTheNewLevels) {
    setMoney(20000);
    GameScene* g = playing(3);
    UIGameSceneLayer* h = g->hud;
    seconds(1);
    tap(h->m_UpgradeButton.get());
    UIWeaponUpgradeLayer* layer = h->m_UpgradeLayer.get();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(h->m_UpgradeOpen);
    EXPECT_TRUE(layer->m_InGame);
    EXPECT_EQ(gameState, gsPaused);
    EXPECT_FALSE(layer->m_LotteryButton);
    EXPECT_FALSE(layer->m_BackButton);
    tap(h->m_UpgradeButton.get());
    EXPECT_EQ(h->m_UpgradeLayer.get(), layer) << "one layer only";
    seconds(UIWeaponUpgradeLayer::kOpeningTime + 0.1f);
    ASSERT_TRUE(layer->m_Ready);

    // The tank buttons are inert here.
    tap(layer->tankButton(2));
    // With m_SwapCount still 0 and m_Ready still true, the tap did not even begin a swap.
    EXPECT_EQ(weapons()->m_SelectTank, 0);
    EXPECT_EQ(layer->m_SwapCount, 0);
    EXPECT_TRUE(layer->m_Ready);
    // The current tank's spread shot is bought.
    tap(layer->weaponButton(0));
    EXPECT_EQ(weapons()->GetWeaponLevel(0), 1);
    EXPECT_EQ(int(profile()->m_Money), 16000);
    EXPECT_EQ(gameState, gsPaused) << "the game waits under the layer";
    afterSwap();
    EXPECT_EQ(Player::current()->weaponLevel[kWeaponBall], 0)
        << "the game's tank is untouched until continue";

    // In this form the start button resumes instead of starting anew: the same GameScene goes on,
    // the player takes over the stored levels, and the money label shows 20000 - 4000.
    tap(layer->m_StartButton.get());
    ticks(1);
    EXPECT_EQ(h->m_UpgradeLayer.get(), nullptr);
    EXPECT_FALSE(h->m_UpgradeOpen);
    EXPECT_EQ(gameState, gsPlaying);
    EXPECT_EQ(Player::current()->weaponLevel[kWeaponBall], 1) << "resumed with the new level";
    EXPECT_EQ(h->m_MoneyLabel->string(), "16000");
    EXPECT_NE(GameScene::current(), nullptr);
    EXPECT_EQ(GameScene::current(), g);
}

TEST_F(UpgradeScenario, TheBackKeyClosesTheInGameFormAndTheGameGoesOn) {
    GameScene* g = playing(2);
    tap(g->hud->m_UpgradeButton.get());
    ASSERT_NE(g->hud->m_UpgradeLayer.get(), nullptr);
    // The key comes without waiting for kOpeningTime, so the layer has to close even while it is
    // still sliding in.
    backKey();
    ticks(1);
    EXPECT_EQ(g->hud->m_UpgradeLayer.get(), nullptr);
    EXPECT_EQ(gameState, gsPlaying);
    EXPECT_EQ(g->hud->m_PauseLayer.get(), nullptr) << "the key went to the layer, not to the pause";
}

}  // namespace
