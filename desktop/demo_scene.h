#pragma once
#include "engine/app/app_delegate.h"

namespace desktop {

// Stands in for the game until its launch handler exists: a field of spinning tiles.
class DemoApp : public eng::AppDelegate {
  public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};

}  // namespace desktop
