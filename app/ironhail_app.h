#pragma once
#include "engine/app/app_delegate.h"

// How the desktop shell wants the first game started, until the home screen exists.
struct LaunchChoice {
    int stage = 1;  // 1 to 16
    bool unlimited = false;
};

// The game's answer to the platform's lifecycle: records, view, first scene; background stops the loop.
class IronhailApp : public eng::AppDelegate {
public:
    explicit IronhailApp(LaunchChoice choice = {}) : choice_(choice) {}
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

private:
    LaunchChoice choice_;
};
