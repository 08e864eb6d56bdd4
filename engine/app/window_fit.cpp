/*
 * Size arithmetic for a desktop window and a browser canvas: both sides are multiplied by one
 * factor and rounded down, so the shape holds up to rounding and no scaled side falls below 1.
 */
#include "engine/app/window_fit.h"

#include <algorithm>
#include <cmath>

namespace eng {

WindowSize fitWindowToDisplay(WindowSize wanted, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
    // Room for the title bar and borders the window manager adds.
    constexpr float kRoom = 0.9f;
    float scale = std::min({1.0f, kRoom * float(usable.width) / float(wanted.width),
                            kRoom * float(usable.height) / float(wanted.height)});
    return {std::max(1, int(std::floor(float(wanted.width) * scale))),
            std::max(1, int(std::floor(float(wanted.height) * scale)))};
}

WindowSize canvasBackingSize(double cssWidth, double cssHeight, double density) {
    if (!(cssWidth >= 1) || !(cssHeight >= 1)) return {1, 1};
    double ratio = density > 0 ? std::min(density, kMaxCanvasDensity) : 1.0;
    double pixels = cssWidth * cssHeight * ratio * ratio;
    // Pixels grow with the square of the ratio, hence the root: 2000 x 1000 at density 2 is
    // 8,000,000 pixels, so the ratio drops to about 1.358 and gives 2715 x 1357.
    if (pixels > kMaxCanvasPixels) ratio *= std::sqrt(kMaxCanvasPixels / pixels);
    return {std::max(1, int(std::floor(cssWidth * ratio))), std::max(1, int(std::floor(cssHeight * ratio)))};
}

}  // namespace eng
