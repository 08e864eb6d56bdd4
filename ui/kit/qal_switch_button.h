#pragma once
#include <string>

#include "engine/base/ref.h"
#include "engine/input/input_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_touch.h"

// Two-state toggle (open / close images from sprite frames); a completed tap flips it, then notifies.
class QalSwitchButton : public eng::Node {
  public:
    static QalSwitchButton* create(const std::string& openName, const std::string& closeName);
    bool init() override;

    void SetOpenButton(const std::string& name);
    void SetCloseButton(const std::string& name);
    // Shows the state without calling the callback.
    void ChangeState(bool open);

    void AddTouchEventListener(QalTouchCallback callback) { touchCallback = std::move(callback); }
    // Runs the callback with the state left as it is.
    void SimulateTouchEvent(TouchEventType type);

    virtual void BeginEvent();
    virtual void MoveEvent();
    // Flips the state first, so the handler reads the new one from isOpen.
    virtual void ReleaseUpEvent();
    virtual void CancelUpEvent();

    bool OnTouchBegan(eng::Touch& touch);
    void OnTouchMove(eng::Touch& touch);
    void OnTouchEnd(eng::Touch& touch);
    void OnTouchCancel(eng::Touch& touch);

    eng::RefPtr<eng::Sprite> openImage;
    eng::RefPtr<eng::Sprite> closeImage;
    bool isOpen = true;

  protected:
    QalTouchCallback touchCallback;

  private:
    void placeImage(eng::RefPtr<eng::Sprite>& slot, const std::string& frameName);
};
