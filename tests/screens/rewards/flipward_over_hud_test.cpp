#include <gtest/gtest.h>

#include "screens/hud/ui_game_result_layer.h"
#include "screens/rewards/ui_game_flipward_layer.h"
#include "tests/screens/hud/hud_test_support.h"

namespace {

using FlipwardOverHudScenario = ih_test::HudWorld;

// The flip cards as the HUD's win path puts them up: over a game, closing into the win dialog.
TEST_F(FlipwardOverHudScenario, ThePickComesBeforeTheWinDialogAndIsSaved) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    h->AddMoney(300);
    const int before = profile()->m_Money;
    UIGameFlipwardLayer* flip = UIGameFlipwardLayer::create();
    flip->SetDoneCallback([h] { h->ShowGameWin(); });
    h->addChild(flip, UIGameSceneLayer::kResultDepth);

    tap(h->m_PauseButton.get());
    EXPECT_EQ(h->m_PauseLayer.get(), nullptr) << "the game's buttons are under the cards";
    tap(flip->m_Cards[3].get());
    const int picked = flip->pickedAmount;
    EXPECT_EQ(h->m_ResultDialog.get(), nullptr) << "no win dialog before the close";
    tap(flip->m_CloseButton.get());

    ASSERT_NE(h->m_ResultDialog.get(), nullptr);
    EXPECT_EQ(h->m_ResultDialog->m_DialogType, UIGameResultLayer::kGameWin);
    bool flipGone = true;
    for (eng::Node* n : h->children())
        flipGone = flipGone && dynamic_cast<UIGameFlipwardLayer*>(n) == nullptr;
    EXPECT_TRUE(flipGone);
    EXPECT_EQ(int(stored()->m_Money), before + picked);
}

}  // namespace
