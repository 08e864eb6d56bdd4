#pragma once
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "ui/kit/qal_button.h"
#include "ui/kit/qal_touch.h"

// A full-screen page over the home screen (about, help): it takes every touch and the back key, and
// its back button or the back key removes it.
class UIHomeMenuLayer : public eng::Layer {
  public:
    bool init() override;
    void OnBackBtnClick(eng::Node* sender, TouchEventType type);
    void OnBackKey();

    eng::RefPtr<QalButton> backButton;

  protected:
    // The page's own pictures, above the menu background.
    virtual void InitUI() = 0;
};
