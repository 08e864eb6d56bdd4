#pragma once
#include <functional>

#include "engine/scene/scene.h"

// Gives a screen or modal layer the system back key. The key goes to the topmost such layer only, so
// an open modal layer hides the back key from the screen below it.
class UIExitGameLayer : public eng::Layer {
  public:
    static UIExitGameLayer* create();
    bool init() override;

    // Without a callback the back key asks the host whether to quit.
    void SetCallback(std::function<void()> callback) { m_Callback = std::move(callback); }
    void OnKeyReleased(int keyCode);

  private:
    std::function<void()> m_Callback;
};
