/*
 * Drives the director against an in-memory surface. The constructor builds surface, SDL renderer
 * and engine renderer in turn and then hands the last to the director; callers queue input, step
 * ticks and call render() before reading pixels or saving a picture. Since the director is shared,
 * input and ticks act on its one global state.
 */
#include "engine/app/headless.h"

#include <string>

#include <cstring>

#include <cstdio>

#include <cerrno>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace eng {

HeadlessDriver::HeadlessDriver(int widthPx, int heightPx) : width_(widthPx), height_(heightPx) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        log("Headless target failed: %s", SDL_GetError());
        // An early return leaves renderer_ null, which is what ok() reports and render() checks.
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        log("Software renderer failed: %s", SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
    renderer_->setSoftwareSurface(surface_);
    Director& d = Director::get();
    d.setFrameSize(width_, height_);
    d.setRenderer(renderer_.get());
}

HeadlessDriver::~HeadlessDriver() {
    Director& d = Director::get();
    // The director is reset while its renderer still exists. Teardown then runs against the order
    // of creation, as the SDL renderer draws into the surface and must go before it.
    d.reset();
    // Another renderer may have been set since; only this driver's own is withdrawn.
    if (d.renderer() == renderer_.get()) d.setRenderer(nullptr);
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessDriver::step(int ticks) {
    Director& d = Director::get();
    for (int i = 0; i < ticks; ++i) {
        // Asked before each tick, because a tick can itself stop the loop and the remaining ones
        // must not run.
        if (!d.isAnimating()) return;
        d.tick();
    }
}

void HeadlessDriver::render() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    Director::get().drawFrame();
    SDL_RenderPresent(sdl_);
}

void HeadlessDriver::touchBegan(Vec2 p, int id) {
    Director::get().input().touchBegan(id, p);
}
void HeadlessDriver::touchMoved(Vec2 p, int id) {
    Director::get().input().touchMoved(id, p);
}
void HeadlessDriver::touchEnded(Vec2 p, int id) {
    Director::get().input().touchEnded(id, p);
}
void HeadlessDriver::tap(Vec2 p, int id) {
    touchBegan(p, id);
    touchEnded(p, id);
}
void HeadlessDriver::backKey() {
    Director::get().input().keyReleased(kBackKeyCode);
}

Color4B HeadlessDriver::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than width * 4. RGBA32 stores the bytes as
    // red, green, blue, alpha on either endianness.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* px = row + x * 4;
    return {px[0], px[1], px[2], px[3]};
}

Color4B HeadlessDriver::pixelAtPoint(Vec2 p) const {
    Vec2 px = Director::get().pointToPixel(p);
    // Fractions are cut off, so 12.9 reads pixel 12.
    return pixel(int(px.x), int(px.y));
}

bool HeadlessDriver::savePng(const std::string& path) const {
    if (!surface_) return false;
    // Encoded in memory first, then written with every step checked: a full disk shows only at close.
    std::string png;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) return false;
    sink->hidden.unknown.data1 = &png;
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * n);
        // SDL expects the number of objects written, not bytes; n reports full success.
        return n;
    };
    sink->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    // The final 1 has SDL_image close the sink, which frees it through the close callback above.
    bool encoded = IMG_SavePNG_RW(surface_, sink, 1) == 0;
    // The file is opened only after encoding succeeded, so a failed encode leaves an existing
    // picture untouched.
    std::FILE* f = encoded ? std::fopen(path.c_str(), "wb") : nullptr;
    bool written = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose() stands first so that the file is closed even after a short write.
    if (f) written = std::fclose(f) == 0 && written;
    if (!written) {
        logError("Cannot write screenshot %s: %s", path.c_str(),
                 encoded ? std::strerror(errno) : IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
