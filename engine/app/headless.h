#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/math.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

class Renderer;

// Runs the director without a window: a software render target, ticks as fast as asked, frames drawn
// only on request. Tests and the --headless command line drive it.
class HeadlessDriver {
  public:
    HeadlessDriver(int widthPx = 1365, int heightPx = 768);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // Runs n fixed ticks (nothing while the director's loop is stopped).
    void step(int ticks = 1);
    // Draws the current state into the target.
    void render();

    // Input in design points.
    void touchBegan(Vec2 p, int id = 0);
    void touchMoved(Vec2 p, int id = 0);
    void touchEnded(Vec2 p, int id = 0);
    void tap(Vec2 p, int id = 0);  // began and ended in one tick
    void backKey();

    int widthPx() const { return width_; }
    int heightPx() const { return height_; }
    // Pixel at window coordinates (top-left origin) of the last render.
    Color4B pixel(int x, int y) const;
    // Pixel under a design point.
    Color4B pixelAtPoint(Vec2 p) const;
    bool savePng(const std::string& path) const;
    Renderer& renderer() { return *renderer_; }

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace eng
