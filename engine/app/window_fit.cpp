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

}  // namespace eng
