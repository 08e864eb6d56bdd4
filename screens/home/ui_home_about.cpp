/*
 * Stacks two centred pictures over the background of the base page. Both are looked up by frame
 * name, so their sheet has to be loaded before the page is created.
 */
#include "screens/home/ui_home_about.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

UIHomeAbout* UIHomeAbout::create() {
    return eng::createWith<UIHomeAbout>();
}

void UIHomeAbout::InitUI() {
    eng::Director& d = eng::Director::get();
    eng::Vec2 c = d.visibleOrigin() + eng::Vec2(d.visibleSize().width / 2, d.visibleSize().height / 2);
    // List order is drawing order: the box goes in first and the text lands on top of it.
    for (const char* frame : {"pop_up_normal_box_bg.png", "about_scene_text.png"}) {
        eng::Sprite* s = eng::Sprite::createWithFrameName(frame);
        s->setAnchor({0.5f, 0.5f});
        s->setPosition(c);
        addChild(s);
    }
}
