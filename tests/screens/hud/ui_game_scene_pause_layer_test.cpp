/*
 * Opens the pause layer over a running game by button, by back key and by direct call, and checks
 * what stops, what stays reachable and how the game goes on. While the layer is up the director
 * and the music are paused, and touches and the back key go to the layer instead of the HUD below.
 * Continuing removes the layer and resumes both; going home drops the whole game scene for the
 * home screen. Removed layers and scenes are looked for after one more tick, since that is when
 * they are gone.
 */
#include "screens/hud/ui_game_scene_pause_layer.h"

#include <gtest/gtest.h>

#include "game/bullets/bullet_con.h"
#include "game/core/game_state.h"
#include "screens/home/ui_home_scene.h"
#include "tests/screens/hud/hud_test_support.h"

namespace {

using eng::Vec2;
using HudPauseScenario = ih_test::HudWorld;

TEST_F(HudPauseScenario, ThePauseButtonPausesEverythingUnderOneModalLayer) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    ASSERT_TRUE(sounds().musicPlaying);
    seconds(1);  // the tank has shots in the air
    tap(h->m_PauseButton.get());
    UIGameScenePauseLayer* layer = h->m_PauseLayer.get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->parent(), h);
    EXPECT_TRUE(h->m_PauseOpen);
    EXPECT_TRUE(eng::Director::get().isPaused());
    EXPECT_TRUE(sounds().musicPaused);
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), 1);

    // A second tap (or press) opens nothing more.
    h->OnPauseButtonClick(h->m_PauseButton.get(), TouchReleaseUp);
    // The handler was called directly because the open layer keeps taps from the button. A count
    // of 1 therefore shows that the handler itself refuses a second layer.
    int layers = 0;
    for (eng::Node* n : h->children()) layers += dynamic_cast<UIGameScenePauseLayer*>(n) != nullptr;
    EXPECT_EQ(layers, 1);

    // Nothing moves or fires while it is open.
    ASSERT_FALSE(BulletCon::bullets.empty());
    // Held weakly, since the shot may hit something and be destroyed once the game runs on.
    eng::WeakPtr<BulletBase> shot(BulletCon::bullets.back().get());
    const Vec2 shotAt = shot->position();
    const size_t shots = BulletCon::bullets.size();
    ticks(60);
    ASSERT_NE(shot.get(), nullptr);
    EXPECT_EQ(shot->position(), shotAt);
    EXPECT_EQ(BulletCon::bullets.size(), shots);
    EXPECT_EQ(gameState, gsPlaying);
    h->OnClosePauseLayer(nullptr, TouchReleaseUp);
    ticks(1);
    // A shot that is gone counts as having moved on: the zero vector stands in for its position
    // and differs from where it hung.
    EXPECT_NE(shot.get() ? shot->position() : Vec2(), shotAt) << "and it runs on once closed";
}

TEST_F(HudPauseScenario, TheLayoutOfThePauseLayer) {
    GameScene* g = playing(2);
    g->hud->OnPauseButtonClick(g->hud->m_PauseButton.get(), TouchReleaseUp);
    UIGameScenePauseLayer* layer = g->hud->m_PauseLayer.get();
    ASSERT_NE(layer, nullptr);
    const eng::Size v = eng::Director::get().visibleSize();
    ASSERT_TRUE(layer->m_ContinueButton);
    EXPECT_EQ(layer->getChildByTag(UIGameScenePauseLayer::kContinueTag), layer->m_ContinueButton.get());
    EXPECT_EQ(layer->m_ContinueButton->localZ(), 2);
    // The multiplication has to come first, because 3 / 10 alone is integer division and gives 0.
    // A height of 640 puts the button at 192.
    EXPECT_EQ(layer->m_ContinueButton->position(), Vec2(v.width * 0.5f, v.height * 3 / 10));
    EXPECT_EQ(layer->m_HomeButton->position(), Vec2(v.width * 0.5f, v.height * 5 / 10));
    // The mask and the title are recognised among the children by the frame they show, so the
    // flags make sure both were really met; without them a missing sprite would skip its checks
    // unnoticed.
    bool mask = false, title = false;
    for (eng::Node* n : layer->children()) {
        auto* s = dynamic_cast<eng::Sprite*>(n);
        if (!s) continue;
        if (s->showsFrame(eng::SpriteFrameCache::shared().find("mask_black.png"))) {
            mask = true;
            EXPECT_EQ(s->opacity(), 200);
            // The mask is a picture stretched over the screen, so its drawn size is its content
            // size times its scale.
            EXPECT_FLOAT_EQ(s->contentSize().width * s->scaleX(), v.width);
            EXPECT_FLOAT_EQ(s->contentSize().height * s->scaleY(), v.height);
            EXPECT_EQ(s->position(), Vec2(v.width * 0.5f, v.height * 0.5f));
        }
        if (s->showsFrame(eng::SpriteFrameCache::shared().find("game_paused_title.png"))) {
            title = true;
            EXPECT_EQ(s->position(), Vec2(v.width * 0.5f, v.height * 5 / 7));
        }
    }
    EXPECT_TRUE(mask);
    EXPECT_TRUE(title);
}

TEST_F(HudPauseScenario, ContinueClosesTheLayerAndTheGameRunsOn) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    tap(h->m_PauseButton.get());
    ASSERT_NE(h->m_PauseLayer.get(), nullptr);
    tap(h->m_PauseLayer->m_ContinueButton.get());
    ticks(1);
    EXPECT_EQ(h->m_PauseLayer.get(), nullptr);
    EXPECT_FALSE(h->m_PauseOpen);
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_FALSE(sounds().musicPaused);
    // One click for the pause button and one for the continue button.
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), 2);
    // And it can be paused again.
    tap(h->m_PauseButton.get());
    EXPECT_NE(h->m_PauseLayer.get(), nullptr);
}

TEST_F(HudPauseScenario, TheBackKeyPausesAndWhilePausedContinuesTheGame) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    backKey();
    ASSERT_NE(h->m_PauseLayer.get(), nullptr);
    EXPECT_TRUE(eng::Director::get().isPaused());
    // Only the pause layer hears this one: the HUD would open a new pause if it heard it too.
    backKey();
    ticks(1);
    EXPECT_EQ(h->m_PauseLayer.get(), nullptr);
    EXPECT_FALSE(h->m_PauseOpen);
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_FALSE(sounds().musicPaused);
    backKey();
    EXPECT_NE(h->m_PauseLayer.get(), nullptr);
    // Three back keys went by, and each was used to open or close the pause.
    EXPECT_TRUE(callsOf("openQuitAlert").empty()) << "the game never asks to quit";
}

TEST_F(HudPauseScenario, TouchesOnTheMaskDoNotReachTheGame) {
    GameScene* g = playing(2);
    UIGameSceneLayer* h = g->hud;
    tap(h->m_PauseButton.get());
    tap(h->m_SkillButtons[0].get());
    tap(h->m_UpgradeButton.get());
    tapAt({100, 400});
    // The skill still has the one charge it started with, so the tap on its button was not passed
    // down.
    EXPECT_EQ(weapons()->GetSkillCount(0), 1);
    EXPECT_FALSE(h->m_UpgradeOpen);
    EXPECT_EQ(h->m_UpgradeLayer.get(), nullptr);
    EXPECT_NE(h->m_PauseLayer.get(), nullptr);
    // The single click is that of the pause button; the covered buttons did not even sound.
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), 1);
}

TEST_F(HudPauseScenario, HomeLeavesTheGameWithTheMusicStopped) {
    GameScene* g = playing(4);
    // A weak pointer, so that the test can see the old scene destroyed and does not itself keep it
    // alive.
    eng::WeakPtr<GameScene> old(g);
    UIGameSceneLayer* h = g->hud;
    h->AddMoney(50);
    tap(h->m_PauseButton.get());
    EXPECT_EQ(int(stored()->m_Money), 50) << "written when the pause opened";
    // Noted before leaving, so that exactly one new start can be put down to the home screen.
    const int starts = sounds().musicStarts;
    tap(h->m_PauseLayer->m_HomeButton.get());
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_FALSE(sounds().musicPlaying) << "the paused track is dropped";
    // The music stops with the press, but the scenes change over on the next tick.
    ticks(1);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(GameScene::current(), nullptr);
    eng::Scene* running = eng::Director::get().runningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->children().empty());
    EXPECT_NE(dynamic_cast<UIHomeScene*>(running->children().front()), nullptr) << "the home screen shows";
    EXPECT_EQ(sounds().musicStarts, starts + 1) << "with its own tune";
    EXPECT_EQ(sounds().currentMusic, "music/start.mp3");
    EXPECT_FALSE(sounds().musicPaused);
    // The stage left behind stays selected, counted from 0: stage 4 is kept as 3.
    EXPECT_EQ(flags()->m_CurrentStage, 3);
}

TEST_F(HudPauseScenario, ABackKeyWhileTheWeaponNoticeShowsClosesIt) {
    GameScene* g = playing(1);
    UIGameSceneLayer* h = g->hud;
    h->ShowPickWeaponDialog(4);
    ASSERT_NE(h->m_Dialog.get(), nullptr);
    backKey();
    ticks(1);
    EXPECT_EQ(h->m_Dialog.get(), nullptr);
    // The notice used up the key. Had the HUD heard it as well, the pause layer would be open now.
    EXPECT_EQ(h->m_PauseLayer.get(), nullptr);
    EXPECT_FALSE(eng::Director::get().isPaused());
}

}  // namespace
