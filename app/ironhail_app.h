#pragma once
#include <optional>

#include "app/key_play.h"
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
    // The home screen's pictures, when the launch opens on it; that window run then shows the home
    // screen before it loads the sheets of the screens further on.
    std::vector<std::string> launchPictures() override;
    bool didFinishLaunching() override;
    void didFinishLaunchFrame() override;
    // Leaving the window pauses a running game behind its pause layer (coins kept) and the music.
    void didEnterBackground() override;
    // Back in the window: the loop runs again; a paused game waits for the player.
    void willEnterForeground() override;
    // The window is closing: the coins of a game in progress are kept and the store is on disk.
    void willTerminate() override;
    // The keyboard and gamepad in a game.
    void beforeTick() override;
    const KeyPlay& keyPlay() const { return keys_; }

    // The music switch of the profile (the M key and the options switch share it); true when now on.
    static bool toggleMusicSetting();

  private:
    std::optional<LaunchChoice> choice_;
    bool laterSheetsAfterFirstFrame_ = false;
    KeyPlay keys_;
    int loggedCoins_ = -1;
    int loggedTankX_ = -1;
};
