#include "engine/render/renderer.h"

#include <SDL.h>

#include <cmath>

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
    quads_ = 0;
    drawCalls_ = 0;
    trace_.clear();
    vertices_ = 0;
}

void Renderer::setViewport(int x, int y, int w, int h) {
    flush();
    if (!sdl_ || !targetStack_.empty()) return;
    SDL_Rect r{x, y, w, h};
    SDL_RenderSetViewport(sdl_, &r);
}

void Renderer::useBatch(Texture* texture, Blend blend) {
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
    if (drawn == batchTexture_.get() && blend == batchBlend_) return;
    flush();
    batchTexture_ = drawn;
    batchBlend_ = blend;
}

void Renderer::pushVertex(float x, float y, float u, float v, Color4B color) {
    xy_.push_back(x * view_.scale);
    xy_.push_back((view_.height - y) * view_.scale);
    uv_.push_back(uOffset_ + u * uScale_);
    uv_.push_back(vOffset_ + v * vScale_);
    colors_.push_back(color);
    ++vertices_;
}

void Renderer::pushQuadIndices(int base, const Vertex (&corners)[4]) {
    // Corners arrive bottom-left, bottom-right, top-left, top-right. SDL's software renderer copies any
    // two triangles that make an axis-aligned rectangle as a plain (possibly flipped) rectangle, which
    // is wrong for a turned mapping (u running up the quad), mirrored or not. Such a quad is drawn as a
    // fan around its centre instead, which never pairs up into a rectangle.
    const Vertex &bl = corners[0], &br = corners[1], &tl = corners[2];
    bool turned = std::fabs(br.uv.x - bl.uv.x) + std::fabs(tl.uv.y - bl.uv.y) <
                  std::fabs(tl.uv.x - bl.uv.x) + std::fabs(br.uv.y - bl.uv.y);
    if (!turned) {
        static constexpr int kStraight[6] = {0, 1, 2, 2, 1, 3};
        for (int i : kStraight) indices_.push_back(base + i);
        return;
    }
    // The centre of the four vertices just pushed (already in pixels), at the average texture position.
    float cx = 0, cy = 0, cu = 0, cv = 0;
    for (int k = 0; k < 4; ++k) {
        size_t v = static_cast<size_t>(base + k);
        cx += xy_[2 * v] * 0.25f;
        cy += xy_[2 * v + 1] * 0.25f;
        cu += uv_[2 * v] * 0.25f;
        cv += uv_[2 * v + 1] * 0.25f;
    }
    xy_.push_back(cx);
    xy_.push_back(cy);
    uv_.push_back(cu);
    uv_.push_back(cv);
    colors_.push_back(colors_[static_cast<size_t>(base)]);
    ++vertices_;
    static constexpr int kFan[12] = {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0};
    for (int i : kFan) indices_.push_back(base + i);
}

void Renderer::drawQuad(Texture* texture, const Vertex (&corners)[4], Blend blend) {
    useBatch(texture, blend);
    ++quads_;
    bool inRange = true;
    for (const Vertex& c : corners) {
        inRange = inRange && c.uv.x >= 0 && c.uv.x <= 1 && c.uv.y >= 0 && c.uv.y <= 1;
    }
    if (!texture || inRange) {
        int base = static_cast<int>(colors_.size());
        for (const Vertex& c : corners) pushVertex(c.pos.x, c.pos.y, c.uv.x, c.uv.y, c.color);
        pushQuadIndices(base, corners);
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
    for (int i = 0; i < whole; ++i) indices_.push_back(base + indices[i]);
}

void Renderer::flush() {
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
    if (!sdl_) return;
    Texture* previous = targetStack_.empty() ? nullptr : targetStack_.back().get();
    SDL_SetRenderTarget(sdl_, previous ? previous->sdlTexture(sdl_) : nullptr);
}

}  // namespace eng
