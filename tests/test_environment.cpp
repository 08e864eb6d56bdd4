#include <cstdlib>

namespace {

// Every test runs without a display or a sound card, however it is started (ctest, by hand, a debugger).
const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
