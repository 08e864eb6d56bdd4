#pragma once
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "ui/kit/qal_button.h"
#include "ui/kit/qal_touch.h"

// The modal layer over a paused game: continue, or leave for the home screen. The HUD pauses and
// resumes the game around it; nothing below it gets touches or the back key while it is open.
class UIGameScenePauseLayer : public eng::Layer {
  public:
    static constexpr int kContinueTag = 222;

    static UIGameScenePauseLayer* create();
    bool init() override;

    // Adds the continue button with the HUD's way back into the game.
    void SetBackGameCallback(QalTouchCallback callback);
    // The back key continues the game, as the continue button does.
    void OnBackKey();
    void OnHomeButtonClick(eng::Node* sender, TouchEventType type);

    eng::RefPtr<QalButton> m_ContinueButton;
    eng::RefPtr<QalButton> m_HomeButton;
    // The game is being left: a second tap on home does nothing.
    bool m_Leaving = false;
};
