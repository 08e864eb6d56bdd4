/*
 * Makes the small pieces that several layers need: number labels, the modal mask, a touch blocker
 * and the click sound. The functions keep no state between calls, and a label or mask comes back
 * without a parent for the caller to add.
 */
#include "screens/hud/hud_parts.h"

#include <string>

#include "engine/input/input_dispatcher.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "game/audio/voice_con.h"

namespace hud_parts {

eng::LabelAtlas* makeDigits(int value) {
    return eng::LabelAtlas::create(std::to_string(value), kDigitFont, kDigitWidth, kDigitHeight, '0');
}

void setDigits(eng::LabelAtlas* label, int value) {
    if (label) label->setString(std::to_string(value));
}

eng::Sprite* makeMask() {
    eng::Director& d = eng::Director::get();
    eng::Vec2 o = d.visibleOrigin();
    eng::Size v = d.visibleSize();
    eng::Sprite* mask = eng::Sprite::createWithFrameName("mask_black.png");
    const eng::Size& s = mask->contentSize();
    // Each axis gets its own ratio, so the mask covers the view exactly whatever its shape; an
    // empty picture is left unscaled to avoid dividing by zero.
    if (s.width > 0 && s.height > 0) mask->setScale(v.width / s.width, v.height / s.height);
    mask->setAnchor({0.5f, 0.5f});
    mask->setPosition(o + eng::Vec2(v.width * 0.5f, v.height * 0.5f));
    mask->setOpacity(200);
    // Stretched this far, a repeating or nearest-sampled edge would show.
    if (eng::Texture* t = mask->texture()) {
        eng::TexParams p;
        p.filter = eng::Filter::Linear;
        p.wrapS = p.wrapT = eng::Wrap::Clamp;
        // The settings belong to the texture, so other sprites drawn from the same one are sampled
        // this way too.
        t->setParams(p);
    }
    return mask;
}

void swallowAllTouches(eng::Node* node) {
    eng::TouchListener* l = eng::TouchListener::create();
    l->setSwallowTouches(true);
    // Returning true claims the touch, which is what lets the listener swallow it.
    l->onBegan = [](eng::Touch&) { return true; };
    eng::Director::get().input().addTouchListener(l, node);
}

void playClick() {
    VoiceCon::shared()->playEffect("wav/click.mp3");
}

}  // namespace hud_parts
