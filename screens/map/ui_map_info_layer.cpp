/*
 * Shows one stage's details over the map and offers to start it when it is open. After create,
 * SetMapInfo draws the region picture beside the panel, and CreateCloseBtn adds the close button
 * with the opener's callback, which the back key reuses. FitScale and RegionCentre repeat the
 * layout of InitUI as arithmetic, so the offsets in all three have to change together.
 */
#include "screens/map/ui_map_info_layer.h"

#include <algorithm>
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

// Claiming each touch lets the swallowing listener keep it from the map below.
bool UIMapInfoLayer::OnTouchBegan(eng::Touch&) {
    return true;
}

float UIMapInfoLayer::FitScale(float regionWidth, float panelWidth) {
    // Centred on the screen, the region reaches this far left and the panel this far right.
    const float halfLeft = regionWidth + 80, halfRight = panelWidth + 15, margin = 10;
    const float half = eng::Director::get().visibleSize().width / 2 - margin;
    const float widest = std::max(halfLeft, halfRight);
    // Shrinks but never enlarges. On a screen 820 wide, half is 400; a 420 region reaches 500 left
    // and a 300 panel 315 right, so the scale is 400 / 500 = 0.8.
    return widest > half ? half / widest : 1.0f;
}

eng::Vec2 UIMapInfoLayer::RegionCentre(float regionWidth, float panelWidth) {
    eng::Director& d = eng::Director::get();
    eng::Size v = d.visibleSize();
    float s = FitScale(regionWidth, panelWidth);
    // With those numbers the centre lies at 410 - 290 * 0.8 = 178 and the region's left edge at
    // 178 - 168 = 10, the margin.
    return d.visibleOrigin() + eng::Vec2(v.width / 2 - (regionWidth / 2 + 80) * s, v.height / 2);
}

void UIMapInfoLayer::SetMapInfo(int s) {
    // Stored first, since InitUI picks the frames and the open state from it.
    stage = s;
    InitUI();
}

void UIMapInfoLayer::InitUI() {
    auto* info = dynamic_cast<PlayerInfoData*>(Common::DataPool::GetInstance()->GetData("PlayerInfoData"));
    // Without the player data nothing is drawn, but the layer still holds the touches.
    if (!info) return;
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    eng::Vec2 m = o + eng::Vec2(v.width / 2, v.height / 2);
    const std::string n = std::to_string(stage);

    maskSprite.reset(hud_parts::makeMask());
    addChild(maskSprite.get());

    eng::Sprite* region = eng::Sprite::createWithFrameName("mission_map_part" + n + ".png");
    panel.reset(eng::Sprite::createWithFrameName("mission_map_pop_infor_bg.png"));
    const float rw = region->contentSize().width, pw = panel->contentSize().width;
    content.reset(eng::Node::create());
    content->setPosition(m);
    // Both pictures hang on this node, so one scale covers their sizes and offsets. It needs their
    // widths, so they are created first.
    content->setScale(FitScale(rw, pw));
    addChild(content.get());
    region->setAnchor({0.5f, 0.5f});
    // The region's right edge lands at -80 and the panel's left edge at 15, a gap of 95 points
    // before scaling.
    region->setPosition(-(rw / 2 + 80), 0);
    content->addChild(region);
    panel->setAnchor({0.5f, 0.5f});
    panel->setPosition(pw / 2 + 15, 0);
    content->addChild(panel.get());
    const eng::Size ps = panel->contentSize();

    eng::Sprite* boss = eng::Sprite::createWithFrameName("mission_map_boss_icon" + n + ".png");
    boss->setAnchor({0.5f, 0.5f});
    const float ih = boss->contentSize().height;
    // The icon's bottom edge sits 40 above the panel's centre, and the text's top edge 10 lower,
    // at 30.
    boss->setPosition(ps.width / 2, ps.height / 2 + ih / 2 + 40);
    panel->addChild(boss);

    eng::Sprite* text = eng::Sprite::createWithFrameName("mission_map_pop_text" + n + ".png");
    text->setAnchor({0.5f, 0.5f});
    const float th = text->contentSize().height;
    text->setPosition(boss->position() - eng::Vec2(0, ih / 2 + th / 2 + 10));
    panel->addChild(text);

    // With progress 3, stages 1 to 3 get the start button and stage 4 gets the notice instead.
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
    // The click sounds on every release, but GoUpgrade is called only once.
    if (started) return;
    started = true;
    // The stage was stored by the map when it was chosen.
    IngameFlow::GoUpgrade();
}

void UIMapInfoLayer::OnBackKey() {
    // Does nothing until CreateCloseBtn has run.
    if (closeButton) closeButton->SimulateTouchEvent(TouchReleaseUp);
}
