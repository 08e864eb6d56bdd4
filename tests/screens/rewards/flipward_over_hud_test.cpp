/*
 * Plays a won game through the HUD and checks the order of events: the flip cards come first, with
 * the pause button out of reach, then the win dialog once the cards are closed, and by then the
 * picked amount is in the stored profile. It is one continuous run, so each step relies on the one
 * before.
 */
#include <gtest/gtest.h>

#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/rewards/ui_game_flipward_layer.h"
#include "tests/screens/hud/hud_test_support.h"

namespace {

using FlipwardOverHudScenario = ih_test::HudWorld;

// A won game: the flip cards come up over it and close into the win dialog.
TEST_F(FlipwardOverHudScenario, ThePickComesBeforeTheWinDialogAndIsSaved) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    h->AddMoney(300);
    // Read after AddMoney, so the stored sum at the end may differ from it by the pick alone.
    const int before = profile()->m_Money;
    g->gamePass();
    UIGameFlipwardLayer* flip = h->m_RewardLayer.get();
    ASSERT_NE(flip, nullptr) << "a won game puts the flip cards up first";
    g->gamePass();
    h->GameOver(true);
    EXPECT_EQ(h->m_RewardLayer.get(), flip) << "a second report of the win adds no second pick";

    tap(h->m_PauseButton.get());
    EXPECT_EQ(h->m_PauseLayer.get(), nullptr) << "the game's buttons are under the cards";
    tap(flip->m_Cards[3].get());
    const int picked = flip->pickedAmount;
    EXPECT_EQ(h->m_ResultDialog.get(), nullptr) << "no win dialog before the close";
    tap(flip->m_CloseButton.get());

    ASSERT_NE(h->m_ResultDialog.get(), nullptr);
    EXPECT_EQ(h->m_ResultDialog->m_DialogType, UIDialogLayer::kGameWin);
    bool flipGone = true;
    for (eng::Node* n : h->children())
        flipGone = flipGone && dynamic_cast<UIGameFlipwardLayer*>(n) == nullptr;
    EXPECT_TRUE(flipGone);
    EXPECT_EQ(int(stored()->m_Money), before + picked);
}

}  // namespace
