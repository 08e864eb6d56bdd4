/*
 * Plays the game world with its HUD and checks what the widgets show against the tank, the
 * player's records and the calls the host received. Most checks follow one path: a record or the
 * tank is changed, a tick or a refresh passes it to the HUD, and the widget is read back. The
 * records outlive a single game, so values a HUD should show from the start are set before the
 * game is started. Tests about skills, coins and notices go the other way, from a press or a
 * pickup back to the records and the host.
 */
#include "screens/hud/ui_game_scene_layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_frame.h"
#include "game/bullets/bullet_con.h"
#include "game/core/game_state.h"
#include "game/pickups/coin_con.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "tests/screens/hud/hud_test_support.h"

namespace {

using eng::Vec2;
using HudScenario = ih_test::HudWorld;

// The share of the bar really drawn, taken from the cropped width of its picture: 50 of a full 200
// gives 0.25.
float barFraction(const QalLoadingBar* bar) {
    return bar->barImage->textureRect().size.width / bar->fullWidth;
}

bool shows(const eng::Sprite* s, const char* frame) {
    return s->showsFrame(eng::SpriteFrameCache::shared().find(frame));
}

TEST_F(HudScenario, TheWidgetsStandWhereTheLayoutPutsThem) {
    startGame(2);
    UIGameSceneLayer* h = hud();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->parent(), GameScene::current());
    EXPECT_EQ(h->localZ(), 10000);
    const eng::Size v = eng::Director::get().visibleSize();

    ASSERT_TRUE(h->m_HpFrame);
    EXPECT_EQ(h->getChildByTag(UIGameSceneLayer::kHpFrameTag), h->m_HpFrame.get());
    // Anchored at the middle of its left edge, the gauge keeps its 10 points from the screen's
    // side whatever the width of its picture.
    EXPECT_EQ(h->m_HpFrame->anchor(), Vec2(0, 0.5f));
    EXPECT_EQ(h->m_HpFrame->position(), Vec2(10, v.height - 25));
    EXPECT_EQ(h->m_HpBar->parent(), h->m_HpFrame.get());
    // The bar sits 20 points right of the frame's middle: in a frame 200 wide that is x = 120.
    EXPECT_EQ(h->m_HpBar->position(),
              Vec2(h->m_HpFrame->contentSize().width * 0.5f + 20, h->m_HpFrame->contentSize().height * 0.5f));

    ASSERT_TRUE(h->m_EnergyFrame);
    EXPECT_EQ(h->m_EnergyFrame->position(), Vec2(10, v.height - 60));
    ASSERT_TRUE(h->m_EnergyBar);
    EXPECT_EQ(h->m_CoinIcon->position(), Vec2(40, v.height - 105));
    EXPECT_FLOAT_EQ(h->m_CoinIcon->scale(), 0.8f);
    EXPECT_EQ(h->m_MoneyLabel->position(),
              h->m_CoinIcon->position() + Vec2(h->m_CoinIcon->contentSize().width - 40, -15));

    EXPECT_EQ(h->m_UpgradeButton->position(), Vec2(v.width - 215, v.height - 55));
    EXPECT_EQ(h->m_PauseButton->position(), Vec2(v.width - 55, v.height - 55));
    ASSERT_TRUE(h->m_ProgressBar);
    EXPECT_EQ(h->m_ProgressBar->position(), Vec2(v.width - 350, 15));
    EXPECT_EQ(h->m_ProgressDot->position(), Vec2(0, h->m_ProgressBar->contentSize().height * 0.5f));
    EXPECT_EQ(h->m_ProgressDot->localZ(), 2);
    EXPECT_FALSE(h->m_RunMoneyPanel);
    EXPECT_FALSE(h->m_BestImage);

    // Skill buttons: from the corner, each next one the previous width less 30 to the right.
    float x = 0;
    for (int s = 0; s < UIGameSceneLayer::kSkills; ++s) {
        SCOPED_TRACE(s);
        QalButton* b = h->m_SkillButtons[s].get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(h->getChildByTag(UIGameSceneLayer::kSkillTag + s), b);
        const eng::Size bs = b->contentSize();
        if (s == 0) x = bs.width * 0.5f;
        EXPECT_EQ(b->position(), Vec2(x, bs.height * 0.5f - 25));
        // With buttons 150 wide the centres come out at 75, 195 and 315. The step uses the
        // unscaled width although the buttons are drawn at 0.7.
        x += bs.width - 30;
        EXPECT_FLOAT_EQ(b->scale(), 0.7f);
        // 179 of 255 is about 70 percent opaque.
        EXPECT_EQ(b->normalImage->opacity(), 179);
        EXPECT_FALSE(b->autoScale);
        EXPECT_EQ(h->m_SkillLabels[s]->position(), Vec2(bs.width * 0.5f, 35));
    }
}

TEST_F(HudScenario, UnlimitedModeShowsTheRunsCoinsAndTheBestInsteadOfEnergyAndProgress) {
    // Set before the game starts, so that the HUD finds this best when it is built.
    profile()->m_TopMoney = 777;
    startGame(1, true);
    UIGameSceneLayer* h = hud();
    const eng::Size v = eng::Director::get().visibleSize();
    EXPECT_FALSE(h->m_EnergyFrame);
    EXPECT_FALSE(h->m_EnergyBar);
    EXPECT_FALSE(h->m_ProgressBar);
    // 70 points below the top instead of the 105 of a normal stage, since no energy gauge stands
    // between.
    EXPECT_EQ(h->m_CoinIcon->position(), Vec2(40, v.height - 25 - 45));
    ASSERT_TRUE(h->m_RunMoneyPanel);
    EXPECT_EQ(h->m_RunMoneyPanel->position(), Vec2(v.width * 0.5f, v.height - 80));
    EXPECT_EQ(h->m_RunMoneyLabel->string(), "0");
    ASSERT_TRUE(h->m_BestImage);
    EXPECT_FLOAT_EQ(h->m_BestImage->position().x, 60);
    EXPECT_LE(h->m_BestImage->position().y, v.height - 25 - 80);
    // It stands clear under the coin counter.
    const float bestTop = h->m_BestImage->position().y + h->m_BestImage->contentSize().height * 0.5f;
    // The icon is drawn at 0.8 of its size, so it reaches 0.4 of its content height below its
    // centre. The label is compared at full size and takes 0.5.
    EXPECT_LT(bestTop, h->m_CoinIcon->position().y - h->m_CoinIcon->contentSize().height * 0.4f);
    EXPECT_LT(bestTop, h->m_MoneyLabel->position().y - h->m_MoneyLabel->contentSize().height * 0.5f);
    EXPECT_EQ(h->m_BestLabel->string(), "777");
    // Energy reports change nothing without a bar.
    h->SetEnergy(0.5f);
    // Neither call is followed by a check: the test passes if both return with the energy bar and
    // the progress bar absent.
    h->SetStageProgress(0.5f);
}

TEST_F(HudScenario, TheBarsFollowTheTanksHealthEnergyAndTheStageProgress) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    Player* tank = Player::current();
    ASSERT_NE(tank, nullptr);
    EXPECT_FLOAT_EQ(barFraction(h->m_HpBar.get()), 1.0f);
    EXPECT_FLOAT_EQ(barFraction(h->m_EnergyBar.get()), 0.0f);
    // The values go on the tank and not on the HUD, and the tick carries them over as shares of
    // the tank's maximum.
    tank->HP = tank->maxHP * 0.25f;
    tank->energy = tank->maxEnergy * 0.6f;
    ticks(1);
    EXPECT_FLOAT_EQ(barFraction(h->m_HpBar.get()), 0.25f);
    EXPECT_FLOAT_EQ(barFraction(h->m_EnergyBar.get()), 0.6f);
    // Health goes back up here, so the bar has to grow again as well as shrink.
    tank->HP = tank->maxHP * 0.75f;
    ticks(1);
    EXPECT_FLOAT_EQ(barFraction(h->m_HpBar.get()), 0.75f);

    const float w = h->m_ProgressBar->contentSize().width;
    ASSERT_GT(w, 0);
    for (float p : {0.0f, 0.3f, 1.0f}) {
        // The dot moves within the call, without a tick; its x is the share times the bar's width,
        // so 0.3 of a bar 300 wide is 90.
        h->SetStageProgress(p);
        EXPECT_FLOAT_EQ(h->m_ProgressDot->position().x, p * w);
    }
}

TEST_F(HudScenario, TheHpGaugeShowsTheArmourOfTheSelectedTanksThirdWeapon) {
    const struct {
        int tank, level;
        const char* frame;
    } cases[] = {{0, 0, "gaming_scene_index_hp1_lv0.png"},
                 {0, 2, "gaming_scene_index_hp1_lv2.png"},
                 {2, 3, "gaming_scene_index_hp1_lv3.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // The records survive from one case to the next, so the levels set by the previous case
        // are cleared first.
        weapons()->Init();
        weapons()->m_SelectTank = c.tank;
        // Each tank owns three weapons in a row, which puts the third at tank * 3 + 2: weapon 2
        // for tank 0 and weapon 8 for tank 2. Its level picks the gauge's picture.
        weapons()->SetWeaponLevel(c.tank * 3 + 2, PlayerWeaponData::SafeInt(c.level));
        startGame(3);
        UIGameSceneLayer* h = hud();
        EXPECT_TRUE(shows(h->m_HpFrame.get(), c.frame));
        // One gauge only, whatever was rebuilt.
        int frames = 0;
        // A rebuild that added a gauge without taking the old one away would count 2.
        for (eng::Node* n : h->children()) frames += n->tag() == UIGameSceneLayer::kHpFrameTag;
        EXPECT_EQ(frames, 1);
        GameScene::clear();
    }
}

TEST_F(HudScenario, ARebuiltGaugeKeepsTheHealthShown) {
    GameScene* g = playing(1);
    // No tick may run between this and the checks: it would put the tank's own health back on the
    // bar and hide whether the rebuild kept 0.4.
    g->hud->SetHP(0.4f);
    g->hud->UpdataUI(2);
    EXPECT_TRUE(shows(g->hud->m_HpFrame.get(), "gaming_scene_index_hp1_lv2.png"));
    EXPECT_FLOAT_EQ(barFraction(g->hud->m_HpBar.get()), 0.4f);
}

TEST_F(HudScenario, CoinsAreCountedDuringTheGameAndWrittenOnlyWhenItIsPaused) {
    profile()->m_Money = 1000;
    // Saved as well as set, so the store starts from the same 1000 and a later difference can only
    // come from the coins picked up.
    profile()->SaveMoney();
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    EXPECT_EQ(int(profile()->m_GameMoney), 0) << "every game counts from 0";
    EXPECT_EQ(h->m_MoneyLabel->string(), "1000");
    h->AddMoney(120);
    h->AddMoney(30);
    EXPECT_EQ(int(profile()->m_GameMoney), 150);
    EXPECT_EQ(int(profile()->m_Money), 1150);
    EXPECT_EQ(int(h->m_ShownMoney), 1150);
    EXPECT_EQ(h->m_MoneyLabel->string(), "1150");
    EXPECT_EQ(int(stored()->m_Money), 1000) << "picked-up coins wait for the pause or the end";
    // Opening the pause is what writes the money, and a record freshly loaded from the store then
    // agrees with the one in memory.
    h->OnPauseButtonClick(h->m_PauseButton.get(), TouchReleaseUp);
    EXPECT_EQ(int(stored()->m_Money), 1150);
}

// The fraction of each share has to be carried to the next. 400 / 6 is about 66.67, and cutting
// every share to 66 would credit 396; 1000 / 7 cut to 142 would credit 994.
TEST_F(HudScenario, SharesOfARewardAddUpToTheWholeReward) {
    GameScene* g = playing(1);
    // 400 coins over 6 flying coins, 1000 over 7.
    for (int i = 0; i < 6; ++i) g->hud->AddMoney(400.0f / 6);
    EXPECT_EQ(int(profile()->m_GameMoney), 400);
    for (int i = 0; i < 7; ++i) g->hud->AddMoney(1000.0f / 7);
    EXPECT_EQ(int(profile()->m_GameMoney), 1400);
    EXPECT_EQ(int(profile()->m_Money), 1400);
    // Negative amounts and NaN must leave the total alone. NaN needs its own check because it has
    // no integer value to convert to and fails every ordered comparison.
    g->hud->AddMoney(-5);
    g->hud->AddMoney(std::nanf(""));
    EXPECT_EQ(int(profile()->m_Money), 1400);
}

TEST_F(HudScenario, ACoinThatReachesTheCounterIsCreditedAndPulsesTheIcon) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    CoinCon* coins = CoinCon::shared();
    coins->clear();
    // The coin is put down right on the counter, so a single update is enough for it to arrive,
    // with no flight to wait for.
    coins->addCoin(1, CoinCon::counterPoint(), 25);
    coins->update(1.0f / 60);
    EXPECT_TRUE(coins->coins.empty());
    EXPECT_EQ(int(profile()->m_GameMoney), 25);
    EXPECT_FLOAT_EQ(h->m_CoinIcon->scale(), 1.0f) << "the pulse starts from full size";
    EXPECT_EQ(h->m_CoinIcon->runningActionCount(), 1);
    ticks(6);
    EXPECT_GT(h->m_CoinIcon->scale(), 1.2f);
    // Once the pulse has run out the icon rests at full size, not at the 0.8 it was laid out with.
    ticks(20);
    EXPECT_EQ(h->m_CoinIcon->runningActionCount(), 0);
    EXPECT_FLOAT_EQ(h->m_CoinIcon->scale(), 1.0f);
}

TEST_F(HudScenario, APickedUpSkillUseIsWrittenAndShown) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    weapons()->SetSkillCount(1, PlayerWeaponData::SafeInt(0));
    // The count was changed behind the HUD's back, so the labels need this refresh. The -1 asks
    // for no particular armour level, unlike the 2 that picks a gauge picture elsewhere.
    h->UpdataUI(-1);
    EXPECT_FALSE(h->m_SkillLabels[1]->isVisible()) << "no count shown at 0";
    g->addSuper(1);
    EXPECT_EQ(weapons()->GetSkillCount(1), 1);
    EXPECT_TRUE(h->m_SkillLabels[1]->isVisible());
    EXPECT_EQ(h->m_SkillLabels[1]->string(), "1");
    g->addSuper(1);
    EXPECT_EQ(h->m_SkillLabels[1]->string(), "2");
    EXPECT_EQ(weapons()->GetSkillCount(0), 1) << "the other skills keep theirs";
    // The skills are numbered 0 to 2, so 3 and -1 lie just outside on either side and must change
    // no count.
    g->addSuper(3);
    g->addSuper(-1);
    EXPECT_EQ(weapons()->GetSkillCount(1), 2);
}

TEST_F(HudScenario, ASkillPressUsesOneChargeThenAllSkillsWaitASecond) {
    GameScene* g = playing(3);
    UIGameSceneLayer* h = g->hud;
    // Two charges let a press that is refused be told from one that is accepted: the count stays
    // at 2 during the wait and drops to 1 after it.
    weapons()->SetSkillCount(2, PlayerWeaponData::SafeInt(2));
    h->UpdataUI(-1);
    Player* tank = Player::current();
    ASSERT_NE(tank, nullptr);
    tap(h->m_SkillButtons[0].get());
    EXPECT_EQ(weapons()->GetSkillCount(0), 0);
    int volley = 0;
    // The tank may have shots of its own in the air, so the count takes just the balls with a
    // damage of 10.
    for (auto& b : BulletCon::bullets) volley += b->type == tbulletBall && b->damage == 10;
    EXPECT_EQ(volley, 37) << "the scatter volley fired";
    EXPECT_FALSE(h->m_SkillLabels[0]->isVisible());
    EXPECT_TRUE(h->m_SkillLocked);
    const auto events = callsOf("countEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args[0].s, "numerical_sandan_used_3");

    // Within the second: nothing.
    tap(h->m_SkillButtons[2].get());
    // The wait is shared: skill 0 was pressed, yet skill 2 is held back too and keeps its charges.
    EXPECT_EQ(weapons()->GetSkillCount(2), 2);
    // Just past the one-second wait, so the lock has to open by itself.
    seconds(1.1f);
    EXPECT_FALSE(h->m_SkillLocked);
    tap(h->m_SkillButtons[2].get());
    EXPECT_EQ(weapons()->GetSkillCount(2), 1);
    EXPECT_EQ(h->m_SkillLabels[2]->string(), "1");
    EXPECT_TRUE(tank->superBombLayer) << "the bomb's clouds show";
    EXPECT_EQ(callsOf("countEvent").back().args[0].s, "numerical_hedan_used_3");
}

TEST_F(HudScenario, ASkillDoesNothingWithoutChargesOrOutsidePlay) {
    // Started without running the banner out, because the first press has to fall in the intro.
    GameScene* g = startGame(2);
    UIGameSceneLayer* h = g->hud;
    ticks(1);
    ASSERT_EQ(gameState, gsIntro);
    tap(h->m_SkillButtons[1].get());
    EXPECT_EQ(weapons()->GetSkillCount(1), 1) << "the start banner is no time for skills";
    ticksWhile(gsIntro);
    weapons()->SetSkillCount(1, PlayerWeaponData::SafeInt(0));
    h->UpdataUI(-1);
    tap(h->m_SkillButtons[1].get());
    EXPECT_EQ(weapons()->GetSkillCount(1), 0);
    EXPECT_FALSE(h->m_SkillLocked) << "an empty skill starts no cooldown";
    EXPECT_TRUE(callsOf("countEvent").empty());
}

TEST_F(HudScenario, APickedWeaponShowsItsNoticeWhichGoesByItself) {
    GameScene* g = playing(1);
    UIGameSceneLayer* h = g->hud;
    // The notice fades in from clear to opaque within the first second and has removed itself by
    // 2.6 seconds.
    h->ShowPickWeaponDialog(0);
    UIDialogLayer* notice = h->m_Dialog.get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(shows(notice->m_Picture.get(), "gaming_scene_offered_weapon1.png"));
    const eng::Size v = eng::Director::get().visibleSize();
    EXPECT_EQ(notice->m_Picture->position(), Vec2(v.width - 420, v.height * 0.5f));
    EXPECT_EQ(notice->m_Picture->opacity(), 0);
    seconds(1.0f);
    EXPECT_EQ(notice->m_Picture->opacity(), 255);
    seconds(1.6f);
    EXPECT_EQ(h->m_Dialog.get(), nullptr);
    EXPECT_FALSE(h->m_LaserPicked);
}

TEST_F(HudScenario, APickedLaserShowsTheTopArmourGauge) {
    GameScene* g = playing(1);
    UIGameSceneLayer* h = g->hud;
    // Notice pictures do not follow the weapon numbers: weapon 0 shows picture 1, weapon 3 picture
    // 2 and weapon 4 picture 3.
    h->ShowPickWeaponDialog(3);
    ASSERT_NE(h->m_Dialog.get(), nullptr);
    EXPECT_TRUE(shows(h->m_Dialog->m_Picture.get(), "gaming_scene_offered_weapon2.png"));
    EXPECT_TRUE(h->m_LaserPicked);
    EXPECT_TRUE(shows(h->m_HpFrame.get(), "gaming_scene_index_hp1_lv3.png"));
    // A second notice replaces the first.
    eng::WeakPtr<UIDialogLayer> first(h->m_Dialog.get());
    h->ShowPickWeaponDialog(4);
    // The weak pointer does not keep the first notice alive, so reading null after this tick
    // proves it was destroyed and not merely hidden.
    ticks(1);
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_NE(h->m_Dialog.get(), nullptr);
    EXPECT_TRUE(shows(h->m_Dialog->m_Picture.get(), "gaming_scene_offered_weapon3.png"));
    // Weapons without a notice picture only get recorded.
    h->ShowPickWeaponDialog(2);
    EXPECT_EQ(h->m_PickedWeapon, 2);
}

TEST_F(HudScenario, TheHudReportsTheLevelStartToTheHost) {
    startGame(5);
    ticks(1);
    const auto starts = callsOf("startLevel");
    ASSERT_EQ(starts.size(), 1u);
    // The host counts levels from 0: stage 5 is reported as 4.
    EXPECT_EQ(starts[0].args[0].i, 4);
}

}  // namespace
