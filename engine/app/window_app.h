#pragma once
#include <functional>
#include <string>

namespace eng {

class AppDelegate;

struct WindowOptions {
    std::string title = "Ironhail";
    int width = 1365;
    int height = 768;
    bool fullscreen = false;
    int maxFrames = -1;  // stop after this many drawn frames (-1: until closed)
    // Runs before every tick, where a scripted player feeds its input (the autoplay).
    std::function<void()> beforeTick;
};

// Opens a resizable window and runs the loop: fixed 1/60 s ticks, at most four per drawn frame, the
// backlog dropped after a stall or a return from the background. Returns the process exit code.
int runWindowed(AppDelegate& app, const WindowOptions& opts);

// Asks the window loop to end after the current frame (quit prompts).
void requestQuit();

}  // namespace eng
