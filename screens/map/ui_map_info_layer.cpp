#include "screens/map/ui_map_info_layer.h"

#include <string>

#include "common/data_pool.h"
#include "data/player_info_data.h"
#include "engine/scene/director.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ingame_flow.h"
#include "screens/hud/ui_exit_game_layer.h"

UIMapInfoLayer* UIMapInfoLayer::create() {
    return eng::createWith<UIMapInfoLayer>();
}

bool UIMapInfoLayer::init() {
    if (!Layer::init()) return false;
    eng::TouchListener* l = eng::TouchListener::create();
    l->setSwallowTouches(true);
    l->onBegan = [this](eng::Touch& t) { return OnTouchBegan(t); };
    l->onMoved = [](eng::Touch&) {};
    l->onEnded = [](eng::Touch&) {};
    eng::Director::get().input().addTouchListener(l, this);
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { OnBackKey(); });
    addChild(keys);
    return true;
}

bool UIMapInfoLayer::OnTouchBegan(eng::Touch&) {
    return true;
}

void UIMapInfoLayer::SetMapInfo(int s) {
    stage = s;
    InitUI();
}

void UIMapInfoLayer::InitUI() {
    auto* info = dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
    if (!info) return;
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    eng::Vec2 m = o + eng::Vec2(v.width / 2, v.height / 2);
    const std::string n = std::to_string(stage);

    maskSprite.reset(hud_parts::makeMask());
    addChild(maskSprite.get());

    eng::Sprite* region = eng::Sprite::createWithFrameName("mission_map_part" + n + ".png");
    region->setAnchor({0.5f, 0.5f});
    region->setPosition(m - eng::Vec2(region->contentSize().width / 2 + 80, 0));
    addChild(region);

    panel.reset(eng::Sprite::createWithFrameName("mission_map_pop_infor_bg.png"));
    panel->setAnchor({0.5f, 0.5f});
    panel->setPosition(m + eng::Vec2(panel->contentSize().width / 2 + 15, 0));
    addChild(panel.get());
    const eng::Size ps = panel->contentSize();

    eng::Sprite* boss = eng::Sprite::createWithFrameName("mission_map_boss_icon" + n + ".png");
    boss->setAnchor({0.5f, 0.5f});
    const float ih = boss->contentSize().height;
    boss->setPosition(ps.width / 2, ps.height / 2 + ih / 2 + 40);
    panel->addChild(boss);

    eng::Sprite* text = eng::Sprite::createWithFrameName("mission_map_pop_text" + n + ".png");
    text->setAnchor({0.5f, 0.5f});
    const float th = text->contentSize().height;
    text->setPosition(boss->position() - eng::Vec2(0, ih / 2 + th / 2 + 10));
    panel->addChild(text);

    if (stage > int(info->m_Progress)) {
        notOpenText.reset(eng::Sprite::createWithFrameName("not_open_description_text.png"));
        notOpenText->setAnchor({0.5f, 0.5f});
        notOpenText->setPosition(ps.width / 2, 60);
        panel->addChild(notOpenText.get());
    } else {
        startButton.reset(QalButton::create("mission_map_start_btn.png", "", "", true));
        startButton->setPosition(ps.width / 2, 65);
        startButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnGameBegin(s, t); });
        panel->addChild(startButton.get());
    }
}

void UIMapInfoLayer::CreateCloseBtn(QalTouchCallback callback) {
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    if (closeButton) closeButton->removeFromParent(true);
    closeButton.reset(QalButton::create("close_btn.png", "", "", true));
    closeButton->AddTouchEventListener(std::move(callback));
    closeButton->setPosition(o + eng::Vec2(v.width - 40, v.height - 80));
    addChild(closeButton.get(), 5);
}

void UIMapInfoLayer::OnGameBegin(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    if (started) return;
    started = true;
    // The stage was stored by the map when it was chosen.
    IngameFlow::GoUpgrade();
}

void UIMapInfoLayer::OnBackKey() {
    if (closeButton) closeButton->SimulateTouchEvent(TouchReleaseUp);
}
