#pragma once
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_button.h"
#include "ui/kit/qal_switch_button.h"
#include "ui/kit/qal_touch.h"

// The settings over the home screen: music and sound-effect switches that act at once and are kept in
// the profile. The home screen gives it its close button.
class UIHomeOptionLayer : public eng::Layer {
  public:
    static constexpr int kCloseTag = 520;

    static UIHomeOptionLayer* create();
    bool init() override;
    void onExit() override;

    void InitUI();
    void CreateCloseBtn(QalTouchCallback callback);
    void OnMusicBtnClick(eng::Node* sender, TouchEventType type);
    void OnEffectBtnClick(eng::Node* sender, TouchEventType type);
    void OnBackKey();

    eng::RefPtr<eng::Sprite> background;
    eng::Vec2 closePosition;
    eng::RefPtr<QalSwitchButton> musicSwitch;
    eng::RefPtr<QalSwitchButton> effectSwitch;
};
