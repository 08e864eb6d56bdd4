#pragma once
#include <string>
#include <vector>

namespace eng {

// What the game tells the engine at the platform's lifecycle points.
class AppDelegate {
  public:
    virtual ~AppDelegate() = default;
    // Pictures (or sheets, by their .plist) the launch loads: a window run asks for them first and
    // decodes them on worker threads while it opens the window; the loads take them from there.
    virtual std::vector<std::string> launchPictures() { return {}; }
    // Once in a window run: after its first frame is presented, or before its first input or tick if
    // one comes sooner. What the launch put off to show that frame sooner is done here.
    virtual void didFinishLaunchFrame() {}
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
