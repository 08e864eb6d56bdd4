#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"

namespace eng {
namespace {

static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are handed to SDL as SDL_Color");

// GL blend factor values, as particle files store them.
constexpr int kGlZero = 0;
constexpr int kGlOne = 1;
constexpr int kGlSrcColor = 0x0300;
constexpr int kGlOneMinusSrcColor = 0x0301;
constexpr int kGlOneMinusSrcAlpha = 0x0303;
constexpr int kGlDstColor = 0x0306;

SDL_BlendMode sdlBlend(Blend b) {
    switch (b) {
        case Blend::Additive:
            return SDL_BLENDMODE_ADD;
        case Blend::Opaque:
            return SDL_BLENDMODE_NONE;
        case Blend::Multiply:
            return SDL_BLENDMODE_MOD;
        case Blend::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// A batch of 2000 sprites without reallocation.
constexpr size_t kReservedVertices = 8192;

}  // namespace

void QuadShape::settle() {
    turned = Renderer::turnedMapping(uv[0], uv[1], uv[2]);
    inTexture = true;
    for (const Vec2& c : uv) inTexture = inTexture && Renderer::inUnitSquare(c);
}

Blend blendFromGL(int src, int dst) {
    if ((src == kGlDstColor && (dst == kGlZero || dst == kGlOneMinusSrcAlpha)) ||
        (src == kGlZero && dst == kGlSrcColor)) {
        return Blend::Multiply;
    }
    if (dst == kGlOne || dst == kGlOneMinusSrcColor) return Blend::Additive;
    if (dst == kGlOneMinusSrcAlpha) return Blend::Alpha;
    if (src == kGlOne && dst == kGlZero) return Blend::Opaque;
    return Blend::Alpha;
}

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    xy_.reserve(kReservedVertices * 2);
    uv_.reserve(kReservedVertices * 2);
    colors_.reserve(kReservedVertices);
    indices_.reserve(kReservedVertices / 4 * 6);
    cutsS_.reserve(64);
    cutsT_.reserve(64);
    SDL_RendererInfo info{};
    software_ = sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
    batchTexture_.reset();
    mapped_.reset();
    targetStack_.clear();
    Texture::releaseRendererCopies(sdl_);
}

void Renderer::beginFrame(float pointsToPixels, float viewHeightPoints) {
    if (!targetStack_.empty()) {
        log("Renderer: %zu render targets still pushed at the start of a frame", targetStack_.size());
        while (!targetStack_.empty()) popTarget();
    }
    flush();
    view_ = {pointsToPixels, viewHeightPoints};
    visible_.known = false;
    quads_ = 0;
    directQuads_ = 0;
    drawCalls_ = 0;
    trace_.clear();
    vertices_ = 0;
    dropped_ = 0;
    clipped_ = 0;
}

void Renderer::setViewport(int x, int y, int w, int h) {
    flush();
    visible_.known = false;
    if (!sdl_ || !targetStack_.empty()) return;
    SDL_Rect r{x, y, w, h};
    SDL_RenderSetViewport(sdl_, &r);
}

void Renderer::mapBatch(Texture* texture, Blend blend) {
    Texture* drawn = texture;
    uOffset_ = vOffset_ = 0;
    uScale_ = vScale_ = 1;
    Texture* page = texture ? texture->page() : nullptr;
    if (page && page->params().filter == texture->params().filter) {
        const float pw = static_cast<float>(page->pixelWidth()), ph = static_cast<float>(page->pixelHeight());
        drawn = page;
        uOffset_ = static_cast<float>(texture->pageX()) / pw;
        vOffset_ = static_cast<float>(texture->pageY()) / ph;
        uScale_ = static_cast<float>(texture->pixelWidth()) / pw;
        vScale_ = static_cast<float>(texture->pixelHeight()) / ph;
    }
    if (drawn != batchTexture_.get() || blend != batchBlend_) {
        flush();
        batchTexture_ = drawn;
        batchBlend_ = blend;
    }
    mapped_ = texture;
    mappedPage_ = texture ? texture->page() : nullptr;
    mappedX_ = texture ? texture->pageX() : 0;
    mappedY_ = texture ? texture->pageY() : 0;
}

void Renderer::pushVertex(float x, float y, float u, float v, Color4B color) {
    float* xy = xy_.extend(2);
    float* uv = uv_.extend(2);
    xy[0] = x * view_.scale;
    xy[1] = (view_.height - y) * view_.scale;
    uv[0] = uOffset_ + u * uScale_;
    uv[1] = vOffset_ + v * vScale_;
    *colors_.extend(1) = color;
    ++vertices_;
}

void Renderer::pushQuad(const Vertex (&c)[4]) {
    const int base = static_cast<int>(colors_.size());
    float* xy = xy_.extend(8);
    float* uv = uv_.extend(8);
    Color4B* col = colors_.extend(4);
    for (int k = 0; k < 4; ++k) {
        xy[2 * k] = c[k].pos.x * view_.scale;
        xy[2 * k + 1] = (view_.height - c[k].pos.y) * view_.scale;
        uv[2 * k] = uOffset_ + c[k].uv.x * uScale_;
        uv[2 * k + 1] = vOffset_ + c[k].uv.y * vScale_;
        col[k] = c[k].color;
    }
    vertices_ += 4;
    pushQuadIndices(base, c);
}

void Renderer::pushQuadIndices(int base, const Vertex (&corners)[4]) {
    // Corners arrive bottom-left, bottom-right, top-left, top-right. SDL's software renderer copies any
    // two triangles that make an axis-aligned rectangle as a plain (possibly flipped) rectangle, which
    // is wrong for a turned mapping (u running up the quad), mirrored or not. Such a quad is drawn as a
    // fan around its centre instead, which never pairs up into a rectangle.
    if (turnedMapping(corners[0].uv, corners[1].uv, corners[2].uv)) {
        pushFanIndices(base);
        return;
    }
    int* ix = indices_.extend(6);
    ix[0] = base;
    ix[1] = base + 1;
    ix[2] = base + 2;
    ix[3] = base + 2;
    ix[4] = base + 1;
    ix[5] = base + 3;
}

void Renderer::pushFanIndices(int base) {
    // The centre of the four vertices just pushed (already in pixels), at the average texture position.
    float cx = 0, cy = 0, cu = 0, cv = 0;
    for (int k = 0; k < 4; ++k) {
        size_t v = static_cast<size_t>(base + k);
        cx += xy_[2 * v] * 0.25f;
        cy += xy_[2 * v + 1] * 0.25f;
        cu += uv_[2 * v] * 0.25f;
        cv += uv_[2 * v + 1] * 0.25f;
    }
    float* xy = xy_.extend(2);
    float* uv = uv_.extend(2);
    xy[0] = cx;
    xy[1] = cy;
    uv[0] = cu;
    uv[1] = cv;
    const Color4B first = colors_[static_cast<size_t>(base)];
    *colors_.extend(1) = first;
    ++vertices_;
    int* ix = indices_.extend(12);
    for (int i = 0; i < 12; ++i) ix[i] = base + kFan[i];
}

namespace {
// A small picture whose texels are all alike; larger ones are not looked at.
bool uniformPicture(const Texture& t) {
    constexpr int kMaxTexels = 256;
    SDL_Surface* px = t.surface();
    if (!px || px->w * px->h > kMaxTexels || px->format->BytesPerPixel != 4) return false;
    const auto* row0 = static_cast<const uint8_t*>(px->pixels);
    uint32_t first;
    std::memcpy(&first, row0, 4);
    for (int y = 0; y < px->h; ++y) {
        const auto* row = row0 + y * px->pitch;
        for (int x = 0; x < px->w; ++x) {
            uint32_t v;
            std::memcpy(&v, row + x * 4, 4);
            if (v != first) return false;
        }
    }
    return true;
}
}  // namespace

const Renderer::Visible& Renderer::visible() {
    if (visible_.known) return visible_;
    visible_ = Visible{};
    visible_.known = true;
    if (!sdl_ || view_.scale <= 0) return visible_;
    SDL_Rect port{};
    SDL_RenderGetViewport(sdl_, &port);
    if (port.w <= 0 || port.h <= 0) return visible_;
    visible_.unbounded = false;
    visible_.left = 0;
    visible_.right = float(port.w) / view_.scale;
    visible_.top = view_.height;
    visible_.bottom = view_.height - float(port.h) / view_.scale;
    return visible_;
}

Renderer::Clip Renderer::clipToView(const Vertex (&q)[4], const Texture* texture, Vertex (&out)[4]) {
    const Visible& vis = visible();
    if (vis.unbounded) return Clip::Whole;
    const float left = vis.left, right = vis.right, top = vis.top, bottom = vis.bottom;
    float minX = q[0].pos.x, maxX = minX, minY = q[0].pos.y, maxY = minY;
    for (const Vertex& c : q) {
        minX = std::min(minX, c.pos.x), maxX = std::max(maxX, c.pos.x);
        minY = std::min(minY, c.pos.y), maxY = std::max(maxY, c.pos.y);
    }
    if (!(maxX > left && minX < right && maxY > bottom && minY < top)) {
        ++dropped_;
        return Clip::Dropped;
    }
    if (minX >= left && maxX <= right && minY >= bottom && maxY <= top) return Clip::Whole;
    // Only a rectangle whose texture runs linearly over it, in one colour, is cut: the cut keeps every
    // pixel it draws.
    const Vertex &bl = q[0], &br = q[1], &tl = q[2], &tr = q[3];
    const bool square = bl.pos.x == tl.pos.x && br.pos.x == tr.pos.x && bl.pos.y == br.pos.y &&
                        tl.pos.y == tr.pos.y && bl.pos.x != br.pos.x && bl.pos.y != tl.pos.y;
    if (!square) return Clip::Whole;
    const Vec2 duS = br.uv - bl.uv, duT = tl.uv - bl.uv;
    const Vec2 far = bl.uv + duS + duT;
    if (std::fabs(far.x - tr.uv.x) > 1e-6f || std::fabs(far.y - tr.uv.y) > 1e-6f) return Clip::Whole;
    for (const Vertex& c : q)
        if (c.color.r != bl.color.r || c.color.g != bl.color.g || c.color.b != bl.color.b ||
            c.color.a != bl.color.a)
            return Clip::Whole;
    // The visible part as fractions along bottom-left -> bottom-right (s) and bottom-left -> top-left (t).
    auto span = [](float from, float to, float lo, float hi, float& a, float& b) {
        float fa = (lo - from) / (to - from), fb = (hi - from) / (to - from);
        a = std::clamp(std::min(fa, fb), 0.0f, 1.0f);
        b = std::clamp(std::max(fa, fb), 0.0f, 1.0f);
    };
    float s0, s1, t0, t1;
    span(bl.pos.x, br.pos.x, left, right, s0, s1);
    span(bl.pos.y, tl.pos.y, bottom, top, t0, t1);
    if (s0 <= 0 && s1 >= 1 && t0 <= 0 && t1 >= 1) return Clip::Whole;
    const Vec2 dpS = br.pos - bl.pos, dpT = tl.pos - bl.pos;
    const Vertex base = bl;
    auto at = [&](float s, float t) {
        Vertex v = base;
        v.pos = base.pos + dpS * s + dpT * t;
        v.uv = base.uv + duS * s + duT * t;
        return v;
    };
    Vertex cut[4] = {at(s0, t0), at(s1, t0), at(s0, t1), at(s1, t1)};
    // The software renderer rounds the source rectangles it copies to whole texels, differently for a
    // quad it clips itself than for one cut here: there only pictures of one colour (power mode's
    // stretched backdrop, plain quads) are cut, which no rounding can change.
    if (software_ && texture && !uniformPicture(*texture)) return Clip::Whole;
    for (int k = 0; k < 4; ++k) out[k] = cut[k];
    ++clipped_;
    return Clip::Cut;
}

namespace {
// A large upright rectangle filled with a picture of one colour (power mode's mask, the screen flashes)
// is that colour's rectangle: SDL's software renderer fills one quickly but stretches a texture over it
// slowly: the corners then take the texel's colour (tintByTexel). Alpha blending only (SDL's fills
// and copies agree on it), and small quads stay in their batch; the size is the drawn one, so a cut
// quad is drawn as the whole one would be.
bool asFlatRectangle(const Texture& texture, Blend blend, const Vertex (&drawn)[4]) {
    const Vertex &bl = drawn[0], &br = drawn[1], &tl = drawn[2], &tr = drawn[3];
    const bool upright =
        bl.pos.x == tl.pos.x && br.pos.x == tr.pos.x && bl.pos.y == br.pos.y && tl.pos.y == tr.pos.y;
    if (blend != Blend::Alpha || !upright) return false;
    return std::fabs((br.pos.x - bl.pos.x) * (tl.pos.y - bl.pos.y)) >= Renderer::kMinFlatArea &&
           uniformPicture(texture);
}

// The corners of a rectangle asFlatRectangle took, in the colour of its picture.
void tintByTexel(const Texture& texture, Vertex (&q)[4]) {
    SDL_Surface* px = texture.surface();
    uint32_t texel;
    std::memcpy(&texel, px->pixels, 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(texel, px->format, &r, &g, &b, &a);
    auto mod = [](uint8_t c, uint8_t by) { return uint8_t((int(c) * int(by) + 127) / 255); };
    for (Vertex& v : q) {
        v.color.r = mod(v.color.r, r);
        v.color.g = mod(v.color.g, g);
        v.color.b = mod(v.color.b, b);
        v.color.a = mod(v.color.a, a);
    }
}
}  // namespace

void Renderer::drawQuad(Texture* texture, const Vertex (&drawn)[4], Blend blend) {
    ++quads_;
    // The caller's corners as they are, unless cut or tinted here (no copy: it would wait on the
    // caller's stores).
    const Vertex(*q)[4] = &drawn;
    Vertex changed[4];
    if (clipping_) {
        const Clip c = clipToView(drawn, texture, changed);
        if (c == Clip::Dropped) return;
        if (c == Clip::Cut) q = &changed;
    }
    if (software_ && texture && asFlatRectangle(*texture, blend, drawn)) {
        if (q != &changed) std::copy(std::begin(drawn), std::end(drawn), std::begin(changed));
        tintByTexel(*texture, changed);
        q = &changed;
        texture = nullptr;
    }
    const Vertex(&corners)[4] = *q;
    if (!texture && fillInPlace(corners, blend)) return;
    useBatch(texture, blend);
    bool inRange = true;
    for (const Vertex& c : corners) inRange = inRange && inUnitSquare(c.uv);
    if (!texture || inRange) {
        pushQuad(corners);
        return;
    }
    emitSplitQuad(corners, *texture);
}

void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, Blend blend) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            log("Renderer: dropping a mesh whose index %d is outside its %d vertices", indices[i],
                vertexCount);
            return;
        }
    }
    useBatch(texture, blend);
    int base = static_cast<int>(colors_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        pushVertex(v.pos.x, v.pos.y, SDL_clamp(v.uv.x, 0.0f, 1.0f), SDL_clamp(v.uv.y, 0.0f, 1.0f), v.color);
    }
    int whole = indexCount - indexCount % 3;
    int* ix = indices_.extend(size_t(whole));
    for (int i = 0; i < whole; ++i) ix[i] = base + indices[i];
}

void Renderer::flush() {
    mapped_.reset();
    mappedPage_ = nullptr;
    if (indices_.empty()) {
        xy_.clear();
        uv_.clear();
        colors_.clear();
        batchTexture_.reset();
        return;
    }
    if (tracing_) trace_.push_back({batchTexture_.get(), batchBlend_, static_cast<int>(indices_.size() / 3)});
    if (!sdl_) {
        ++drawCalls_;  // no SDL renderer (measurements, tests): batches are counted, nothing is drawn
    } else {
        submit();
    }
    xy_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    batchTexture_.reset();
}

void Renderer::submit() {
    SDL_Texture* tex = nullptr;
    if (batchTexture_) {
        tex = batchTexture_->sdlTexture(sdl_);
        if (!tex) return;  // the texture logged its upload failure
        SDL_SetTextureBlendMode(tex, sdlBlend(batchBlend_));
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(batchBlend_));
    }
    if (capturing_)
        captured_.push_back(
            {batchTexture_, batchBlend_, xy_.copy(), uv_.copy(), colors_.copy(), indices_.copy()});
    int rc = SDL_RenderGeometryRaw(
        sdl_, tex, xy_.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(colors_.data()),
        sizeof(Color4B), tex ? uv_.data() : nullptr, 2 * sizeof(float), static_cast<int>(colors_.size()),
        indices_.data(), static_cast<int>(indices_.size()), sizeof(int));
    ++drawCalls_;
    if (rc != 0 && !loggedDrawFailure_) {
        log("Renderer: SDL_RenderGeometryRaw failed: %s", SDL_GetError());
        loggedDrawFailure_ = true;
    }
}

void Renderer::clear(Color4B color) {
    flush();
    if (!sdl_) return;
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl_);
}

void Renderer::pushTarget(Texture* target, float pointsToPixels, float viewHeightPoints) {
    flush();
    RefPtr<Texture> current = targetStack_.empty() ? nullptr : targetStack_.back();
    if (!target || !target->isTarget()) {
        // Keep drawing where we were, and keep push and pop balanced.
        log("Renderer: cannot draw into %s", target ? "a texture that is not a render target" : "no texture");
        targetStack_.push_back(current);
    } else if (sdl_ && !target->sdlTexture(sdl_)) {
        targetStack_.push_back(current);  // the texture logged why
    } else if (sdl_ && SDL_SetRenderTarget(sdl_, target->sdlTexture(sdl_)) != 0) {
        log("Renderer: cannot draw into a %dx%d target: %s", target->pixelWidth(), target->pixelHeight(),
            SDL_GetError());
        targetStack_.push_back(current);
    } else {
        targetStack_.push_back(target);
    }
    viewStack_.push_back(view_);
    view_ = {pointsToPixels, viewHeightPoints};
    visible_.known = false;
}

void Renderer::popTarget() {
    if (targetStack_.empty()) {
        log("Renderer: popTarget without a pushed target");
        return;
    }
    flush();
    targetStack_.pop_back();
    view_ = viewStack_.back();
    viewStack_.pop_back();
    visible_.known = false;
    if (!sdl_) return;
    Texture* previous = targetStack_.empty() ? nullptr : targetStack_.back().get();
    SDL_SetRenderTarget(sdl_, previous ? previous->sdlTexture(sdl_) : nullptr);
}

}  // namespace eng
