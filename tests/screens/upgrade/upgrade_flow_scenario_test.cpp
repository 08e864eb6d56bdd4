#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "tests/screens/flow_expectations.h"
#include "tests/screens/upgrade/upgrade_test_support.h"

namespace {

using UpgradeFlowScenario = ih_test::UpgradeWorld;

// A player with coins loses stage 3, upgrades from the lose dialog, tries again, wins and is shown
// stage 4 opened on the map. After each step the store is read back from its file.
TEST_F(UpgradeFlowScenario, LoseUpgradeStartAgainWinAndTheNextStageIsOpen) {
    setMoney(9000);
    profile()->m_Progress = 3;
    profile()->SaveProgress();

    // Stage 3 is played and lost with 300 coins picked up.
    GameScene* g = playing(3);
    g->hud->AddMoney(300);
    Player::current()->isAlive = false;
    ticksWhile(gsPlaying);
    ticksWhile(gsTankDown);
    ASSERT_EQ(gameState, gsLost);
    UIDialogLayer* lose = g->hud->m_ResultDialog.get();
    ASSERT_NE(lose, nullptr);
    ASSERT_EQ(lose->m_DialogType, UIDialogLayer::kGameLose);
    {
        auto disk = profileOnDisk();
        EXPECT_EQ(int(disk->m_Money), 9300) << "the lost game's coins are kept";
        EXPECT_EQ(int(disk->m_Progress), 3);
    }

    // "Upgrade" opens the upgrade screen for the same stage.
    tap(lose->m_UpgradeButton.get());
    ticks(1);
    auto* screen = dynamic_cast<UIWeaponUpgradeScene*>(eng::Director::get().runningScene());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(flags()->m_CurrentStage, 2);
    EXPECT_FALSE(eng::Director::get().isPaused());
    UIWeaponUpgradeLayer* layer = screen->layer.get();
    seconds(UIWeaponUpgradeLayer::kOpeningTime + 0.1f);

    // The spread shot goes to level 1 for 4000.
    tap(layer->weaponButton(0));
    EXPECT_EQ(weapons()->GetWeaponLevel(0), 1);
    {
        auto disk = profileOnDisk();
        EXPECT_EQ(int(disk->m_Money), 5300);
        EXPECT_EQ(weaponsOnDisk()->GetWeaponLevel(0), 1);
    }
    afterSwap();

    // Start: the same stage again, with the new level.
    tap(layer->m_StartButton.get());
    ticks(1);
    g = GameScene::current();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(OrvGlobal::shared()->levelId, 3);
    ticksWhile(gsStart);
    ticksWhile(gsIntro);
    ASSERT_EQ(gameState, gsPlaying);
    EXPECT_EQ(Player::current()->weaponLevel[kWeaponBall], 1);

    // Won with 500 coins: stage 4 opens.
    g->hud->AddMoney(500);
    g->gamePass();
    {
        auto disk = profileOnDisk();
        EXPECT_EQ(int(disk->m_Money), 5800);
        EXPECT_EQ(int(disk->m_Progress), 4);
    }
    // The flip cards first: the pick is on disk before the win dialog shows.
    EXPECT_EQ(g->hud->m_ResultDialog.get(), nullptr);
    const int picked = passFlipCards(g->hud);
    EXPECT_GT(picked, 0);
    EXPECT_EQ(int(profileOnDisk()->m_Money), 5800 + picked);
    UIDialogLayer* win = g->hud->m_ResultDialog.get();
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->m_DialogType, UIDialogLayer::kGameWin);
    EXPECT_EQ(win->m_CoinsLabel->string(), "500");
    EXPECT_TRUE(flags()->m_NewStageUnlocked);

    // Next: the stage map, showing the stage just opened.
    tap(win->m_OkButton.get());
    ticks(1);
    EXPECT_TRUE(ih_test::onStageMap(3));
    EXPECT_FALSE(flags()->m_NewStageUnlocked);
    EXPECT_FALSE(eng::Director::get().isPaused());
    auto disk = profileOnDisk();
    EXPECT_EQ(int(disk->m_Money), 5800 + picked);
    EXPECT_EQ(int(disk->m_Progress), 4);
    EXPECT_EQ(weaponsOnDisk()->GetWeaponLevel(0), 1);
}

}  // namespace
