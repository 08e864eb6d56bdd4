// Large blended fills straight into a software renderer's surface. SDL's software renderer blends a
// rectangle of one colour into a four-byte surface pixel by pixel through its format's masks (about
// 4 ns a pixel: a darkening mask over the whole screen costs a quarter of a frame); the same sums over
// the bytes of a row vectorise. The results are SDL's to the bit: its premultiplied colour, its
// truncating division by 255, alpha included.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/renderer.h"

namespace eng {
namespace {

// Smaller rectangles are not worth leaving the batch for.
constexpr int kMinPixels = 128 * 128;

// The byte (0..3, in memory order on this machine) a channel mask covers, or -1 if it covers no whole
// byte.
int byteOf(Uint32 mask) {
    for (int k = 0; k < 4; ++k) {
        Uint32 m = 0xffu << (8 * k);
        if (mask == m) {
            return SDL_BYTEORDER == SDL_LIL_ENDIAN ? k : 3 - k;
        }
    }
    return -1;
}

// Every byte scaled by `by` / 255, truncated as SDL's DRAW_MUL: (m + 1 + (m >> 8)) >> 8 is m / 255 for
// every product m of two bytes, and all of it fits 16 bits (vector lanes). Then the premultiplied
// colour, which never carries into the next byte.
// Its own function: inlined into the fill, whose path GCC guesses cold, it is not vectorised.
// `keep` clears the byte a surface without alpha pads with, which SDL writes as zero.
[[gnu::noinline]] void blendRow(uint8_t* __restrict px, int pixels, uint16_t by, uint32_t add,
                                uint32_t keep) {
    const int bytes = 4 * pixels;
    for (int i = 0; i < bytes; ++i) {
        const uint16_t m = uint16_t(px[i] * by);
        px[i] = uint8_t(uint16_t(m + 1 + (m >> 8)) >> 8);
    }
    for (int x = 0; x < pixels; ++x) {
        uint32_t v;
        std::memcpy(&v, px + 4 * x, 4);
        v = (v + add) & keep;
        std::memcpy(px + 4 * x, &v, 4);
    }
}

// dst = src * a + dst * (1 - a) for each channel, alpha included: SDL premultiplies the colour by
// alpha and scales the target by 255 - alpha, each truncated; the sum never carries into the next byte.
// `ab` is the alpha byte, or the padding byte when `padded` (the surface has no alpha).
void blendRect(SDL_Surface* s, const SDL_Rect& r, Color4B c, int rb, int gb, int bb, int ab, bool padded) {
    const uint32_t a = c.a, inva = 255u - a;
    uint8_t add[4];
    add[rb] = uint8_t(c.r * a / 255);
    add[gb] = uint8_t(c.g * a / 255);
    add[bb] = uint8_t(c.b * a / 255);
    add[ab] = padded ? 0 : uint8_t(a);
    uint32_t addWord;
    std::memcpy(&addWord, add, 4);
    uint8_t keepBytes[4] = {0xff, 0xff, 0xff, 0xff};
    if (padded) keepBytes[ab] = 0;
    uint32_t keep;
    std::memcpy(&keep, keepBytes, 4);
    auto* base = static_cast<uint8_t*>(s->pixels);
    const ptrdiff_t pitch = s->pitch;
    for (int y = r.y; y < r.y + r.h; ++y) {
        blendRow(base + ptrdiff_t(y) * pitch + ptrdiff_t(r.x) * 4, r.w, uint16_t(inva), addWord, keep);
    }
}

bool whole(float v) {
    return std::floor(v) == v && std::fabs(v) < 1e7f;
}

}  // namespace

bool Renderer::fillInPlace(const Vertex (&q)[4], Blend blend) {
    if (!surface_ || !sdl_ || !software_ || blend != Blend::Alpha || !targetStack_.empty()) return false;
    const Vertex &bl = q[0], &br = q[1], &tl = q[2], &tr = q[3];
    const bool upright =
        bl.pos.x == tl.pos.x && br.pos.x == tr.pos.x && bl.pos.y == br.pos.y && tl.pos.y == tr.pos.y;
    if (!upright) return false;
    for (const Vertex& v : q)
        if (v.color.r != bl.color.r || v.color.g != bl.color.g || v.color.b != bl.color.b ||
            v.color.a != bl.color.a)
            return false;
    const SDL_PixelFormat* f = surface_->format;
    if (f->BytesPerPixel != 4 || !surface_->pixels || SDL_MUSTLOCK(surface_)) return false;
    const int rb = byteOf(f->Rmask), gb = byteOf(f->Gmask), bb = byteOf(f->Bmask);
    // A window's surface usually has no alpha: its fourth byte is padding.
    const bool padded = f->Amask == 0;
    const int ab = padded ? 6 - rb - gb - bb : byteOf(f->Amask);
    if (rb < 0 || gb < 0 || bb < 0 || ab < 0 || ab > 3 || rb == gb || gb == bb || rb == bb) return false;
    // The pixels SDL would fill: the same sums as the vertices it would get, whole pixels only (SDL
    // truncates fractional edges, which is left to it).
    const float x0 = bl.pos.x * view_.scale, x1 = br.pos.x * view_.scale;
    const float y0 = (view_.height - tl.pos.y) * view_.scale, y1 = (view_.height - bl.pos.y) * view_.scale;
    if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1)) return false;
    SDL_Rect port{};
    SDL_RenderGetViewport(sdl_, &port);
    SDL_Rect r{port.x + int(std::min(x0, x1)), port.y + int(std::min(y0, y1)), int(std::fabs(x1 - x0)),
               int(std::fabs(y1 - y0))};
    if (int64_t(r.w) * r.h < kMinPixels) return false;
    const SDL_Rect surfaceRect{0, 0, surface_->w, surface_->h};
    SDL_Rect visible{}, shown{};
    if (!SDL_IntersectRect(&port, &surfaceRect, &visible)) return true;
    if (SDL_IntersectRect(&r, &visible, &shown)) {
        flush();
        SDL_RenderFlush(sdl_);  // what is queued lands first
        blendRect(surface_, shown, bl.color, rb, gb, bb, ab, padded);
    }
    ++drawCalls_;
    if (tracing_) trace_.push_back({nullptr, blend, 2});
    return true;
}

}  // namespace eng
