#pragma once
#include <string>

#include "engine/base/ref.h"
#include "engine/input/input_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_touch.h"

// Push button from one image (plus optional pressed and hover images), acting on the release of a touch.
class QalButton : public eng::Node {
  public:
    // Names are sprite-frame names when useFrameNames, image files otherwise; empty pressed or hover
    // names leave those images out.
    static QalButton* create(const std::string& normalName, const std::string& pressedName,
                             const std::string& hoverName, bool useFrameNames);
    bool init() override;

    void SetNormalButton(const std::string& name);
    void SetPressedButton(const std::string& name);
    void SetHoverButton(const std::string& name);
    void SetAutoScale(bool value) { autoScale = value; }

    // Goes to the images; the button node keeps its own opacity.
    void setOpacity(uint8_t value) override;

    // One callback per button: the last one set wins.
    void AddTouchEventListener(QalTouchCallback callback) { touchCallback = std::move(callback); }
    // Runs the callback as a touch would, without hit test or scale (the back key uses it).
    void SimulateTouchEvent(TouchEventType type);

    virtual void BeginEvent();
    virtual void MoveEvent();
    virtual void ReleaseUpEvent();
    virtual void CancelUpEvent();

    bool OnTouchBegan(eng::Touch& touch);
    void OnTouchMove(eng::Touch& touch);
    void OnTouchEnd(eng::Touch& touch);
    void OnTouchCancel(eng::Touch& touch);

    bool autoScale = true;
    eng::RefPtr<eng::Sprite> normalImage;
    eng::RefPtr<eng::Sprite> pressedImage;
    eng::RefPtr<eng::Sprite> hoverImage;
    bool scaleWholeButton = true;
    bool useFrameNames = true;

  protected:
    QalTouchCallback touchCallback;

  private:
    eng::Sprite* makeImage(const std::string& name) const;
    // Centres the image in the button and adds it above the images before it; replaces `slot`.
    void placeImage(eng::RefPtr<eng::Sprite>& slot, eng::Sprite* image);
    bool hits(const eng::Touch& touch) const;
    eng::Node* pressTarget();
};
