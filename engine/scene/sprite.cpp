#include "engine/scene/sprite.h"

#include "engine/base/log.h"

namespace eng {

Sprite* Sprite::create() { return createWith<Sprite>(); }

Sprite* Sprite::create(const std::string& imageFile) {
    auto* s = new Sprite();
    s->initWithFile(imageFile);  // a missing file still yields a (blank) sprite
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithFrameName(const std::string& frameName) {
    auto* s = new Sprite();
    s->initWithFrameName(frameName);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    s->initWithFrame(frame);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    s->initWithTexture(texture);
    s->autorelease();
    return s;
}

bool Sprite::init() {
    setAnchor({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    init();
    Texture* t = TextureCache::shared().add(imageFile);
    if (!t) return false;  // the cache logged and counted it
    return initWithTexture(t);
}

bool Sprite::initWithFrameName(const std::string& frameName) {
    init();
    SpriteFrame* f = SpriteFrameCache::shared().find(frameName);
    if (!f) {
        log("Missing sprite frame %s", frameName.c_str());
        AssetErrors::add();
        return false;
    }
    return initWithFrame(f);
}

bool Sprite::initWithFrame(SpriteFrame* frame) {
    init();
    if (!frame) return false;
    setFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    init();
    if (!texture) return false;
    setTexture(texture);
    Size s = texture->contentSize();
    setTextureRect({0, 0, s.width, s.height});
    return true;
}

void Sprite::setFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_.reset(frame);
    texture_.reset(frame->texture());
    rect_ = frame->rect();
    rotated_ = frame->rotated();
    offset_ = frame->offset();
    setContentSize(frame->originalSize());
}

bool Sprite::setFrame(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::shared().find(frameName);
    if (!f) {
        log("Missing sprite frame %s", frameName.c_str());
        AssetErrors::add();
        return false;
    }
    setFrame(f);
    return true;
}

void Sprite::setTexture(Texture* t) { texture_.reset(t); }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, rotated_, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    offset_ = {};
    setContentSize(untrimmedSize);
}

void Sprite::draw(Renderer& r, const Affine& world) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Texture* tex = texture_.get();
    float tw = float(tex->pixelWidth()), th = float(tex->pixelHeight());
    if (tw <= 0 || th <= 0) return;
    const Size& cs = contentSize();
    float w = rect_.size.width, h = rect_.size.height;
    // Where the (possibly trimmed) picture sits inside the untrimmed content box.
    float x0 = (cs.width - w) * 0.5f + offset_.x;
    float y0 = (cs.height - h) * 0.5f + offset_.y;
    float x1 = x0 + w, y1 = y0 + h;
    if (flipX_) {
        x0 = cs.width - x0;
        x1 = cs.width - x1;
    }
    if (flipY_) {
        y0 = cs.height - y0;
        y1 = cs.height - y1;
    }

    float scale = contentScale();
    float left = rect_.origin.x * scale / tw, top = rect_.origin.y * scale / th;
    Vec2 uvBL, uvBR, uvTL, uvTR;
    if (!rotated_) {
        float right = left + w * scale / tw, bottom = top + h * scale / th;
        uvBL = {left, bottom};
        uvBR = {right, bottom};
        uvTL = {left, top};
        uvTR = {right, top};
    } else {
        // Stored turned 90 degrees clockwise: the picture's width runs down the page.
        float right = left + h * scale / tw, bottom = top + w * scale / th;
        uvBL = {left, top};
        uvBR = {left, bottom};
        uvTL = {right, top};
        uvTR = {right, bottom};
    }

    uint8_t a = opacity();
    Color3B c = color();
    Color4B col{c.r, c.g, c.b, a};
    Vertex q[4] = {{world.apply({x0, y0}), uvBL, col},
                   {world.apply({x1, y0}), uvBR, col},
                   {world.apply({x0, y1}), uvTL, col},
                   {world.apply({x1, y1}), uvTR, col}};
    r.drawQuad(tex, q, blend_);
}

}  // namespace eng
