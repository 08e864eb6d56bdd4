/*
 * Builds sprite frames over a texture and converts their texel measures to points. createWhole
 * goes through create with a rectangle the size of the texture, no offset and no rotation. The
 * point accessors read the content scale on each call, so a changed scale also shows in frames
 * that already exist.
 */
#include "engine/render/sprite_frame.h"

#include "engine/base/log.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rectPx, bool rotated, Vec2 offsetPx,
                                 Size sourceSizePx) {
    if (!texture) {
        log("Cannot make a sprite frame without a texture");
        return nullptr;
    }
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rectPx_ = rectPx;
    f->rotated_ = rotated;
    f->offsetPx_ = offsetPx;
    f->sourcePx_ = sourceSizePx;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createWhole(Texture* texture) {
    if (!texture) return nullptr;  // whoever failed to load it has said so
    auto w = static_cast<float>(texture->pixelWidth());
    auto h = static_cast<float>(texture->pixelHeight());
    return create(texture, Rect(0, 0, w, h), false, Vec2(), Size(w, h));
}

Rect SpriteFrame::rect() const {
    // At a scale of 2, a rectangle at (64,32) sized 100x50 reads as (32,16) sized 50x25.
    float s = contentScale();
    return {rectPx_.origin.x / s, rectPx_.origin.y / s, rectPx_.size.width / s, rectPx_.size.height / s};
}

Vec2 SpriteFrame::offset() const {
    return offsetPx_ / contentScale();
}

Size SpriteFrame::originalSize() const {
    float s = contentScale();
    return {sourcePx_.width / s, sourcePx_.height / s};
}

}  // namespace eng
