#pragma once

namespace eng {

struct WindowSize {
    int width = 0, height = 0;
};

// The first window's size: the wanted size, or the largest of its shape that leaves a margin on a
// smaller screen (the usable area: the display less its panels). An unknown area (0) keeps the wish.
WindowSize fitWindowToDisplay(WindowSize wanted, WindowSize usable);

// A browser canvas's backing store for a page area of css pixels on a screen of the given density: the
// density capped at kMaxCanvasDensity and the pixel count at kMaxCanvasPixels, so a phone does not
// draw several times the pixels it can show.
constexpr double kMaxCanvasDensity = 2.0;
constexpr double kMaxCanvasPixels = 2560.0 * 1440.0;
WindowSize canvasBackingSize(double cssWidth, double cssHeight, double density);

}  // namespace eng
