#pragma once
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/node.h"

namespace eng {

// A textured quad. Created from an image file, a frame name, a frame object, or nothing (draws nothing
// until given a frame). A missing image or frame gives an empty sprite and a logged, counted error.
class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithFrameName(const std::string& frameName);
    static Sprite* createWithFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    bool init() override;
    bool initWithFile(const std::string& imageFile);
    bool initWithFrameName(const std::string& frameName);
    bool initWithFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture);

    // Shows another frame; flip-x stays as it is.
    void setFrame(SpriteFrame* frame);
    bool setFrame(const std::string& frameName);
    SpriteFrame* frame() const { return frame_.get(); }
    bool showsFrame(const SpriteFrame* f) const { return frame_.get() == f; }

    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* t);

    // Texture rectangle in points, in the texture's space (top-left origin). The content size follows it.
    // A rectangle beyond the texture repeats on axes whose wrap is Repeat.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    const Rect& textureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setFlippedX(bool f) {
        flipX_ = f;
        quadDirty_ = true;
    }
    bool isFlippedX() const { return flipX_; }
    void setFlippedY(bool f) {
        flipY_ = f;
        quadDirty_ = true;
    }
    bool isFlippedY() const { return flipY_; }

    void setBlend(Blend b) { blend_ = b; }
    Blend blend() const { return blend_; }

    void setContentSize(Size s) override;
    void draw(Renderer& r, const Affine& world) override;

    Sprite() = default;

  private:
    // Corners in node space and their texture coordinates, rebuilt only when the picture changes.
    void buildQuad();

    // What drawing reads each frame first (see Node).
    RefPtr<Texture> texture_;
    Rect rect_;  // points, texture space
    Blend blend_ = Blend::Alpha;
    bool quadDirty_ = true;
    QuadShape quad_;
    RefPtr<SpriteFrame> frame_;
    bool rotated_ = false;
    Vec2 offset_;  // points: trimmed centre minus untrimmed centre
    bool flipX_ = false, flipY_ = false;
};

}  // namespace eng
