#pragma once
#include <functional>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/kit/qal_button.h"

// Offers a locked tank: its transformation plays over the dimmed screen with an unlock button. A tap
// anywhere else or the back key closes it with nothing changed.
class UIUnlockTankLayer : public eng::Layer {
  public:
    static constexpr int kPrice = 40000;

    static UIUnlockTankLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void SetCallBack(std::function<void(bool, int)> callback) { m_ResultCallback = std::move(callback); }
    void Show();
    void OnBuyBtnClick(eng::Node* sender, TouchEventType type);
    // Goes without an unlock and without telling anyone.
    void Close();

    int m_Tank = 0;
    eng::RefPtr<QalButton> m_BuyButton;
    eng::RefPtr<eng::Sprite> m_Animation;

  private:
    std::function<void(bool, int)> m_ResultCallback;
};
