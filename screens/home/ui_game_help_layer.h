#pragma once
#include "screens/home/ui_home_menu_layer.h"

// How to play, over the home screen.
class UIGameHelpLayer : public UIHomeMenuLayer {
  public:
    static UIGameHelpLayer* create();

  protected:
    void InitUI() override;
};
