/*
 * Builds the menu shown over a paused game and routes its two ways out. Construction has two
 * stages: init lays out the mask, title, home button and key handling, and SetBackGameCallback
 * adds the continue button with the opener's callback. The back key replays a release on that
 * button, so both share one callback, while home goes through m_Leaving and quits the game
 * directly.
 */
#include "screens/hud/ui_game_scene_pause_layer.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/audio/voice_con.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ingame_flow.h"
#include "screens/hud/ui_exit_game_layer.h"

UIGameScenePauseLayer* UIGameScenePauseLayer::create() {
    return eng::createWith<UIGameScenePauseLayer>();
}

bool UIGameScenePauseLayer::init() {
    if (!Layer::init()) return false;
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    addChild(hud_parts::makeMask());
    eng::Sprite* title = eng::Sprite::createWithFrameName("game_paused_title.png");
    title->setAnchor({0.5f, 0.5f});
    title->setPosition(o + eng::Vec2(v.width * 0.5f, v.height * 5 / 7));
    addChild(title);
    m_HomeButton.reset(QalButton::create("back_game_menu_btn.png", "", "", true));
    m_HomeButton->setPosition(o + eng::Vec2(v.width * 0.5f, v.height * 5 / 10));
    m_HomeButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnHomeButtonClick(s, t); });
    addChild(m_HomeButton.get());
    hud_parts::swallowAllTouches(this);
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { OnBackKey(); });
    addChild(keys);
    return true;
}

void UIGameScenePauseLayer::SetBackGameCallback(QalTouchCallback callback) {
    // A second call replaces the button, so two never overlap; on the first call there is none to
    // remove.
    if (m_ContinueButton) m_ContinueButton->removeFromParent(true);
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    m_ContinueButton.reset(QalButton::create("continue_game_btn.png", "", "", true));
    m_ContinueButton->setPosition(o + eng::Vec2(v.width * 0.5f, v.height * 3 / 10));
    m_ContinueButton->AddTouchEventListener(std::move(callback));
    addChild(m_ContinueButton.get(), 2, kContinueTag);
}

void UIGameScenePauseLayer::OnBackKey() {
    // Until SetBackGameCallback has run there is no button, and the key does nothing.
    if (m_ContinueButton) m_ContinueButton->SimulateTouchEvent(TouchReleaseUp);
}

void UIGameScenePauseLayer::OnHomeButtonClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp || m_Leaving) return;
    m_Leaving = true;
    hud_parts::playClick();
    // This way out skips the continue callback, so the director has to be resumed here before home
    // is opened.
    eng::Director::get().resume();
    VoiceCon::shared()->stopMusic();
    IngameFlow::GoHome();
}
