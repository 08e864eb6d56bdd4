/*
 * Builds the common frame of a full-screen page and lets the subclass fill the middle of it. The
 * back button and the back key both end in OnBackBtnClick, which acts on release and takes the
 * page out of its parent.
 */
#include "screens/home/ui_home_menu_layer.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "screens/home/home_parts.h"
#include "screens/hud/hud_parts.h"
#include "screens/hud/ui_exit_game_layer.h"

bool UIHomeMenuLayer::init() {
    if (!Layer::init()) return false;
    hud_parts::swallowAllTouches(this);
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    eng::Sprite* bg = eng::Sprite::create("ui/menu_bg.jpg.webp");
    home_parts::coverScreen(bg);
    addChild(bg);
    // Runs while backButton is still null, so an override must not use it; the button goes in
    // later at z 5, above pictures added at the default order.
    InitUI();
    backButton.reset(QalButton::create("back_btn.png", "", "", true));
    backButton->setPosition(o + eng::Vec2(v.width / 20, v.height * 9 / 10));
    backButton->AddTouchEventListener([this](eng::Node* s, TouchEventType t) { OnBackBtnClick(s, t); });
    addChild(backButton.get(), 5);
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([this] { OnBackKey(); });
    addChild(keys);
    return true;
}

void UIHomeMenuLayer::OnBackBtnClick(eng::Node*, TouchEventType type) {
    if (type != TouchReleaseUp) return;
    hud_parts::playClick();
    // Keep this last, as the removal can drop the final reference to the page.
    removeFromParent(true);
}

void UIHomeMenuLayer::OnBackKey() {
    OnBackBtnClick(this, TouchReleaseUp);
}
