/*
 * Shows a modal notice: touches are swallowed, a dark mask covers the screen, and a centred box
 * carries the text and the confirm button. The back key presses that button by a simulated
 * release, so both ways of closing go through OnConfirmBtnClick.
 */
#include "screens/home/ui_home_notice.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_exit_game_layer.h"

UIHomeNotice* UIHomeNotice::create() {
    return eng::createWith<UIHomeNotice>();
}

bool UIHomeNotice::init() {
    if (!Layer::init()) return false;
    hud_parts::swallowAllTouches(this);
    eng::Director& d = eng::Director::get();
    eng::Vec2 c = d.visibleOrigin() + eng::Vec2(d.visibleSize().width / 2, d.visibleSize().height / 2);
    addChild(hud_parts::makeMask());
    eng::Sprite* box = eng::Sprite::createWithFrameName("pop_up_normal_box_bg.png");
    box->setAnchor({0.5f, 0.5f});
    box->setPosition(c);
    addChild(box);
    const eng::Size bs = box->contentSize();
    eng::Sprite* text = eng::Sprite::createWithFrameName("pop_up_text_unlimited_mode.png");
    text->setAnchor({0.5f, 0.5f});
    // Children of the box use its own coordinates, so they are placed by fractions of its size: in
    // a box 400 high the text sits at y 232 and the button at y 80.
    text->setPosition(bs.width / 2, bs.height * 0.58f);
    box->addChild(text);
    confirmButton.reset(QalButton::create("confirm_btn.png", "", "", true));
    confirmButton->setPosition(bs.width / 2, bs.height * 0.2f);
    confirmButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnConfirmBtnClick(s, t); });
    box->addChild(confirmButton.get());
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { confirmButton->SimulateTouchEvent(TouchReleaseUp); });
    addChild(keys);
    return true;
}

void UIHomeNotice::OnConfirmBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    // Stays the last statement, because the layer may be gone once its parent lets go of it.
    removeFromParent(true);
}
