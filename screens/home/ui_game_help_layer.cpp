#include "screens/home/ui_game_help_layer.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

UIGameHelpLayer* UIGameHelpLayer::create() {
    return eng::createWith<UIGameHelpLayer>();
}

void UIGameHelpLayer::InitUI() {
    eng::Director& d = eng::Director::get();
    eng::Sprite* s = eng::Sprite::create("ui/help_scene_content.jpg.webp");
    s->setAnchor({0.5f, 0.5f});
    s->setPosition(d.visibleOrigin() + eng::Vec2(d.visibleSize().width / 2, d.visibleSize().height / 2));
    addChild(s);
}
