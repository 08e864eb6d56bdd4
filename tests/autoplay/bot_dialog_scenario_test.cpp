/*
 * Lets the bot play real games and checks that it finds and taps the right button on each dialog
 * that follows a loss, a finished endless run or a win. Each tick, play() gives the feed its
 * number, lets the bot act and then runs the director. The tests bring about the end of a game by
 * hand, compare findModalButton() with the expected button, and wait out the bot's delay to see
 * where the tap led.
 */
#include <gtest/gtest.h>

#include "autoplay/bot.h"
#include "autoplay/modal_finder.h"
#include "autoplay/touch_feed.h"
#include "engine/scene/director.h"
#include "game/core/game_state.h"
#include "game/player/player.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "screens/map/ui_map_scene.h"
#include "screens/upgrade/ui_weapon_upgrade_scene.h"
#include "tests/autoplay/autoplay_world.h"

namespace {

// The bot gets on with the game through the end-of-game dialogs and the upgrade screen, tapping
// their buttons where they are drawn.
class BotDialogScenario : public ih_test::AutoplayWorld {
  protected:
    // The bot acts before the director ticks, so its touches can count in the same tick. The tick
    // number runs on across calls, so the feed never gets the same one twice.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            feed_.setTick(tick_++);
            bot_.beforeTick();
            eng::Director::get().tick();
        }
    }
    eng::Scene* running() { return eng::Director::get().runningScene(); }

    // Has to stay above bot_, which is built from it: members are initialised in the order of
    // their declaration.
    autoplay::TouchFeed feed_;
    autoplay::Bot bot_{feed_};
    uint64_t tick_ = 0;
};

TEST_F(BotDialogScenario, ALostStageIsTriedAgain) {
    GameScene* g = startGame(3);
    // Play begins after about 242 ticks; the limit of 600 only keeps a stuck game from looping
    // forever.
    for (int i = 0; i < 600 && gameState != gsPlaying; ++i) play(1);
    eng::WeakPtr<GameScene> old(g);
    Player::current()->isAlive = false;
    for (int i = 0; i < 400 && gameState != gsLost; ++i) play(1);
    ASSERT_EQ(gameState, gsLost);
    UIDialogLayer* lose = g->hud->m_ResultDialog.get();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(autoplay::findModalButton(running(), g->hud), lose->m_OkButton.get()) << "try again";
    play(autoplay::Bot::kDialogDelay + 2);
    // The new game has the same level as the lost one, so only the weak pointer shows that the old
    // scene is really gone.
    EXPECT_EQ(old.get(), nullptr);
    ASSERT_NE(GameScene::current(), nullptr);
    EXPECT_EQ(OrvGlobal::shared()->levelId, 3);
}

TEST_F(BotDialogScenario, AFinishedRunGoesThroughTheUpgradeScreenIntoANewRun) {
    GameScene* g = startGame(1, true);
    for (int i = 0; i < 600 && gameState != gsPlaying; ++i) play(1);
    // Ends the run straight at the hud, without destroying the tank; in the endless mode the bot's
    // choice is the retry button, not the OK button of a lost stage.
    g->hud->GameOver(false);
    UIDialogLayer* over = g->hud->m_ResultDialog.get();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(autoplay::findModalButton(running(), g->hud), over->m_RetryButton.get());
    play(autoplay::Bot::kDialogDelay + 2);
    auto* screen = dynamic_cast<UIWeaponUpgradeScene*>(running());
    ASSERT_NE(screen, nullptr);
    // There is no hud on this screen, hence the null. The finder offers nothing until the screen
    // is ready, so the loop below waits for a new game instead of a fixed delay.
    EXPECT_EQ(autoplay::findModalButton(running(), nullptr), nullptr) << "not before it is ready";
    for (int i = 0; i < 300 && !GameScene::current(); ++i) play(1);
    ASSERT_NE(GameScene::current(), nullptr) << "start was tapped";
    EXPECT_TRUE(OrvGlobal::shared()->isUnlimited);
}

TEST_F(BotDialogScenario, AWonStageGoesOnPastTheWinDialog) {
    GameScene* g = startGame(2);
    for (int i = 0; i < 600 && gameState != gsPlaying; ++i) play(1);
    eng::WeakPtr<GameScene> old(g);
    // Skips gsBossDown and gsClearing. The bot then needs three taps, each after its own delay: a
    // card, the close button of the card layer, and OK on the win dialog, which is looked up only
    // after that layer is closed.
    g->gamePass();
    UIGameFlipwardLayer* flip = g->hud->m_RewardLayer.get();
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(autoplay::findModalButton(running(), g->hud), flip->m_Cards[2].get());
    play(autoplay::Bot::kDialogDelay + 2);
    EXPECT_EQ(autoplay::findModalButton(running(), g->hud), flip->m_CloseButton.get());
    play(autoplay::Bot::kDialogDelay + 2);
    UIDialogLayer* win = g->hud->m_ResultDialog.get();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(autoplay::findModalButton(running(), g->hud), win->m_OkButton.get());
    play(autoplay::Bot::kDialogDelay + 2);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_NE(UIMapScene::inScene(running()), nullptr) << "a win goes on to the stage map";
    // A won game leaves the director paused under its dialog, so the way to the map has to resume
    // it.
    EXPECT_FALSE(eng::Director::get().isPaused());
}

}  // namespace
