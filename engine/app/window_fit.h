#pragma once

namespace eng {

struct WindowSize {
    int width = 0, height = 0;
};

// The first window's size: the wanted size, or the largest of its shape that leaves a margin on a
// smaller screen (the usable area: the display less its panels). An unknown area (0) keeps the wish.
WindowSize fitWindowToDisplay(WindowSize wanted, WindowSize usable);

}  // namespace eng
