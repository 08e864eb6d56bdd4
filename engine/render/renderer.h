#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

// Blend modes the game uses: sprites and labels draw with straight alpha; particles bring their own
// source/destination factors (GL enum values from their files) which map to one of these.
enum class Blend : uint8_t { Alpha, Additive, Opaque, Multiply };
Blend blendFromGL(int src, int dst);

struct Vertex {
    Vec2 pos;  // design points, origin bottom-left
    Vec2 uv;   // normalised texture coordinates, (0,0) = the image's top-left texel (rows run down, as in
               // sheet rectangles); outside 0..1 repeats where the texture repeats, else clamps to the edge
    Color4B color;
};

// A quad in its own node's space, as a sprite keeps it from frame to frame: corners bottom-left,
// bottom-right, top-left, top-right, with their texture coordinates. settle() after changing them.
struct QuadShape {
    Vec2 corner[4];
    Vec2 uv[4];
    bool turned = false;    // the mapping runs up the quad: drawn as a fan (see Renderer::pushQuadIndices)
    bool inTexture = true;  // every uv within 0..1: nothing to split
    void settle();
};

// Collects textured geometry and submits it with SDL_RenderGeometry: one call per run of geometry that
// shares texture and blend mode.
class Renderer {
  public:
    // A null SDL renderer batches and counts but draws nothing (measurements, tests).
    explicit Renderer(SDL_Renderer* sdl);
    // Drops the textures' copies on this SDL renderer: destroy this before the SDL_Renderer.
    ~Renderer();
    SDL_Renderer* sdl() const { return sdl_; }
    // The surface a software renderer draws into, where its owner made one (headless runs): large
    // blended rectangles of one colour on the screen are then blended there in place, as SDL blends
    // them pixel for pixel but many times quicker. Null (the default) leaves everything to SDL.
    void setSoftwareSurface(SDL_Surface* surface) { surface_ = surface; }

    // Maps design points to the target's pixels: pixel = (x * scale, (viewHeight - y) * scale).
    void beginFrame(float pointsToPixels, float viewHeightPoints);
    // The part of the screen the frame draws into (pixels, top-left origin); the rest stays as cleared.
    // Pushed targets draw into their whole texture and the screen gets this area back on return.
    void setViewport(int x, int y, int w, int h);
    // Four corners in the order bottom-left, bottom-right, top-left, top-right. A texture with repeat
    // wrapping and uv beyond 0..1 is split at the texture's edges (SDL_Renderer has no wrap mode); on a
    // clamped axis the part beyond the texture shows the edge texels.
    void drawQuad(Texture* texture, const Vertex (&corners)[4], Blend blend);
    // The same quad with its corners given in node space, under `world`, in one colour: the arrays are
    // those of drawQuad above, built straight into the batch where nothing needs cutting or splitting.
    void drawQuad(Texture* texture, const Affine& world, const QuadShape& shape, Color4B color, Blend blend);
    // On by default; off sends every quad through the general path above (tests compare the two).
    void setDirectQuads(bool on) { direct_ = on; }
    // Whether a quad's texture runs up it rather than across (a frame stored turned on its sheet), from
    // the uv of its bottom-left, bottom-right and top-left corners.
    static bool turnedMapping(const Vec2& bl, const Vec2& br, const Vec2& tl) {
        return std::fabs(br.x - bl.x) + std::fabs(tl.y - bl.y) <
               std::fabs(tl.x - bl.x) + std::fabs(br.y - bl.y);
    }
    static bool inUnitSquare(const Vec2& uv) { return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1; }
    // The software renderer fills upright rectangles of one colour at least this large (square points)
    // instead of stretching their picture over them.
    static constexpr float kMinFlatArea = 128 * 128;
    // Indexed triangles (the wave grid mesh, particles). No repeat splitting: uv is clamped to 0..1.
    // A call with an index outside 0..vertexCount-1 is dropped whole (with a log line).
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, Blend blend);
    void flush();
    // Fills the current target (screen or pushed texture) with a colour, after drawing what is queued.
    void clear(Color4B color);

    // Draw into an off-screen target until popTarget; targets nest.
    void pushTarget(Texture* target, float pointsToPixels, float viewHeightPoints);
    void popTarget();

    // Quads wholly outside the visible rectangle since beginFrame: they are not submitted. Quads partly
    // outside it (axis-aligned, one colour) are cut to it, their texture coordinates with them.
    int droppedQuadsThisFrame() const { return dropped_; }
    // On by default; off submits every quad whole (comparisons in tests and benchmarks).
    void setClipping(bool on) { clipping_ = on; }
    int clippedQuadsThisFrame() const { return clipped_; }
    // drawQuad calls since beginFrame (a split quad counts once).
    int quadsThisFrame() const { return quads_; }
    // Of those, the ones built straight into the batch (the direct drawQuad, nothing to cut or split).
    int directQuadsThisFrame() const { return directQuads_; }
    int drawCallsThisFrame() const { return drawCalls_; }
    // Vertices handed to SDL since beginFrame, after repeat splitting (4 per piece of a quad).
    int verticesThisFrame() const { return vertices_; }

    // What each draw call of the frame drew, in order, while tracing is on (tests and tuning).
    struct BatchTrace {
        const Texture* texture;
        Blend blend;
        int triangles;
    };
    void setTracing(bool on) {
        tracing_ = on;
        trace_.clear();
    }
    const std::vector<BatchTrace>& trace() const { return trace_; }
    // The very arrays each draw call hands to SDL, kept while capturing is on (benchmarks submit them
    // again raw, to weigh what building them costs).
    struct Submission {
        RefPtr<Texture> texture;  // the batch texture (a page, for packed pictures); null: untextured
        Blend blend;
        std::vector<float> xy, uv;
        std::vector<Color4B> colors;
        std::vector<int> indices;
    };
    void setCapturing(bool on) {
        capturing_ = on;
        captured_.clear();
    }
    const std::vector<Submission>& captured() const { return captured_; }

  private:
    struct View {
        float scale;
        float height;
    };
    // A growable array of plain values that hands out room for several at once behind one capacity
    // check (a quad's vertices, its indices).
    template <class T>
    class Buffer {
      public:
        T* extend(size_t n) {
            if (n > capacity_ - size_) grow(size_ + n);
            T* at = data_ + size_;
            size_ += n;
            return at;
        }
        void reserve(size_t n) {
            if (n > capacity_) grow(n);
        }
        void clear() { size_ = 0; }
        bool empty() const { return size_ == 0; }
        size_t size() const { return size_; }
        T* data() { return data_; }
        const T& operator[](size_t i) const { return data_[i]; }
        std::vector<T> copy() const { return {data_, data_ + size_}; }

      private:
        void grow(size_t n) {
            store_.resize(std::max(2 * store_.size(), n));
            data_ = store_.data();
            capacity_ = store_.size();
        }
        std::vector<T> store_;
        T* data_ = nullptr;
        size_t size_ = 0, capacity_ = 0;
    };
    // The visible rectangle in design points, read from SDL once per change of view or viewport.
    struct Visible {
        bool known = false;
        bool unbounded = true;  // nothing to cut against (no SDL renderer, an empty viewport)
        float left = 0, right = 0, bottom = 0, top = 0;
    };
    const Visible& visible();
    // Starts a new batch unless the running one draws this texture (or its page) with this blend, and
    // maps the texture's uv into the batch texture. The next quad of the same texture is the quick case.
    void useBatch(Texture* texture, Blend blend) {
        if (texture && texture == mapped_.get() && blend == batchBlend_ && batchTexture_ &&
            texture->page() == mappedPage_ && texture->pageX() == mappedX_ && texture->pageY() == mappedY_)
            return;
        mapBatch(texture, blend);
    }
    void mapBatch(Texture* texture, Blend blend);
    void submit();
    void pushVertex(float x, float y, float u, float v, Color4B color);
    // The four corners as vertices of the batch, with their indices.
    void pushQuad(const Vertex (&corners)[4]);
    void pushQuadIndices(int base, const Vertex (&corners)[4]);
    // Whether drawQuad would submit these corners as they stand: wholly in view (or not cut at all) and
    // not a flat rectangle for the software renderer.
    bool takesWhole(const Vec2 (&pos)[4], Blend blend);
    // The direct case of drawQuad: the batch is chosen, the corners go in as they are.
    void pushPlacedQuad(const Vec2 (&pos)[4], const QuadShape& shape, Color4B color);
    // A turned quad's four vertices from `base` as a fan around a centre vertex added here.
    void pushFanIndices(int base);
    // The fan's triangles, the centre being vertex 4.
    static constexpr int kFan[12] = {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0};
    void emitSplitQuad(const Vertex (&corners)[4], const Texture& texture);
    // Whether the quad cannot show, shows whole, or shows in part: then `cut` holds that part.
    enum class Clip { Dropped, Whole, Cut };
    Clip clipToView(const Vertex (&corners)[4], const Texture* texture, Vertex (&cut)[4]);
    // True when the untextured quad was blended straight into surface_ (see setSoftwareSurface).
    bool fillInPlace(const Vertex (&corners)[4], Blend blend);

    SDL_Renderer* sdl_;
    SDL_Surface* surface_ = nullptr;
    View view_{1, 768};
    std::vector<View> viewStack_;
    std::vector<RefPtr<Texture>> targetStack_;  // null entries stand for the screen
    RefPtr<Texture> batchTexture_;              // held so a texture released mid-frame outlives its batch
    Blend batchBlend_ = Blend::Alpha;
    // The texture useBatch last mapped into the running batch (and the page it was on then): the next
    // quad of the same texture keeps the batch and its mapping as they are. Cleared by flush.
    RefPtr<Texture> mapped_;
    const Texture* mappedPage_ = nullptr;
    int mappedX_ = 0, mappedY_ = 0;
    Visible visible_;
    // Maps the drawn texture's uv into the batch texture (a page holding it), set by useBatch.
    float uOffset_ = 0, vOffset_ = 0, uScale_ = 1, vScale_ = 1;
    Buffer<float> xy_;
    Buffer<float> uv_;
    Buffer<Color4B> colors_;  // same layout as SDL_Color
    Buffer<int> indices_;
    std::vector<double> cutsS_, cutsT_;  // scratch for repeat splitting
    int quads_ = 0;
    int directQuads_ = 0;
    int drawCalls_ = 0;
    int vertices_ = 0;
    int dropped_ = 0;
    int clipped_ = 0;
    bool loggedDrawFailure_ = false;
    bool loggedSplitLimit_ = false;
    bool software_ = false;  // SDL's software renderer rounds source rectangles to whole texels
    bool tracing_ = false;
    bool clipping_ = true;
    bool direct_ = true;
    std::vector<BatchTrace> trace_;
    bool capturing_ = false;
    std::vector<Submission> captured_;
};

inline void Renderer::drawQuad(Texture* texture, const Affine& world, const QuadShape& shape, Color4B color,
                               Blend blend) {
    const Vec2 pos[4] = {world.apply(shape.corner[0]), world.apply(shape.corner[1]),
                         world.apply(shape.corner[2]), world.apply(shape.corner[3])};
    if (direct_ && texture && shape.inTexture && takesWhole(pos, blend)) {
        ++quads_;
        ++directQuads_;
        useBatch(texture, blend);
        pushPlacedQuad(pos, shape, color);
        return;
    }
    const Vertex q[4] = {{pos[0], shape.uv[0], color},
                         {pos[1], shape.uv[1], color},
                         {pos[2], shape.uv[2], color},
                         {pos[3], shape.uv[3], color}};
    drawQuad(texture, q, blend);
}

inline bool Renderer::takesWhole(const Vec2 (&p)[4], Blend blend) {
    if (clipping_) {
        const Visible& vis = visible_.known ? visible_ : visible();
        if (!vis.unbounded) {
            // As clipToView decides it: not dropped, and not cut.
            float minX = p[0].x, maxX = minX, minY = p[0].y, maxY = minY;
            for (const Vec2& c : p) {
                minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
            }
            if (!(maxX > vis.left && minX < vis.right && maxY > vis.bottom && minY < vis.top)) return false;
            if (!(minX >= vis.left && maxX <= vis.right && minY >= vis.bottom && maxY <= vis.top))
                return false;
        }
    }
    // A large upright rectangle may be filled as its colour instead (see asFlatRectangle).
    if (software_ && blend == Blend::Alpha && p[0].x == p[2].x && p[1].x == p[3].x && p[0].y == p[1].y &&
        p[2].y == p[3].y)
        return std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y)) < kMinFlatArea;
    return true;
}

inline void Renderer::pushPlacedQuad(const Vec2 (&p)[4], const QuadShape& shape, Color4B color) {
    // Every value is worked out before the first store: stores into the batch would otherwise make
    // the compiler fear they overwrite the corners or the mapping, and read them again.
    const float scale = view_.scale, height = view_.height;
    const float u0 = uOffset_, v0 = vOffset_, us = uScale_, vs = vScale_;
    float xy[10], uv[10];
    for (int k = 0; k < 4; ++k) {
        xy[2 * k] = p[k].x * scale;
        xy[2 * k + 1] = (height - p[k].y) * scale;
        uv[2 * k] = u0 + shape.uv[k].x * us;
        uv[2 * k + 1] = v0 + shape.uv[k].y * vs;
    }
    const int base = static_cast<int>(colors_.size());
    // Stored value by value: a copy of whole vectors would read back the separate stores that built
    // them, which the processor cannot forward.
    auto store = [&](auto vertexCount, const int* pattern) {
        constexpr size_t nv = decltype(vertexCount)::value, ni = nv == 5 ? 12 : 6;
        float* xyAt = xy_.extend(2 * nv);
        float* uvAt = uv_.extend(2 * nv);
        int* ixAt = indices_.extend(ni);
        Color4B* colAt = colors_.extend(nv);
        for (size_t k = 0; k < 2 * nv; ++k) xyAt[k] = xy[k];
        for (size_t k = 0; k < 2 * nv; ++k) uvAt[k] = uv[k];
        for (size_t k = 0; k < ni; ++k) ixAt[k] = base + pattern[k];
        for (size_t k = 0; k < nv; ++k) colAt[k] = color;
        vertices_ += static_cast<int>(nv);
    };
    if (!shape.turned) {
        static constexpr int kPair[6] = {0, 1, 2, 2, 1, 3};
        store(std::integral_constant<size_t, 4>{}, kPair);
        return;
    }
    // As pushFanIndices: the centre, summed in the same order.
    float cx = 0, cy = 0, cu = 0, cv = 0;
    for (int k = 0; k < 4; ++k) {
        cx += xy[2 * k] * 0.25f;
        cy += xy[2 * k + 1] * 0.25f;
        cu += uv[2 * k] * 0.25f;
        cv += uv[2 * k + 1] * 0.25f;
    }
    xy[8] = cx;
    xy[9] = cy;
    uv[8] = cu;
    uv[9] = cv;
    store(std::integral_constant<size_t, 5>{}, kFan);
}

}  // namespace eng
