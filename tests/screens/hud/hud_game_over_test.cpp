/*
 * Plays games to their end and checks what is recorded, what the host is told, which dialog
 * appears and where its buttons lead. Ending a game pauses the director, and each way out has to
 * resume it, or the next screen would stand still. A won stage passes the flip cards before its
 * result dialog; a lost stage and an endless run show theirs directly. Values are often compared
 * twice, in the live profile and in stored(), to tell a change in memory from a saved one. The
 * last tests cover the help over a new player's first game, which pauses in the same way.
 */
#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "screens/upgrade/ui_weapon_upgrade_scene.h"
#include "tests/screens/flow_expectations.h"
#include "tests/screens/hud/hud_test_support.h"

namespace {

using HudGameOverScenario = ih_test::HudWorld;

TEST_F(HudGameOverScenario, ProgressAdvancesOnlyOnAWonStageThatWasTheNextOne) {
    // Stages count from 0 and progress from 1, so a win moves progress only when stage + 1 equals
    // it: stage 5 with progress 6 gives 7, but with 7 or 4 nothing moves. Progress ends at 16, so
    // stage 15 adds nothing.
    const struct {
        int stage;  // 0-based
        int progress;
        bool won;
        int after;
        bool unlocked;
    } cases[] = {
        {5, 6, true, 7, true},      // the next stage: opened
        {5, 7, true, 7, false},     // an old stage again: nothing
        {5, 4, true, 4, false},     // a stage beyond the progress: nothing
        {15, 16, true, 16, false},  // all open already
        {14, 15, true, 16, true},   // the last one opens
        {7, 8, true, 9, false},     // opens on the second map page: no animation on this one
        {0, 1, true, 2, true},      // the first stage
        {0, 3, true, 3, false},    {5, 6, false, 6, false},  // a loss changes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stage " << c.stage << " progress " << c.progress << " won " << c.won);
        profile()->m_Progress = c.progress;
        profile()->SaveProgress();
        // An earlier case may have left the flag set, which would hide a win that fails to set it
        // or spoil a case that expects false.
        flags()->m_NewStageUnlocked = false;
        // playing() takes the level counted from 1, hence the + 1.
        GameScene* g = playing(c.stage + 1);
        g->hud->GameOver(c.won);
        EXPECT_EQ(int(profile()->m_Progress), c.after);
        EXPECT_EQ(int(stored()->m_Progress), c.after);
        EXPECT_EQ(flags()->m_NewStageUnlocked, c.unlocked);
        GameScene::clear();
        // The end of the game paused the director, and the next case's game needs it running.
        eng::Director::get().resume();
    }
}

TEST_F(HudGameOverScenario, AWinPausesReportsAndShowsTheWinResult) {
    profile()->m_Money = 500;
    profile()->SaveMoney();
    GameScene* g = playing(3);
    UIGameSceneLayer* h = g->hud;
    h->AddMoney(240);
    // Goes through the game's own win path, which has to reach the HUD's GameOver() by itself.
    g->gamePass();
    EXPECT_EQ(h->m_GameOverCount, 1);
    EXPECT_TRUE(h->m_LastGameWon);
    EXPECT_TRUE(eng::Director::get().isPaused());
    EXPECT_TRUE(sounds().effectsPaused);
    EXPECT_EQ(sounds().currentMusic, "music/gameWin.mp3");
    // 500 from before plus the 240 picked up in this game.
    EXPECT_EQ(int(stored()->m_Money), 740) << "the game's coins are written at its end";
    EXPECT_EQ(h->m_ResultDialog.get(), nullptr) << "the flip cards come first";
    // The prize depends on the card, so the test takes the amount from the helper and adds it to
    // the 740.
    const int picked = passFlipCards(h);
    EXPECT_EQ(int(stored()->m_Money), 740 + picked);

    UIDialogLayer* dialog = h->m_ResultDialog.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_DialogType, UIDialogLayer::kGameWin);
    ASSERT_TRUE(dialog->m_CoinsLabel);
    // The dialog shows the coins of this game alone, without the 500 from before and without the
    // card's prize.
    EXPECT_EQ(dialog->m_CoinsLabel->string(), "240");
    EXPECT_EQ(int(profile()->m_GameMoney), 0) << "cleared once shown";

    const auto earned = callsOf("commitEvent");
    ASSERT_EQ(earned.size(), 1u);
    // The event names the stage counting from 1, while finishLevel below gets the same stage
    // counting from 0, as 2.
    EXPECT_EQ(earned[0].args[0].s, "scene_3_coins_earned");
    EXPECT_EQ(earned[0].args[1].s, "240");
    const auto score = callsOf("submitScore");
    ASSERT_EQ(score.size(), 1u);
    // The score is the player's whole money with the card's prize, so it can be submitted only
    // after a card was picked.
    EXPECT_EQ(score[0].args[0].i, 740 + picked);
    const auto over = callsOf("finishLevel");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].args[0].i, 2);
    EXPECT_TRUE(callsOf("failLevel").empty());

    // Reported twice: one result.
    h->GameOver(true);
    // The count stays at 1 and no second score goes out, so a repeated report is dropped before it
    // has an effect.
    EXPECT_EQ(h->m_GameOverCount, 1);
    EXPECT_EQ(callsOf("submitScore").size(), 1u);
}

TEST_F(HudGameOverScenario, ALossAfterTheTanksDeathShowsTheLoseResult) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    h->AddMoney(60);
    // Only the tank is marked dead here. The ticks must then carry the state from gsPlaying
    // through gsTankDown to gsLost and call GameOver() on the way.
    Player::current()->isAlive = false;
    ticksWhile(gsPlaying);
    ticksWhile(gsTankDown);
    EXPECT_EQ(gameState, gsLost);
    EXPECT_EQ(h->m_GameOverCount, 1);
    EXPECT_FALSE(h->m_LastGameWon);
    EXPECT_EQ(sounds().currentMusic, "music/gameLoss.mp3");
    EXPECT_EQ(int(stored()->m_Money), 60);
    UIDialogLayer* dialog = h->m_ResultDialog.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_DialogType, UIDialogLayer::kGameLose);
    EXPECT_EQ(dialog->m_CoinsLabel->string(), "60");
    const auto fail = callsOf("failLevel");
    ASSERT_EQ(fail.size(), 1u);
    // Counted from 0: the game was started as level 2.
    EXPECT_EQ(fail[0].args[0].i, 1);
    EXPECT_EQ(int(profile()->m_Progress), 1);
}

TEST_F(HudGameOverScenario, TheResultTakesEveryTouchAndTheBackKey) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    h->GameOver(false);
    tap(h->m_PauseButton.get());
    backKey();
    EXPECT_EQ(h->m_PauseLayer.get(), nullptr);
    // With no click sound played, the tap did not reach the pause button at all.
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), 0);
}

TEST_F(HudGameOverScenario, TryingAgainStartsTheSameStageInAFreshGameOnce) {
    GameScene* g = playing(6);
    // The weak pointer does not keep the old game alive and turns null once it is destroyed.
    eng::WeakPtr<GameScene> old(g);
    g->hud->GameOver(false);
    UIDialogLayer* dialog = g->hud->m_ResultDialog.get();
    ASSERT_NE(dialog, nullptr);
    QalButton* ok = dialog->m_OkButton.get();
    ASSERT_NE(ok, nullptr);
    tap(ok);
    // Read before any tick: the tap has already put the new game in place, while the running scene
    // is compared only after the tick below.
    GameScene* next = GameScene::current();
    // A second tap on the same button changes nothing more.
    dialog->OnOKBtnClick(ok, TouchReleaseUp);
    EXPECT_EQ(GameScene::current(), next);
    ticks(1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(old.get(), nullptr) << "the old game is gone";
    // Together with the old game being gone, this proves that next is a new game and the one on
    // show.
    EXPECT_EQ(eng::Director::get().runningScene(), next->parent());
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_FALSE(sounds().effectsPaused);
    EXPECT_EQ(flags()->m_CurrentStage, 5);
    EXPECT_EQ(OrvGlobal::shared()->levelId, 6);
    EXPECT_EQ(gameState, gsStart) << "a game from its start";
}

TEST_F(HudGameOverScenario, AWinGoesToTheStageMapShowingTheStageItOpened) {
    // The column shown is the stage the map stands on. It is stage + 1 when the win opened a stage
    // on the same page, as 0 with progress 1 gives 1, and otherwise the stage just played.
    const struct {
        int stage, progress, shown;
    } cases[] = {
        {0, 1, 1},     // the first win opens stage 2, which the map shows
        {3, 4, 4},     // likewise further on
        {2, 9, 2},     // an old stage: nothing new, the map shows where the player was
        {15, 16, 15},  // all open already
        {7, 8, 7},     // the new stage lies on the second page: not animated from here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        profile()->m_Progress = c.progress;
        GameScene* g = playing(c.stage + 1);
        eng::WeakPtr<GameScene> old(g);
        g->hud->GameOver(true);
        passFlipCards(g->hud);
        ASSERT_NE(g->hud->m_ResultDialog.get(), nullptr);
        tap(g->hud->m_ResultDialog->m_OkButton.get());
        ticks(1);
        EXPECT_EQ(flags()->m_CurrentStage, c.shown);
        // The first two cases open a stage, so the flag was raised by the win and must be used up
        // by the time the map is up.
        EXPECT_FALSE(flags()->m_NewStageUnlocked);
        EXPECT_EQ(old.get(), nullptr);
        EXPECT_TRUE(ih_test::onStageMap(c.shown));
        EXPECT_FALSE(eng::Director::get().isPaused()) << "the map does not start frozen";
    }
}

TEST_F(HudGameOverScenario, TheLoseDialogOffersTheUpgradeScreenAndTheHomeScreen) {
    GameScene* g = playing(4);
    g->hud->GameOver(false);
    UIDialogLayer* dialog = g->hud->m_ResultDialog.get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->m_UpgradeButton);
    ASSERT_TRUE(dialog->m_HomeButton);
    tap(dialog->m_UpgradeButton.get());
    ticks(1);
    EXPECT_NE(dynamic_cast<UIWeaponUpgradeScene*>(eng::Director::get().runningScene()), nullptr);
    EXPECT_EQ(GameScene::current(), nullptr);
    // The stage stays at 3, that is level 4, so that a start from the upgrade screen leads back to
    // it.
    EXPECT_EQ(flags()->m_CurrentStage, 3) << "the screen starts the same stage again";
    EXPECT_FALSE(eng::Director::get().isPaused());

    // The first button took the dialog and its game away, so the other button needs a new game.
    g = playing(4);
    g->hud->GameOver(false);
    tap(g->hud->m_ResultDialog->m_HomeButton.get());
    ticks(1);
    EXPECT_TRUE(ih_test::onHomeScreen());
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_FALSE(sounds().effectsPaused);
}

using HudUnlimitedScenario = ih_test::HudWorld;

TEST_F(HudUnlimitedScenario, TheRunsCoinsAndTheBestFollowThePickups) {
    profile()->m_TopMoney = 100;
    profile()->SaveTopMoney();
    // The second argument makes it an endless run.
    GameScene* g = playing(1, true);
    UIGameSceneLayer* h = g->hud;
    EXPECT_EQ(flags()->m_UnlimitedMoney, 0);
    h->AddMoney(60);
    EXPECT_EQ(flags()->m_UnlimitedMoney, 60);
    EXPECT_EQ(h->m_RunMoneyLabel->string(), "60");
    EXPECT_EQ(h->m_BestLabel->string(), "100") << "not beaten yet";
    h->AddMoney(70);
    EXPECT_EQ(h->m_RunMoneyLabel->string(), "130");
    // 60 + 70 = 130 passes the old best of 100, so from here on the label follows the run's coins.
    EXPECT_EQ(h->m_BestLabel->string(), "130");
    EXPECT_EQ(int(stored()->m_TopMoney), 100) << "written at the pause or the end";
    // Calls the handler directly, as a release on the button would, and so reaches the save at the
    // pause.
    h->OnPauseButtonClick(h->m_PauseButton.get(), TouchReleaseUp);
    EXPECT_EQ(int(profile()->m_TopMoney), 130);
    EXPECT_EQ(int(stored()->m_TopMoney), 130);
}

TEST_F(HudUnlimitedScenario, TheEndOfARunWritesANewBestAndOffersANewRun) {
    profile()->m_TopMoney = 100;
    profile()->SaveTopMoney();
    GameScene* g = playing(1, true);
    UIGameSceneLayer* h = g->hud;
    h->AddMoney(150);
    // An endless run has no win, so its end is reported as false and still gets a dialog of its
    // own.
    h->GameOver(false);
    EXPECT_EQ(int(stored()->m_TopMoney), 150);
    UIDialogLayer* dialog = h->m_ResultDialog.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_DialogType, UIDialogLayer::kUnlimitedOver);
    EXPECT_EQ(dialog->m_CoinsLabel->string(), "150");
    EXPECT_EQ(dialog->m_BestLabel->string(), "150");
    // Endless mode runs as stage 99, which is 100 when counted from 1.
    EXPECT_EQ(callsOf("commitEvent").at(0).args[0].s, "scene_100_coins_earned");
    // A new run starts from the upgrade screen.
    ASSERT_TRUE(dialog->m_RetryButton);
    tap(dialog->m_RetryButton.get());
    ticks(1);
    auto* screen = dynamic_cast<UIWeaponUpgradeScene*>(eng::Director::get().runningScene());
    ASSERT_NE(screen, nullptr);
    // The start button is pressed only after the opening has run its time, with a tenth of a
    // second to spare.
    seconds(UIWeaponUpgradeLayer::kOpeningTime + 0.1f);
    tap(screen->layer->m_StartButton.get());
    ticks(1);
    ASSERT_NE(GameScene::current(), nullptr);
    EXPECT_EQ(flags()->m_CurrentStage, 99);
    EXPECT_TRUE(OrvGlobal::shared()->isUnlimited);
    EXPECT_EQ(flags()->m_UnlimitedMoney, 0) << "a new run counts from 0";
}

TEST_F(HudUnlimitedScenario, QuittingAFinishedRunGoesHome) {
    GameScene* g = playing(1, true);
    eng::WeakPtr<GameScene> old(g);
    g->hud->GameOver(false);
    // In this dialog the OK button leads home, while in the lose dialog of a normal stage it
    // starts the stage again.
    tap(g->hud->m_ResultDialog->m_OkButton.get());
    ticks(1);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_TRUE(ih_test::onHomeScreen());
    EXPECT_FALSE(eng::Director::get().isPaused());
}

TEST_F(HudUnlimitedScenario, ARunBelowTheBestLeavesTheBestAlone) {
    profile()->m_TopMoney = 500;
    profile()->SaveTopMoney();
    GameScene* g = playing(1, true);
    g->hud->AddMoney(90);
    g->hud->GameOver(false);
    EXPECT_EQ(int(profile()->m_TopMoney), 500);
    EXPECT_EQ(int(stored()->m_TopMoney), 500);
    // The 90 coins stay below 500, so the label keeps the old best and does not follow the run.
    EXPECT_EQ(g->hud->m_BestLabel->string(), "500");
}

using HudHelpScenario = ih_test::HudWorld;

TEST_F(HudHelpScenario, ANewPlayersFirstGameShowsTheHelpOnce) {
    profile()->m_NewPlayer = 1;
    profile()->SaveNewPlayer();
    // startGame() and not playing(), because the help holds the game at gsStart until it is
    // closed.
    GameScene* g = startGame(1);
    UIGameSceneLayer* h = g->hud;
    ASSERT_TRUE(h->m_HelpButton);
    ASSERT_TRUE(h->m_HelpMask);
    EXPECT_EQ(h->m_HelpButton->localZ(), UIGameSceneLayer::kHelpDepth);
    EXPECT_FALSE(h->m_HelpButton->autoScale);
    EXPECT_EQ(h->m_HelpMask->opacity(), 200);
    // Saved when the help comes up, not when it closes, so leaving the game in between does not
    // bring the help back.
    EXPECT_EQ(int(stored()->m_NewPlayer), 0) << "written at once";
    EXPECT_TRUE(eng::Director::get().isPaused());
    EXPECT_TRUE(sounds().musicPaused);
    // The director is paused, so thirty ticks must not move the game on.
    ticks(30);
    EXPECT_EQ(gameState, gsStart) << "the game waits for the help to go";

    // The picture covers the screen: a tap where the pause button lies closes the help, nothing else.
    tap(h->m_PauseButton.get());
    EXPECT_EQ(h->m_PauseLayer.get(), nullptr);
    EXPECT_FALSE(h->m_HelpButton);
    EXPECT_FALSE(h->m_HelpMask);
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_FALSE(sounds().musicPaused);
    ticks(2);
    // Two ticks after closing the state has moved on, so the game really runs again and was not
    // merely unpaused by flag.
    EXPECT_EQ(gameState, gsIntro);

    // The saved 0 is what keeps the help away from the second game.
    GameScene* next = startGame(1);
    EXPECT_FALSE(next->hud->m_HelpButton);
    EXPECT_FALSE(eng::Director::get().isPaused());
}

TEST_F(HudHelpScenario, TheBackKeyClosesTheHelpRatherThanPausingOverIt) {
    profile()->m_NewPlayer = 1;
    GameScene* g = startGame(1);
    ASSERT_TRUE(g->hud->m_HelpButton);
    // One press must be used up by the help; if it went on to the HUD, a pause layer would open as
    // well.
    backKey();
    EXPECT_FALSE(g->hud->m_HelpButton);
    EXPECT_EQ(g->hud->m_PauseLayer.get(), nullptr);
    EXPECT_FALSE(eng::Director::get().isPaused());
}

}  // namespace
