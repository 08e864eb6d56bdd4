/*
 * Draws the same quads through Renderer with clipping on and off and compares the resulting pixels
 * and counters. Each draw builds a short-lived Renderer over one shared SDL software renderer,
 * whose memory surface is cleared to grey first and copied out after, so a later draw cannot
 * disturb an earlier result. Textures of random texels expose shifted sampling, while textures of
 * one colour take the route where a quad really is cut. The last test compares that route with the
 * same geometry given straight to SDL.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace {

using namespace eng;

// Cutting quads to the view changes nothing that shows: every pixel is what the whole quad draws, and
// what cannot show is not submitted.
class RendererClipTest : public ::testing::Test {
  protected:
    // The view in pixels. The quads in the tests are placed against these numbers with y upwards,
    // so changing them alters which edges a case crosses.
    static constexpr int kW = 160, kH = 96;

    // The SDL renderer draws into the surface's memory, so it has to go first.
    void TearDown() override {
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    void open() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    }
    // A copy of the screen with the row padding left out, together with the counters, which would
    // otherwise be lost with the Renderer that draw() makes.
    struct Frame {
        std::vector<uint8_t> pixels;
        int clipped = 0, dropped = 0, drawCalls = 0;
    };
    // Draws the quads on a grey screen, cut or whole.
    Frame draw(const std::vector<std::array<Vertex, 4>>& quads, Texture* texture, bool clip,
               float scale = 1) {
        Frame f;
        {
            Renderer r(sdl_);
            r.setClipping(clip);
            SDL_SetRenderDrawColor(sdl_, 60, 60, 60, 255);
            SDL_RenderClear(sdl_);
            // The second argument is the view height in points: at scale 0.5 it is 96 / 0.5 = 192,
            // and the 160 pixels across show 320 points.
            r.beginFrame(scale, float(kH) / scale);
            for (const auto& q : quads) {
                const Vertex corners[4] = {q[0], q[1], q[2], q[3]};
                r.drawQuad(texture, corners, Blend::Alpha);
            }
            r.flush();
            // flush() only hands the last batch to SDL, which queues its commands; without this
            // second flush the surface could still hold older pixels when it is read below.
            SDL_RenderFlush(sdl_);
            // Read after the flush, because the last batch counts as a draw call only once it is
            // submitted.
            f.clipped = r.clippedQuadsThisFrame();
            f.dropped = r.droppedQuadsThisFrame();
            f.drawCalls = r.drawCallsThisFrame();
        }
        const auto* p = static_cast<const uint8_t*>(surface_->pixels);
        // Rows are copied without the padding that pitch may add, so byte i belongs to pixel i /
        // 4, counted row by row.
        for (int y = 0; y < kH; ++y)
            f.pixels.insert(f.pixels.end(), p + y * surface_->pitch, p + y * surface_->pitch + kW * 4);
        return f;
    }
    // Returns an empty string when the frames match. Otherwise the first differing byte is turned
    // into a position from the top left: byte 1300 is pixel 325, which is 5,2 on a view 160 wide.
    // Both frames must have the same size, as those from draw() do.
    static std::string firstDifference(const Frame& a, const Frame& b) {
        for (size_t i = 0; i < a.pixels.size(); ++i)
            if (a.pixels[i] != b.pixels[i])
                return "pixel " + std::to_string(i / 4 % kW) + "," + std::to_string(i / 4 / kW);
        return "";
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
};

// A picture of distinct texels, so that a texel off by one shows.
RefPtr<Texture> noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> px;
    // Alpha stays at 255, so a wrongly chosen texel shows at full strength and not mixed with the
    // grey.
    for (int i = 0; i < w * h; ++i)
        px.insert(px.end(), {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), 255});
    return Texture::createFromRGBA(w, h, px.data());
}

// One translucent colour throughout. At alpha 150 a pixel that is missed or blended twice ends up
// different from its neighbours, which an opaque colour would hide in the second case.
RefPtr<Texture> plain(int w, int h) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {20, 10, 30, 150});
    return Texture::createFromRGBA(w, h, px.data());
}

// Corners bottom-left, bottom-right, top-left, top-right of (x0, y0) - (x1, y1) with the texture's
// corners in that order too; `turned` runs u up the quad.
std::array<Vertex, 4> rect(float x0, float y0, float x1, float y1, Vec2 uvBL, Vec2 uvBR, Vec2 uvTL,
                           Color4B c = {255, 255, 255, 255}) {
    // The fourth corner completes the parallelogram: (1,1) + (0,0) - (0,1) gives (1,0) for an
    // upright picture. The same sum holds for mirrored and turned mappings.
    Vec2 uvTR = uvBR + uvTL - uvBL;
    return {Vertex{{x0, y0}, uvBL, c}, Vertex{{x1, y0}, uvBR, c}, Vertex{{x0, y1}, uvTL, c},
            Vertex{{x1, y1}, uvTR, c}};
}

TEST_F(RendererClipTest, QuadsPartlyOutsideDrawTheSamePixelsCut) {
    open();
    struct Case {
        const char* what;
        int texW, texH;
        std::array<Vertex, 4> quad;
        float scale;
        bool cut;  // the software renderer cuts only pictures of one colour
    };
    const Case cases[] = {
        {"over every edge", 8, 8, rect(-37.3f, -21.6f, 250.2f, 140.7f, {0, 1}, {1, 1}, {0, 0}), 1, false},
        {"over every edge, whole texels", 8, 8, rect(-40, -24, 248, 136, {0, 1}, {1, 1}, {0, 0}), 1, false},
        {"a plain picture off the left, mirrored", 16, 8,
         rect(-50.5f, 10, 90.25f, 70.5f, {1, 1}, {0, 1}, {1, 0}), 1, true},
        {"off the left, mirrored", 16, 8, rect(-50.5f, 10, 90.25f, 70.5f, {1, 1}, {0, 1}, {1, 0}), 1, false},
        {"off the top, upside down", 8, 16, rect(20, 40.4f, 120, 180.9f, {0, 0}, {1, 0}, {0, 1}), 1, false},
        {"a turned frame off the right", 8, 8, rect(100.2f, 5, 260, 90, {0, 1}, {0, 0}, {1, 1}), 1, false},
        {"power mode's backdrop", 4, 4,
         rect(-2048 + 80, -2048 + 48, 2048 + 80, 2048 + 48, {0, 1}, {1, 1}, {0, 0}), 1, true},
        {"a plain picture four views wide", 8, 8, rect(-560.5f, -400, 720, 480.3f, {0, 1}, {1, 1}, {0, 0}), 1,
         true},
        {"half a texture, half scale", 32, 32,
         rect(-100, -60, 260, 150, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}), 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The seed is fixed, so a failing case draws the same texels on the next run.
        RefPtr<Texture> t = c.cut ? plain(c.texW, c.texH) : noise(c.texW, c.texH, 7);
        Frame whole = draw({c.quad}, t.get(), false, c.scale);
        Frame cut = draw({c.quad}, t.get(), true, c.scale);
        // A noise picture must come through uncut even with clipping on, while a plain one must be
        // cut; both must look like the whole quad.
        EXPECT_EQ(cut.clipped, c.cut ? 1 : 0);
        EXPECT_EQ(whole.clipped, 0);
        EXPECT_EQ(firstDifference(whole, cut), "");
    }
}

// Checks the quads just beyond each edge. The one starting at x = 160 shares only the edge line
// with the view, whose last pixel column is 159, so it counts as outside.
TEST_F(RendererClipTest, QuadsWhollyOutsideAreDroppedAndCounted) {
    open();
    RefPtr<Texture> t = noise(8, 8, 3);
    const std::vector<std::array<Vertex, 4>> outside = {
        rect(-80, 10, -1, 50, {0, 1}, {1, 1}, {0, 0}),          // left
        rect(kW, 10, kW + 40, 50, {0, 1}, {1, 1}, {0, 0}),      // right, touching the edge
        rect(10, kH + 3, 50, kH + 90, {0, 1}, {1, 1}, {0, 0}),  // above
        rect(10, -90, 50, -0.5f, {0, 1}, {1, 1}, {0, 0}),       // below
    };
    Frame f = draw(outside, t.get(), true);
    EXPECT_EQ(f.dropped, 4);
    EXPECT_EQ(f.drawCalls, 0);
    Frame unclipped = draw(outside, t.get(), false);
    EXPECT_EQ(unclipped.dropped, 0);
    // All four share a texture and a blend mode, so without clipping they go out as one batch
    // although none of them shows.
    EXPECT_EQ(unclipped.drawCalls, 1);
    EXPECT_EQ(firstDifference(f, unclipped), "");
    // One inside among them: it alone is drawn.
    std::vector<std::array<Vertex, 4>> mixed = outside;
    // This quad lies fully inside, so it is neither dropped nor counted as clipped.
    mixed.push_back(rect(20, 20, 60, 60, {0, 1}, {1, 1}, {0, 0}));
    Frame m = draw(mixed, t.get(), true);
    EXPECT_EQ(m.dropped, 4);
    EXPECT_EQ(m.clipped, 0);
    EXPECT_EQ(m.drawCalls, 1);
}

// A stretched picture of one colour reaches the software renderer as a plain rectangle of that colour
// (tinted by the corners): it must cover the same pixels, within two steps of rounding (SDL's fills
// and copies round their blends apart), as SDL stretching the texture itself.
TEST_F(RendererClipTest, APlainPictureDrawsAsItsColourStretchedOrNot) {
    open();
    struct Case {
        const char* what;
        std::array<Vertex, 4> quad;
    };
    // The tint multiplies the picture's colour and alpha: the texture's alpha of 150 becomes 150 *
    // 180 / 255, about 106.
    const Color4B tint{200, 255, 100, 180};
    const Case cases[] = {
        {"whole texels", rect(10, 12, 90, 70, {0, 1}, {1, 1}, {0, 0})},
        {"fractional edges, tinted", rect(20.4f, 8.6f, 131.7f, 80.2f, {0, 1}, {1, 1}, {0, 0}, tint)},
        {"mirrored, over the edges", rect(-30.5f, -10, 200.25f, 120.5f, {1, 1}, {0, 1}, {1, 0}, tint)},
    };
    RefPtr<Texture> t = plain(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // draw() returns a copy of the pixels, so the direct drawing below may reuse the same
        // surface.
        Frame ours = draw({c.quad}, t.get(), true);
        // The same quad straight to SDL, textured.
        SDL_SetRenderDrawColor(sdl_, 60, 60, 60, 255);
        SDL_RenderClear(sdl_);
        SDL_Texture* tex = t->sdlTexture(sdl_);
        ASSERT_NE(tex, nullptr);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            const Vertex& q = c.quad[size_t(k)];
            // SDL counts y downwards, so the height is subtracted here: design y 12 becomes 84 and
            // y 70 becomes 26.
            v[k] = {{q.pos.x, float(kH) - q.pos.y},
                    {q.color.r, q.color.g, q.color.b, q.color.a},
                    {q.uv.x, q.uv.y}};
        }
        // Two triangles that share the diagonal from bottom right to top left.
        const int idx[6] = {0, 1, 2, 2, 1, 3};
        ASSERT_EQ(SDL_RenderGeometry(sdl_, tex, v, 4, idx, 6), 0) << SDL_GetError();
        SDL_RenderFlush(sdl_);
        const auto* p = static_cast<const uint8_t*>(surface_->pixels);
        int worst = 0, covered = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW * 4; ++x) {
                // The two sides step differently: the copy has tight rows of kW * 4 bytes, the
                // surface has rows of pitch bytes.
                int a = ours.pixels[size_t(y * kW * 4 + x)], b = p[y * surface_->pitch + x];
                worst = std::max(worst, std::abs(a - b));
                // Counts each pixel once, by its red byte, when SDL changed it from the grey 60.
                // The minimum below keeps the test from passing on two empty screens; the first
                // case alone covers 80 x 58 = 4640 pixels.
                if (x % 4 == 0 && b != 60) ++covered;
            }
        EXPECT_LE(worst, 2);
        EXPECT_GT(covered, 1000);
    }
}

}  // namespace
