#pragma once
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "ui/kit/qal_button.h"
#include "ui/kit/qal_touch.h"

// The endless-mode lock notice over the home screen: a modal box with its text and an OK button that
// closes it (as does the back key). Stands in until the shared dialog layer offers this notice.
class UIHomeNotice : public eng::Layer {
  public:
    static UIHomeNotice* create();
    bool init() override;
    void OnConfirmBtnClick(eng::Node* sender, TouchEventType type);

    eng::RefPtr<QalButton> confirmButton;
};
