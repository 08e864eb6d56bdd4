#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ironhail_app.h"
#include "app/key_play.h"
#include "engine/app/headless.h"
#include "engine/input/key_state.h"
#include "game/core/game_state.h"
#include "game/player/player.h"
#include "screens/home/ui_home_option_layer.h"
#include "screens/home/ui_home_scene.h"
#include "screens/map/ui_map_info_layer.h"
#include "screens/map/ui_map_scene.h"
#include "tests/engine/input/virtual_pad.h"
#include "tests/screens/home/front_test_support.h"
#include "ui/kit/qal_focus.h"
#include "ui/kit/qal_focus_point.h"

namespace {

using eng::GameKey;
using eng::KeySource;
using eng::Vec2;

class DesktopPlayScenario : public ih_test::FrontWorld {
  protected:
    static eng::KeyState& keys() { return eng::Director::get().input().keys(); }
    // One tick as the window loop runs it: the keys first.
    void keyTicks(IronhailApp& app, int n) {
        for (int i = 0; i < n; ++i) {
            app.beforeTick();
            ticks(1);
        }
    }
    static float tankX() {
        Player* tank = Player::current();
        return tank && tank->body() ? worldPosOf(tank->body()).x : -1;
    }
};

// The HUD's corner buttons are drawn inside every window shape, and a click where one is drawn
// reaches it through the same transform.
TEST_F(DesktopPlayScenario, AClickWhereTheDrawnPauseButtonIsPressesItInEveryWindowShape) {
    const std::pair<int, int> shapes[] = {{1365, 768}, {1024, 768}, {800, 600},  {2520, 1080},
                                          {1280, 400}, {600, 1000}, {768, 1365}, {1920, 1080}};
    for (auto [w, h] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        eng::HeadlessDriver driver(w, h);
        ASSERT_TRUE(driver.ok());
        GameScene* g = playing(2);
        ASSERT_NE(g, nullptr);
        UIGameSceneLayer* hudLayer = g->hud;
        eng::Director& d = eng::Director::get();
        const eng::Director::PixelRect view = d.viewport();
        EXPECT_TRUE(view.x >= 0 && view.y >= 0 && view.x + view.w <= w && view.y + view.h <= h);
        EXPECT_TRUE(view.w == w || view.h == h) << "the design area fills one side";
        driver.render();
        // Bars outside the design area stay black; the button is drawn where the transform puts it.
        if (view.x > 0) {
            eng::Color4B bar = driver.pixel(view.x / 2, h / 2);
            EXPECT_EQ(bar.r + bar.g + bar.b, 0);
        }
        if (view.y > 0) {
            eng::Color4B bar = driver.pixel(w / 2, view.y / 2);
            EXPECT_EQ(bar.r + bar.g + bar.b, 0);
        }
        Vec2 button = worldPosOf(hudLayer->m_PauseButton.get());
        Vec2 px = d.pointToPixel(button);
        ASSERT_TRUE(px.x >= view.x && px.x < view.x + view.w && px.y >= view.y && px.y < view.y + view.h);
        eng::Color4B c = driver.pixel(int(px.x), int(px.y));
        EXPECT_GT(int(c.r) + c.g + c.b, 0) << "something is drawn at the button";
        // A click at that pixel, mapped back to points, opens the pause layer.
        tapAt(d.pixelToPoint(px));
        EXPECT_TRUE(hudLayer->m_PauseOpen);
        GameScene::clear();
        d.reset();
    }
}

TEST_F(DesktopPlayScenario, LeavingTheWindowInAGamePausesItSavesItsCoinsAndWaitsForThePlayer) {
    IronhailApp app(LaunchChoice{2, false});
    ASSERT_TRUE(app.didFinishLaunching());
    ticksWhile(gsStart);
    ticksWhile(gsIntro);
    UIGameSceneLayer* h = hud();
    ASSERT_NE(h, nullptr);
    profile()->m_Money = 100;
    profile()->SaveMoney();
    profile()->AddMoneyWithoutSace(PlayerInfoData::SafeInt(250));
    ASSERT_EQ(int(stored()->m_Money), 100);
    ASSERT_TRUE(sounds().musicPlaying);

    const int clicks = sounds().effectPlayCount("wav/click.mp3");
    app.didEnterBackground();
    EXPECT_TRUE(h->m_PauseOpen);
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), clicks) << "nobody pressed the pause button";
    EXPECT_TRUE(eng::Director::get().isPaused());
    EXPECT_TRUE(sounds().musicPaused);
    eng::UserDefaults::reopenShared();
    EXPECT_EQ(int(stored()->m_Money), 350) << "the coins are on disk as a pause puts them";

    // Coming back does not resume the game by itself, nor its music.
    app.willEnterForeground();
    EXPECT_TRUE(eng::Director::get().isAnimating());
    keyTicks(app, 30);
    EXPECT_TRUE(h->m_PauseOpen);
    EXPECT_TRUE(eng::Director::get().isPaused());
    EXPECT_TRUE(sounds().musicPaused);
    // A second focus loss over the open pause layer opens no second one.
    app.didEnterBackground();
    app.willEnterForeground();
    int layers = 0;
    for (eng::Node* n : h->children()) layers += dynamic_cast<UIGameScenePauseLayer*>(n) != nullptr;
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), clicks);
    // The player continues (P as well as the continue button), and that press clicks.
    keys().press(GameKey::Pause, KeySource::Keyboard);
    keyTicks(app, 1);
    EXPECT_FALSE(h->m_PauseOpen);
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), clicks + 1);
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_FALSE(sounds().musicPaused);
}

TEST_F(DesktopPlayScenario, TheKeysSteerTheTankFireTheSkillsAndPause) {
    IronhailApp app(LaunchChoice{2, false});
    ASSERT_TRUE(app.didFinishLaunching());
    ticksWhile(gsStart);
    ticksWhile(gsIntro);
    UIGameSceneLayer* h = hud();
    ASSERT_NE(h, nullptr);
    keyTicks(app, 30);
    const float start = tankX();
    ASSERT_GT(start, 0);

    keys().press(GameKey::Left, KeySource::Keyboard);
    keyTicks(app, 30);
    const float left = tankX();
    EXPECT_LT(left, start - 100) << "half a second of Left drives the tank well to the left";
    keys().release(GameKey::Left, KeySource::Keyboard);
    keyTicks(app, 10);
    const float stopped = tankX();
    keyTicks(app, 20);
    EXPECT_NEAR(tankX(), stopped, 30) << "and it stops once the key is let go";

    keys().press(GameKey::Right, KeySource::Keyboard);
    keyTicks(app, 60);
    EXPECT_GT(tankX(), stopped + 200);
    keys().release(GameKey::Right, KeySource::Keyboard);

    // A skill key uses a charge as its button does.
    PlayerWeaponData* w = weapons();
    w->SetSkillCount(1, PlayerWeaponData::SafeInt(2));
    h->UpdataUI(-1);
    ASSERT_TRUE(h->m_SkillButtons[1]);
    keys().press(GameKey::Skill2, KeySource::Keyboard);
    keyTicks(app, 1);
    EXPECT_EQ(w->GetSkillCount(1), 1);

    keys().press(GameKey::Pause, KeySource::Keyboard);
    keyTicks(app, 1);
    EXPECT_TRUE(h->m_PauseOpen);
    // Steering keys do nothing behind the pause layer.
    const float paused = tankX();
    keys().press(GameKey::Left, KeySource::Keyboard);
    keyTicks(app, 30);
    EXPECT_FLOAT_EQ(tankX(), paused);
}

TEST_F(DesktopPlayScenario, AGamepadStickSteersTheTankAndStartPausesTheGame) {
    IronhailApp app(LaunchChoice{2, false});
    ASSERT_TRUE(app.didFinishLaunching());
    ticksWhile(gsStart);
    ticksWhile(gsIntro);
    UIGameSceneLayer* h = hud();
    ASSERT_NE(h, nullptr);
    eng::DeviceInput devices;
    ih_test::VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    eng::InputDispatcher& input = eng::Director::get().input();
    pad.pump(devices, input);
    keyTicks(app, 30);
    const float start = tankX();

    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.pump(devices, input);
    keyTicks(app, 30);
    EXPECT_GT(tankX(), start + 100) << "the stick to the right drives the tank right";
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.pump(devices, input);
    const float turned = tankX();
    keyTicks(app, 30);
    EXPECT_LT(tankX(), turned - 100) << "and the d-pad to the left back";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);

    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    pad.pump(devices, input);
    keyTicks(app, 1);
    EXPECT_TRUE(h->m_PauseOpen);
    EXPECT_TRUE(eng::Director::get().isPaused());
    // A confirms the pause layer's continue.
    pad.button(SDL_CONTROLLER_BUTTON_START, false);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.pump(devices, input);
    keyTicks(app, 1);
    EXPECT_FALSE(h->m_PauseOpen);
}

// On the stage map the d-pad walks onto the stage regions too, and A opens the info of the region
// that has the focus.
TEST_F(DesktopPlayScenario, TheGamepadDPadReachesAStageRegionOnTheMapAndAOpensItsInfo) {
    IronhailApp app;
    setProgress(3);
    UIMapScene* m = showMap(1);
    ASSERT_NE(m, nullptr);
    eng::DeviceInput devices;
    ih_test::VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    eng::InputDispatcher& input = eng::Director::get().input();
    pad.pump(devices, input);
    auto press = [&](SDL_GameControllerButton b) {
        pad.button(b, true);
        pad.pump(devices, input);
        keyTicks(app, 1);
        pad.button(b, false);
        pad.pump(devices, input);
        keyTicks(app, 1);
    };
    // The first press shows the focus (on a button); a few more walk down onto the map.
    QalFocusPoint* region = nullptr;
    for (int i = 0; i < 4 && !region; ++i) {
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        region = dynamic_cast<QalFocusPoint*>(app.keyPlay().focus().Focused());
    }
    ASSERT_NE(region, nullptr) << "the d-pad reaches a region";
    ASSERT_NE(region->parent(), nullptr);
    const int stage = region->parent()->tag() + 1;
    EXPECT_EQ(m->partOfStage(stage), region->parent());
    EXPECT_TRUE(region->IsFocused());
    press(SDL_CONTROLLER_BUTTON_A);
    keyTicks(app, 60);
    ASSERT_TRUE(m->infoLayer);
    EXPECT_EQ(m->infoLayer->stage, stage);
}

// M flips the profile's own music setting (the one the options switch shows), so it survives a restart.
TEST_F(DesktopPlayScenario, TheMusicKeySettingSurvivesARestart) {
    ASSERT_TRUE(profile()->m_MusicOn);
    EXPECT_FALSE(IronhailApp::toggleMusicSetting());
    EXPECT_TRUE(VoiceCon::shared()->isBackMute);
    // The key is read between ticks; the next one's end commits it.
    ticks(1);
    eng::UserDefaults::reopenShared();
    EXPECT_FALSE(stored()->m_MusicOn);

    // The next start reads it back: no music in a game started directly.
    VoiceCon::shared()->isBackMute = false;
    profile()->Load();
    IronhailApp app(LaunchChoice{2, false});
    ASSERT_TRUE(app.didFinishLaunching());
    ticksWhile(gsStart);
    EXPECT_TRUE(VoiceCon::shared()->isBackMute);
    EXPECT_FALSE(sounds().musicPlaying);

    EXPECT_TRUE(IronhailApp::toggleMusicSetting());
    ticks(1);
    eng::UserDefaults::reopenShared();
    EXPECT_TRUE(stored()->m_MusicOn);
}

// Over the upgrade screen the game is held but its music plays on: focus loss silences it and coming
// back gives it back, with the game still held under the upgrade screen.
TEST_F(DesktopPlayScenario, FocusLossOverTheInGameUpgradeScreenGivesTheMusicBackOnReturn) {
    IronhailApp app(LaunchChoice{2, false});
    ASSERT_TRUE(app.didFinishLaunching());
    ticksWhile(gsStart);
    ticksWhile(gsIntro);
    UIGameSceneLayer* h = hud();
    ASSERT_NE(h, nullptr);
    h->OnUpgradeButtonClick(h->m_UpgradeButton.get(), TouchReleaseUp);
    ASSERT_TRUE(h->m_UpgradeOpen);
    app.didEnterBackground();
    EXPECT_FALSE(h->m_PauseOpen) << "no pause layer over the upgrade screen";
    EXPECT_TRUE(sounds().musicPaused);
    app.willEnterForeground();
    EXPECT_FALSE(sounds().musicPaused);
    EXPECT_TRUE(h->m_UpgradeOpen);
}

// On a menu the arrows walk a visible focus over the buttons a tap could reach, and Confirm presses the
// focused one: here the settings open from the home screen, and their layer's buttons take the focus.
TEST_F(DesktopPlayScenario, TheArrowsMoveAFocusOverTheHomeButtonsAndConfirmPressesIt) {
    IronhailApp app;
    ASSERT_TRUE(app.didFinishLaunching());
    keyTicks(app, 150);
    UIHomeScene* h = find<UIHomeScene>(eng::Director::get().runningScene());
    ASSERT_NE(h, nullptr);
    const KeyPlay& play = app.keyPlay();
    keys().press(GameKey::Down, KeySource::Keyboard);
    keyTicks(app, 1);
    eng::Node* first = play.focus().Focused();
    ASSERT_NE(first, nullptr) << "the first arrow shows the focus";
    EXPECT_GT(first->scale(), 1.0f) << "the focused button is drawn larger";
    // Walk until the settings button has the focus, then press it.
    std::vector<eng::Node*> reachable = QalFocus::Reachable(eng::Director::get().runningScene());
    EXPECT_NE(std::find(reachable.begin(), reachable.end(), h->settingButton.get()), reachable.end());
    bool found = false;
    for (GameKey k : {GameKey::Right, GameKey::Down, GameKey::Left, GameKey::Up}) {
        for (int i = 0; i < 6 && !found; ++i) {
            keys().press(k, KeySource::Keyboard);
            keyTicks(app, 1);
            found = play.focus().Focused() == h->settingButton.get();
        }
    }
    ASSERT_TRUE(found) << "the settings button can be reached with the arrows";
    keys().press(GameKey::Confirm, KeySource::Keyboard);
    keyTicks(app, 2);
    ASSERT_TRUE(h->optionLayer);
    ASSERT_TRUE(h->optionLayer->isRunning());
    // Behind the settings layer the home buttons are out of reach; the focus moves onto the layer.
    reachable = QalFocus::Reachable(eng::Director::get().runningScene());
    EXPECT_EQ(std::find(reachable.begin(), reachable.end(), h->startButton.get()), reachable.end());
    ASSERT_FALSE(reachable.empty());
    keys().press(GameKey::Down, KeySource::Keyboard);
    keyTicks(app, 1);
    ASSERT_NE(play.focus().Focused(), nullptr);
    EXPECT_NE(std::find(reachable.begin(), reachable.end(), play.focus().Focused()), reachable.end());
}

}  // namespace
