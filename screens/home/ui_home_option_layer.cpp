/*
 * Shows the music and effect switches on a panel and carries each change to the profile, its saved
 * state and the audio player. init adds the dialog sheet before InitUI builds the pictures, and
 * onExit gives the sheet back. The owner must call CreateCloseBtn after creation, since the layer
 * does not make a close button by itself.
 */
#include "screens/home/ui_home_option_layer.h"

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "screens/home/home_parts.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "ui/kit/qal_plist_loader.h"

namespace {

// Gives null when the pool returns nothing or an entry of another type, so callers have to check.
PlayerInfoData* profile() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}

}  // namespace

UIHomeOptionLayer* UIHomeOptionLayer::create() {
    return eng::createWith<UIHomeOptionLayer>();
}

bool UIHomeOptionLayer::init() {
    if (!Layer::init()) return false;
    hud_parts::swallowAllTouches(this);
    Common::QalPlistLoader::GetInstance()->AddPlist("ui/Dialog.plist", true);
    InitUI();
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { OnBackKey(); });
    addChild(keys);
    return true;
}

void UIHomeOptionLayer::onExit() {
    Common::QalPlistLoader::GetInstance()->RemovePlist("ui/Dialog.plist");
    Layer::onExit();
}

void UIHomeOptionLayer::InitUI() {
    background.reset(eng::Sprite::create("ui/menu_bg.jpg.webp"));
    home_parts::coverScreen(background.get());
    addChild(background.get());
    // This is the size before scaling, which is the space the children are placed in; the panel
    // therefore grows together with the background.
    const eng::Size bs = background->contentSize();

    eng::Sprite* panel = eng::Sprite::createWithFrameName("pop_up_normal_box_bg.png");
    panel->setAnchor({0.5f, 0.5f});
    panel->setPosition(bs.width / 2, bs.height / 2);
    background->addChild(panel);
    const eng::Size ps = panel->contentSize();
    // Top right corner of the panel in background coordinates, which holds because the panel is
    // anchored at its centre: a 600x400 panel at (640, 360) gives (940, 560).
    closePosition = panel->position() + eng::Vec2(ps.width / 2, ps.height / 2);

    PlayerInfoData* p = profile();
    // Builds one line of the panel and leaves the switch in the member passed as slot, so that the
    // listeners can be attached once both lines exist.
    auto row = [&](const char* label, float y, eng::RefPtr<QalSwitchButton>& slot, bool on) {
        eng::Sprite* text = eng::Sprite::createWithFrameName(label);
        text->setPosition(ps.width / 5, y);
        panel->addChild(text);
        slot.reset(QalSwitchButton::create("setting_btn_enabled.png", "setting_btn_disabled.png"));
        slot->setPosition(ps.width * 3 / 5, y);
        slot->ChangeState(on);
        panel->addChild(slot.get());
    };
    // With no profile to read, both switches start as on.
    row("setting_text_music.png", ps.height * 5 / 7, musicSwitch, !p || p->m_MusicOn);
    row("setting_text_sound.png", ps.height * 2 / 7, effectSwitch, !p || p->m_EffectOn);
    musicSwitch->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnMusicBtnClick(s, t); });
    effectSwitch->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnEffectBtnClick(s, t); });
}

void UIHomeOptionLayer::CreateCloseBtn(QalTouchCallback callback) {
    if (!background) return;
    // Takes away the button of an earlier call, so that kCloseTag names one button and OnBackKey
    // finds the current one.
    background->removeChildByTag(kCloseTag);
    QalButton* close = QalButton::create("close_btn.png", "", "", true);
    close->setPosition(closePosition);
    close->AddTouchEventListener(std::move(callback));
    background->addChild(close, 5, kCloseTag);
}

void UIHomeOptionLayer::OnMusicBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    PlayerInfoData* p = profile();
    if (!p || !musicSwitch) return;
    // The state is copied from the switch instead of being toggled in the profile, so the two
    // cannot drift apart. The audio player wants the opposite value, mute rather than on.
    p->m_MusicOn = musicSwitch->isOpen;
    p->SaveMusicState();
    VoiceCon::shared()->setIsBackMute(!p->m_MusicOn);
}

void UIHomeOptionLayer::OnEffectBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    PlayerInfoData* p = profile();
    if (!p || !effectSwitch) return;
    p->m_EffectOn = effectSwitch->isOpen;
    p->SaveEffectState();
    VoiceCon::shared()->setIsEffectMute(!p->m_EffectOn);
}

void UIHomeOptionLayer::OnBackKey() {
    if (!background) return;
    // Before CreateCloseBtn has run there is nothing to find and the key does nothing. Afterwards
    // it runs the owner's callback, just as a tap on the button does.
    if (auto* close = dynamic_cast<QalButton*>(background->getChildByTag(kCloseTag)))
        close->SimulateTouchEvent(TouchReleaseUp);
}
