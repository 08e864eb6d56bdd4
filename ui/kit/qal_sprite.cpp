/*
 * Forwards both creators to the engine, one by image file, one by frame name.
 */
#include "ui/kit/qal_sprite.h"

eng::Sprite* QalSprite::create(const std::string& file) {
    return eng::Sprite::create(file);
}

eng::Sprite* QalSprite::createWithSpriteFrameName(const std::string& frameName) {
    return eng::Sprite::createWithFrameName(frameName);
}
