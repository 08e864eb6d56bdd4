/*
 * Fills the page with a single help picture, laid over the menu background that the base class
 * adds before it calls InitUI.
 */
#include "screens/home/ui_game_help_layer.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "screens/home/home_parts.h"

UIGameHelpLayer* UIGameHelpLayer::create() {
    return eng::createWith<UIGameHelpLayer>();
}

void UIGameHelpLayer::InitUI() {
    eng::Sprite* s = eng::Sprite::create("ui/help_scene_content.jpg.webp");
    home_parts::coverScreen(s);
    addChild(s);
}
