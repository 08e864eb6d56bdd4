/*
 * Fits a sprite to the visible part of the screen by moving its centre there and scaling both axes
 * by one factor.
 */
#include "screens/home/home_parts.h"

#include <algorithm>

#include "engine/scene/director.h"

namespace home_parts {

void coverScreen(eng::Sprite* picture) {
    if (!picture) return;
    eng::Director& d = eng::Director::get();
    eng::Size v = d.visibleSize();
    picture->setAnchor({0.5f, 0.5f});
    picture->setPosition(d.visibleOrigin() + eng::Vec2(v.width / 2, v.height / 2));
    const eng::Size& s = picture->contentSize();
    if (s.width <= 0 || s.height <= 0) return;
    // The largest ratio wins so that both axes are covered, and the 1.0 keeps a picture from being
    // shrunk: 800x480 on a 1000x480 view gets 1.25.
    picture->setScale(std::max({1.0f, v.width / s.width, v.height / s.height}));
}

}  // namespace home_parts
