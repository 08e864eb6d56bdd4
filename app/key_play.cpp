/*
 * Turns the keyboard state into what a finger would do, once per tick. beforeTick() offers each
 * press to gameKey() first and hands what is left to menuKey() when the field is not being played.
 * Held arrows take another way: steer() and stopSteering() feed a made-up touch to the input
 * dispatcher, so the tank follows it like a drag. The steering touch must be ended once begun, and
 * steering_ records whether one is down.
 */
#include "app/key_play.h"

#include <algorithm>
#include <vector>

#include "app/game_scene.h"
#include "engine/input/input_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/core/game_state.h"
#include "game/player/player.h"
#include "screens/hud/ui_game_scene_layer.h"

namespace {

UIGameSceneLayer* runningHud() {
    GameScene* game = GameScene::current();
    if (!game || !game->isRunning()) return nullptr;
    return game->hud;
}

// Something over the field takes the touches and keys: the game is not being played.
bool modalOpen(const UIGameSceneLayer& hud) {
    return hud.m_PauseOpen || hud.m_UpgradeOpen || hud.m_HelpButton || hud.m_Dialog || hud.m_ResultDialog ||
           hud.m_RewardLayer;
}

}  // namespace

void KeyPlay::beforeTick() {
    eng::Director& d = eng::Director::get();
    eng::KeyState& keys = d.input().keys();
    std::vector<eng::GameKey> presses = keys.takePresses();
    UIGameSceneLayer* hud = runningHud();
    bool playing = hud && !modalOpen(*hud) && gameState == gsPlaying && !d.isPaused();
    for (eng::GameKey k : presses) {
        if (hud && gameKey(*hud, int(k), playing)) {
            // An earlier press can open a layer within the same tick. With Pause and then Skill1
            // queued, Pause opens its layer, playing turns false, and Skill1 no longer fires. It
            // does not turn true again before the next tick.
            playing = playing && !modalOpen(*hud);
            continue;
        }
        if (!playing) menuKey(int(k));
    }
    // Play drops the menu focus, so a pause layer opened later starts with none and Confirm there
    // continues the game.
    if (playing) focus_.Clear();
    // Right counts 1 and Left -1, so holding both gives 0 and ends the steering.
    int direction = int(keys.held(eng::GameKey::Right)) - int(keys.held(eng::GameKey::Left));
    if (playing && direction != 0)
        steer(direction);
    else
        stopSteering();
}

bool KeyPlay::gameKey(UIGameSceneLayer& hud, int key, bool playing) {
    using eng::GameKey;
    GameKey k = GameKey(key);
    // Pause counts as used even when another dialog is open and nothing happens, so it does not
    // reach the menu.
    if (k == GameKey::Pause) {
        if (hud.m_PauseOpen)
            hud.OnClosePauseLayer(nullptr, TouchReleaseUp);
        else if (playing)
            hud.OnPauseButtonClick(hud.m_PauseButton.get(), TouchReleaseUp);
        return true;
    }
    // Confirm over the pause layer presses the focused button, or continues when nothing has the focus.
    if (k == GameKey::Confirm && hud.m_PauseOpen && !focus_.Focused()) {
        hud.OnClosePauseLayer(nullptr, TouchReleaseUp);
        return true;
    }
    if (!playing) return false;
    int skill = k == GameKey::Skill1 || k == GameKey::Confirm ? 0
                : k == GameKey::Skill2                        ? 1
                : k == GameKey::Skill3                        ? 2
                                                              : -1;
    if (skill < 0) return false;
    // The press counts as used even if that skill has no button.
    if (QalButton* b = hud.m_SkillButtons[skill].get()) hud.OnSkillBtnClick(b, TouchReleaseUp);
    return true;
}

void KeyPlay::menuKey(int key) {
    using eng::GameKey;
    eng::Node* scene = eng::Director::get().runningScene();
    switch (GameKey(key)) {
        case GameKey::Left:
            focus_.Move(scene, -1, 0);
            break;
        case GameKey::Right:
            focus_.Move(scene, 1, 0);
            break;
        case GameKey::Up:
            focus_.Move(scene, 0, -1);
            break;
        case GameKey::Down:
            focus_.Move(scene, 0, 1);
            break;
        case GameKey::Confirm:
            // The first Confirm on a screen shows the focus, as an arrow does.
            if (!focus_.Press(scene)) focus_.Move(scene, 0, 0);
            break;
        default:
            break;
    }
}

void KeyPlay::steer(int direction) {
    Player* tank = Player::current();
    if (!tank || !tank->body()) {
        stopSteering();
        return;
    }
    eng::Director& d = eng::Director::get();
    // Read afresh each tick, so the touch stays ahead of the moving tank. At x 300 heading right
    // it is held at 540; on a view 480 wide it is clamped to 479.
    eng::Vec2 at = tank->convertToWorldSpace(tank->body()->position());
    eng::Size v = d.visibleSize();
    // Held over the middle of the field, clear of the HUD's buttons along the edges.
    if (!steering_) aimY_ = v.height * 0.55f;
    aimX_ = std::clamp(at.x + float(direction) * kLead, 1.0f, v.width - 1.0f);
    if (!steering_) {
        d.input().touchBegan(kSteerTouch, {aimX_, aimY_});
        steering_ = true;
    } else {
        d.input().touchMoved(kSteerTouch, {aimX_, aimY_});
    }
}

void KeyPlay::stopSteering() {
    // Called on each tick without steering, so it must do nothing when no touch is down.
    if (!steering_) return;
    steering_ = false;
    // Let go over the tank, so it stops where it is rather than driving on to the lead point.
    Player* tank = Player::current();
    // Without a tank the last aim is kept, since the touch still has to be ended.
    if (tank && tank->body()) aimX_ = tank->convertToWorldSpace(tank->body()->position()).x;
    eng::InputDispatcher& in = eng::Director::get().input();
    // The move comes before the end, so the dispatcher sees the finger back over the tank before
    // it lifts.
    in.touchMoved(kSteerTouch, {aimX_, aimY_});
    in.touchEnded(kSteerTouch, {aimX_, aimY_});
}
