#pragma once
#include "screens/home/ui_home_menu_layer.h"

// Who made the game, over the home screen.
class UIHomeAbout : public UIHomeMenuLayer {
  public:
    static UIHomeAbout* create();

  protected:
    void InitUI() override;
};
