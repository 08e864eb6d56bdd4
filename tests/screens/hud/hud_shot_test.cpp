/*
 * Draws the HUD, the pause layer and the result boxes with a headless driver and judges them by
 * pixels and by the boxes of their nodes. Where pixels are compared, the same moment of the game
 * is drawn before and after one change, so that the change alone explains the difference. The
 * pictures can also be saved for looking at by eye, but no check reads them back.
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
#include "tests/screens/hud/hud_test_support.h"

namespace {

using eng::Vec2;
using HudShotScenario = ih_test::HudWorld;

// Runs from 0 for black to 765 for white; alpha is left out.
int brightness(eng::Color4B c) {
    return int(c.r) + int(c.g) + int(c.b);
}

// Saves the frame when IRONHAIL_SHOT_DIR names a folder (for looking at the layout by eye).
void maybeSave(const eng::HeadlessDriver& driver, const char* name) {
    const char* dir = std::getenv("IRONHAIL_SHOT_DIR");
    // A variable set to an empty string counts as unset.
    if (!dir || !*dir) return;
    // Makes parent folders too and accepts a folder that exists already, so the first save needs
    // no preparation.
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(driver.savePng(std::string(dir) + "/" + name));
}

TEST_F(HudShotScenario, TheHudDrawsOverARunningGameAndThePauseLayerDimsIt) {
    eng::HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    profile()->m_Money = 12450;
    // One skill in stock and one at zero, so that both looks of the button are in the saved
    // picture.
    weapons()->SetSkillCount(0, PlayerWeaponData::SafeInt(3));
    weapons()->SetSkillCount(2, PlayerWeaponData::SafeInt(0));
    GameScene* g = playing(3);
    UIGameSceneLayer* h = g->hud;
    h->UpdataUI(-1);
    seconds(2);
    Player* tank = Player::current();
    tank->HP = tank->maxHP * 0.7f;
    tank->energy = tank->maxEnergy * 0.4f;
    h->AddMoney(230);
    h->SetStageProgress(0.45f);
    ticks(20);

    // Where the HUD sits, the picture changes when it is hidden.
    const Vec2 hpAt = worldPosOf(h->m_HpBar.get());
    const Vec2 pauseAt = worldPosOf(h->m_PauseButton.get());
    const Vec2 skillAt = worldPosOf(h->m_SkillButtons[0].get());
    // No tick runs between the two renders, so the scenery stays the same and a changed pixel must
    // come from the HUD. The points were taken beforehand, while it was shown.
    h->setVisible(false);
    driver.render();
    const eng::Color4B bareHp = driver.pixelAtPoint(hpAt);
    const eng::Color4B barePause = driver.pixelAtPoint(pauseAt);
    const eng::Color4B bareSkill = driver.pixelAtPoint(skillAt);
    h->setVisible(true);
    driver.render();
    maybeSave(driver, "hud_game.png");
    EXPECT_NE(driver.pixelAtPoint(hpAt), bareHp);
    EXPECT_NE(driver.pixelAtPoint(pauseAt), barePause);
    EXPECT_NE(driver.pixelAtPoint(skillAt), bareSkill);

    // The pause layer darkens everything but its own pictures.
    const Vec2 open(200, 420);
    const int before = brightness(driver.pixelAtPoint(open));
    // A dark spot would prove nothing about dimming, and one at 0 could never get darker. Just
    // above the limit, 61 / 3 gives 20, so the dimmed spot must be at 19 or less.
    ASSERT_GT(before, 60) << "a lit spot of the scenery to compare";
    tap(h->m_PauseButton.get());
    ASSERT_NE(h->m_PauseLayer.get(), nullptr);
    // Gives the new layer one tick before it is drawn.
    ticks(1);
    driver.render();
    maybeSave(driver, "hud_pause.png");
    EXPECT_LT(brightness(driver.pixelAtPoint(open)), before / 3);
    const Vec2 continueAt = worldPosOf(h->m_PauseLayer->m_ContinueButton.get());
    EXPECT_GT(brightness(driver.pixelAtPoint(continueAt)), 120)
        << "the continue button is not under the mask";
}

// The corners of a node's box on screen.
eng::Rect screenBox(const eng::Node* n) {
    const eng::Size s = n->contentSize();
    Vec2 a = n->convertToWorldSpace({0, 0});
    Vec2 b = n->convertToWorldSpace({s.width, s.height});
    // A turned or mirrored node can swap its corners, so the smaller values make the origin: (300,
    // 200) and (100, 260) give origin (100, 200) and size 200 x 60. This holds for quarter turns;
    // at other angles two opposite corners do not span the whole node.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST_F(HudShotScenario, EachResultBoxShowsItsButtonOnScreenClearOfTheCoins) {
    const struct {
        bool unlimited, won;
        const char* file;
    } cases[] = {
        {false, true, "hud_win.png"}, {false, false, "hud_lose.png"}, {true, false, "hud_unlimited.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        eng::HeadlessDriver driver(1365, 768);
        ASSERT_TRUE(driver.ok());
        profile()->m_TopMoney = 3400;
        // The second argument picks the endless run, which ends with won as false like a lost
        // stage.
        GameScene* g = playing(2, c.unlimited);
        g->hud->AddMoney(1280);
        // This extra picture serves only the eye, so it is drawn only when a folder is named.
        if (c.unlimited && std::getenv("IRONHAIL_SHOT_DIR")) {
            ticks(20);
            driver.render();
            maybeSave(driver, "hud_unlimited_game.png");
        }
        g->hud->GameOver(c.won);
        if (c.won) {
            driver.render();
            maybeSave(driver, "hud_flip_cards.png");
            // After a win the result dialog is not there until a card has been picked.
            passFlipCards(g->hud);
        }
        UIDialogLayer* dialog = g->hud->m_ResultDialog.get();
        ASSERT_NE(dialog, nullptr);
        // The large turned box frame once made SDL's software rasterizer read out of bounds: draw it.
        driver.render();
        maybeSave(driver, c.file);
        const eng::Size v = eng::Director::get().visibleSize();
        const eng::Rect button = screenBox(dialog->m_OkButton.get());
        EXPECT_GE(button.origin.x, 0);
        EXPECT_GE(button.origin.y, 0);
        EXPECT_LE(button.origin.x + button.size.width, v.width);
        EXPECT_LE(button.origin.y + button.size.height, v.height);
        // The node that holds the label is measured, not the text alone, so the button must stay
        // clear of all of its box.
        const eng::Rect coins = screenBox(dialog->m_CoinsLabel->parent());
        EXPECT_FALSE(button.intersects(coins));
        // Not every result dialog has a best label, and the pointer is empty where there is none.
        if (dialog->m_BestLabel) {
            EXPECT_FALSE(screenBox(dialog->m_BestLabel->parent()).intersects(coins));
        }
        // The game goes before the driver, which is destroyed at the end of this pass.
        GameScene::clear();
    }
}

}  // namespace
