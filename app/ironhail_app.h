#pragma once
#include <optional>

#include "engine/app/app_delegate.h"

// A game the launch starts at once instead of the home screen (tests, the bot, --stage).
struct LaunchChoice {
    int stage = 1;  // 1 to 16
    bool unlimited = false;
};

// The game's answer to the platform's lifecycle: records, view, first scene; background stops the loop.
class IronhailApp : public eng::AppDelegate {
  public:
    // Opens on the home screen, as a player starts the game.
    IronhailApp() = default;
    explicit IronhailApp(LaunchChoice choice) : choice_(choice) {}
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    // The window is closing: the coins of a game in progress are kept and the store is on disk.
    void willTerminate() override;

  private:
    std::optional<LaunchChoice> choice_;
};
