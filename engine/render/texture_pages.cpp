#include "engine/render/texture_pages.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/log.h"

namespace eng {
namespace {

uint8_t* texelAt(SDL_Surface* s, int x, int y) {
    return static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x) * 4;
}

// Copies src to (x, y) of dst and repeats its outer rows and columns pad times around it.
void blitFramed(SDL_Surface* src, SDL_Surface* dst, int x, int y, int pad) {
    const int w = src->w, h = src->h;
    for (int row = -pad; row < h + pad; ++row) {
        const int from = row < 0 ? 0 : (row >= h ? h - 1 : row);
        const uint8_t* line =
            static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(from) * src->pitch;
        uint8_t* out = texelAt(dst, x, y + row);
        std::memcpy(out, line, static_cast<size_t>(w) * 4);
        for (int k = 1; k <= pad; ++k) {
            std::memcpy(out - 4 * k, line, 4);
            std::memcpy(out + 4 * (w - 1 + k), line + 4 * (w - 1), 4);
        }
    }
}

// A fresh page's room with the framed rectangles of its live images taken.
RectPacker spaceAround(const std::vector<WeakPtr<Texture>>& views) {
    constexpr int pad = TexturePages::kPadding;
    RectPacker space(TexturePages::kPageSize, TexturePages::kPageSize);
    for (const WeakPtr<Texture>& v : views) {
        const Texture* t = v.get();
        space.reserve(t->pageX() - pad, t->pageY() - pad, t->pixelWidth() + 2 * pad,
                      t->pixelHeight() + 2 * pad);
    }
    return space;
}

}  // namespace

TexturePages::Page* TexturePages::pageWithRoom(const std::string& group, int w, int h, int& x, int& y) {
    // A page whose images are all gone is dropped (a scene change releases its backgrounds); without
    // this, every change would pack the next scene into fresh pages for good.
    std::erase_if(pages_, [](Page& p) {
        const size_t before = p.views.size();
        std::erase_if(p.views, [](const WeakPtr<Texture>& v) { return !v; });
        // The room of images that are gone takes new ones: a page kept by one survivor would
        // otherwise hold its dead space for good, and reloaded images would open page after page.
        if (!p.views.empty() && p.views.size() != before) p.space = spaceAround(p.views);
        return p.views.empty();
    });
    for (Page& p : pages_) {
        if (p.group == group && p.space.insert(w, h, x, y)) return &p;
    }
    Texture* blank = Texture::createBlank(kPageSize, kHeightStep);
    if (!blank) return nullptr;
    blank->path_ = "page " + std::to_string(pages_.size() + 1) + " of " + (group.empty() ? "(top)" : group);
    pages_.push_back({blank, group, RectPacker(kPageSize, kPageSize), {}});
    Page& fresh = pages_.back();
    return fresh.space.insert(w, h, x, y) ? &fresh : nullptr;
}

bool TexturePages::pack(Texture* texture, const std::string& group) {
    if (!texture || texture->isTarget() || texture->page() || !texture->surface()) return false;
    const int w = texture->pixelWidth(), h = texture->pixelHeight();
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    // An image that cannot share its row or its column with another of its size would leave most of
    // a page empty.
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    if (2 * pw > kPageSize && 2 * ph > kPageSize) return false;
    int x = 0, y = 0;
    Page* page = pageWithRoom(group, pw, ph, x, y);
    if (!page) return false;
    if (!grow(*page, y + ph)) return false;
    x += kPadding;
    y += kPadding;
    Texture* pt = page->texture.get();
    blitFramed(texture->surface(), pt->surface(), x, y, kPadding);
    pt->markDirty(x - kPadding, y - kPadding, pw, ph);
    if (!texture->viewPage(pt, x, y)) return false;
    page->views.emplace_back(texture);
    return true;
}

bool TexturePages::grow(Page& page, int bottom) {
    Texture* pt = page.texture.get();
    if (bottom <= pt->pixelHeight()) return true;
    const int height = std::min(kPageSize, (bottom + kHeightStep - 1) / kHeightStep * kHeightStep);
    if (!pt->growBlank(height)) return false;
    // The views point into the old rows. Dead ones stay listed until pageWithRoom frees their room.
    for (const WeakPtr<Texture>& v : page.views) {
        if (Texture* t = v.get()) t->surface_->pixels = texelAt(pt->surface_, t->pageX_, t->pageY_);
    }
    return true;
}

void TexturePages::clear() {
    pages_.clear();
}

}  // namespace eng
