/*
 * Shows a rectangle of a texture as one quad. The init functions return false when the image or
 * frame is missing, which leaves a sprite without a texture, and draw skips it. Setters store the
 * picture's geometry and mark the quad dirty, and the next draw that shows something rebuilds it,
 * so several changes between draws cost one rebuild. Colour, opacity and blend go to the renderer
 * with each draw.
 */
#include "engine/scene/sprite.h"

#include "engine/base/log.h"

namespace eng {

Sprite* Sprite::create() {
    return createWith<Sprite>();
}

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

// Each initWith function calls this first, so a sprite whose picture is missing still has its
// centre anchor.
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

// Null keeps the current picture. The rect has the trimmed size and the content size the untrimmed
// one, so trimming does not shift the anchor point.
void Sprite::setFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_.reset(frame);
    texture_.reset(frame->texture());
    rect_ = frame->rect();
    rotated_ = frame->rotated();
    offset_ = frame->offset();
    quadDirty_ = true;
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

// Leaves the rect and content size alone; a texture of another size needs setTextureRect as well.
void Sprite::setTexture(Texture* t) {
    texture_.reset(t);
    quadDirty_ = true;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, rotated_, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    offset_ = {};
    quadDirty_ = true;
    setContentSize(untrimmedSize);
}

// A new size moves the picture in its box without stretching it, as buildQuad takes width and
// height from the rect.
void Sprite::setContentSize(Size s) {
    Node::setContentSize(s);
    quadDirty_ = true;
}

void Sprite::buildQuad() {
    quadDirty_ = false;
    Texture* tex = texture_.get();
    float tw = float(tex->pixelWidth()), th = float(tex->pixelHeight());
    const Size& cs = contentSize();
    float w = rect_.size.width, h = rect_.size.height;
    // Where the (possibly trimmed) picture sits inside the untrimmed content box.
    float x0 = (cs.width - w) * 0.5f + offset_.x;
    // Content height 100, picture height 60 and offset 5 give y0 = 25 and y1 = 85.
    float y0 = (cs.height - h) * 0.5f + offset_.y;
    float x1 = x0 + w, y1 = y0 + h;
    // The mirror axis is the middle of the content box, so an off-centre trim changes sides: edges
    // 25 and 85 in 100 become 75 and 15.
    if (flipX_) {
        x0 = cs.width - x0;
        x1 = cs.width - x1;
    }
    if (flipY_) {
        y0 = cs.height - y0;
        y1 = cs.height - y1;
    }
    quad_.corner[0] = {x0, y0};
    quad_.corner[1] = {x1, y0};
    quad_.corner[2] = {x0, y1};
    quad_.corner[3] = {x1, y1};

    float scale = contentScale();
    // Rects are in points, textures in pixels: at scale 2, x = 32 on a 256-pixel page gives 64 /
    // 256 = 0.25.
    float left = rect_.origin.x * scale / tw, top = rect_.origin.y * scale / th;
    if (!rotated_) {
        float right = left + w * scale / tw, bottom = top + h * scale / th;
        quad_.uv[0] = {left, bottom};
        quad_.uv[1] = {right, bottom};
        quad_.uv[2] = {left, top};
        quad_.uv[3] = {right, top};
    } else {
        // Stored turned 90 degrees clockwise: the picture's width runs down the page.
        float right = left + h * scale / tw, bottom = top + w * scale / th;
        // The picture's left edge lies along the region's top, so its bottom-left corner takes the
        // region's top-left uv.
        quad_.uv[0] = {left, top};
        quad_.uv[1] = {left, bottom};
        quad_.uv[2] = {right, top};
        quad_.uv[3] = {right, bottom};
    }
    quad_.settle();
}

void Sprite::draw(Renderer& r, const Affine& world) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    if (texture_->pixelWidth() <= 0 || texture_->pixelHeight() <= 0) return;
    if (quadDirty_) buildQuad();
    const Color3B& c = color();
    r.drawQuad(texture_.get(), world, quad_, Color4B{c.r, c.g, c.b, opacity()}, blend_);
}

}  // namespace eng
