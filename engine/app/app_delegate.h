#pragma once

namespace eng {

// What the game tells the engine at the platform's lifecycle points.
class AppDelegate {
  public:
    virtual ~AppDelegate() = default;
    // Called once after the view exists; returns false to abort start-up.
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    // The window loop is ending (a confirmed quit or the window closed); the last chance to save.
    virtual void willTerminate() {}
    // Runs before every tick of the window loop, where the game reads the held and pressed keys.
    virtual void beforeTick() {}
};

}  // namespace eng
