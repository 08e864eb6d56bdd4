/*
 * Runs the purchase of a locked tank over a dimmed screen. The opener creates the layer, sets the
 * tank and the result callback, calls Show to build the picture and the button, then adds the
 * layer to the scene. The callback fires on a paid unlock and is dropped on Close, so whoever
 * opened the layer hears of success alone. While the layer is in the scene, effect sounds are
 * muted.
 */
#include "screens/upgrade/ui_unlock_tank_layer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/input/input_dispatcher.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_exit_game_layer.h"
#include "ui/kit/qal_plist_loader.h"

namespace {
constexpr const char* kSheet = "ui/TankTransform.plist";
constexpr int kFrames = 10;
constexpr float kFrameTime = 0.07f;
constexpr float kRest = 1.5f;

PlayerInfoData* info() {
    return dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
}
}  // namespace

UIUnlockTankLayer* UIUnlockTankLayer::create() {
    return eng::createWith<UIUnlockTankLayer>();
}

bool UIUnlockTankLayer::init() {
    if (!Layer::init()) return false;
    eng::TouchListener* touch = eng::TouchListener::create();
    touch->setSwallowTouches(true);
    // Claims touches wherever they begin, so with swallowing on, the screen below does not react
    // while the offer is open.
    touch->onBegan = [](eng::Touch&) { return true; };
    // The button takes its own touches first; whatever reaches here fell outside it.
    touch->onEnded = [this](eng::Touch&) { Close(); };
    eng::Director::get().input().addTouchListener(touch, this);
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { Close(); });
    addChild(keys);
    Common::QalPlistLoader::GetInstance()->AddPlist(kSheet, true);
    return true;
}

void UIUnlockTankLayer::onEnter() {
    Layer::onEnter();
    VoiceCon::shared()->setIsEffectMute(true);
}

void UIUnlockTankLayer::onExit() {
    Layer::onExit();
    PlayerInfoData* p = info();
    // Restores the mute from the player's own setting, not from the state found on entry; without
    // player data the effects come back on.
    VoiceCon::shared()->setIsEffectMute(p ? !p->m_EffectOn : false);
    Common::QalPlistLoader::GetInstance()->RemovePlist(kSheet);
}

// Set m_Tank before calling this, since the first check reads it.
void UIUnlockTankLayer::Show() {
    if (m_Tank != 1) {
        // The other tanks are never locked.
        eng::log("UIUnlockTankLayer: tank %d needs no unlock", m_Tank);
        return;
    }
    eng::Director& d = eng::Director::get();
    const eng::Vec2 o = d.visibleOrigin();
    const eng::Size v = d.visibleSize();
    addChild(hud_parts::makeMask(), -1);
    // The pictures hang from this point, 140 above the middle of the screen. The price lands 60
    // below the middle, the gain text 145 below and the button 260 below.
    const eng::Vec2 at = o + eng::Vec2(v.width * 0.5f, v.height * 0.5f + 140);
    std::vector<std::string> names;
    for (int i = 1; i <= kFrames; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "tank2_transform%d.png", i);
        names.push_back(name);
    }
    m_Animation.reset(eng::Sprite::createWithFrameName(names.front()));
    m_Animation->setPosition(at);
    addChild(m_Animation.get());
    // Ten frames of 0.07 s play for 0.7 s, then the last one rests 1.5 s, so the loop repeats
    // every 2.2 s.
    m_Animation->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::PlayAnimation::create(eng::FrameAnimation::createFromNames(names, kFrameTime)),
         eng::Delay::create(kRest)})));
    eng::Sprite* price = eng::Sprite::createWithFrameName("upgrade_scene_unlock_text_coins.png");
    price->setPosition(at + eng::Vec2(0, -200));
    addChild(price);
    eng::Sprite* gain = eng::Sprite::createWithFrameName("upgrade_scene_increase_text_tank2.png");
    gain->setPosition(at + eng::Vec2(0, -285));
    addChild(gain);
    m_BuyButton.reset(QalButton::create("mission_map_unlock_btn.png", "", "", true));
    m_BuyButton->setPosition(at + eng::Vec2(0, -400));
    m_BuyButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnBuyBtnClick(s, t); });
    addChild(m_BuyButton.get(), 1);
}

// A balance of exactly kPrice is enough; with less, the press does nothing and the layer stays
// open. The money goes before the callback runs, so the callback already sees the reduced balance.
void UIUnlockTankLayer::OnBuyBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    PlayerInfoData* p = info();
    if (!p || int(p->m_Money) < kPrice) return;
    p->MinusMoney(Common::CSafeType<int>(kPrice));
    // Moved out and then cleared explicitly, because a moved-from std::function has no guaranteed
    // state. The callback thus runs at most once, even if it leads back into this layer.
    std::function<void(bool, int)> done = std::move(m_ResultCallback);
    m_ResultCallback = nullptr;
    eng::RefPtr<UIUnlockTankLayer> keep(this);
    const int tank = m_Tank;
    if (done) done(true, tank);
    // The callback may already have taken the layer out, hence the check for a parent.
    if (parent()) removeFromParent(true);
}

void UIUnlockTankLayer::Close() {
    // The parent may hold the last reference, and this runs from the layer's own listeners, so the
    // layer must outlive its removal.
    eng::RefPtr<UIUnlockTankLayer> keep(this);
    m_ResultCallback = nullptr;
    if (parent()) removeFromParent(true);
}
