/*
 * Checks Renderer through what it leaves in a small memory surface and through its per-frame
 * counters. A test opens a surface, clears it, begins a frame, queues quads or triangles, and
 * reads pixels back after a flush or a popped target has pushed the batch out. Coordinates go in
 * with y upwards and come back as rows counted from the top, so expected strings read downwards.
 * The remaining tests need no surface: one maps GL blend factors to blend modes, the other runs a
 * Renderer that has no SDL renderer at all.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_support.h"

namespace eng {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// Wraps the four corners so that quad() can return them by value; drawQuad() expects them as
// bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex v[4];
};

// Axis-aligned quad from design points (x0, y0) bottom-left to (x1, y1) top-right; uTop/vTop are the uv
// of the top-left corner, uBottomRight/vBottom of the bottom-right one (v grows downwards in the image).
Quad quad(float x0, float y0, float x1, float y1, float u0, float vTop, float u1, float vBottom,
          Color4B c = kWhite) {
    // The lower corners take vBottom and the upper ones vTop, which keeps the picture upright
    // although v grows downwards while y grows upwards.
    return {{{{x0, y0}, {u0, vBottom}, c},
             {{x1, y0}, {u1, vBottom}, c},
             {{x0, y1}, {u0, vTop}, c},
             {{x1, y1}, {u1, vTop}, c}}};
}

RefPtr<Texture> solid(Color4B c, int w = 1, int h = 1) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    return Texture::createFromRGBA(w, h, px.data());
}

// Rows of cells from the top, each cell block x block texels. SDL's software triangle filler loses
// precision on textures of one or two texels, so turned quads get blocks of several texels.
RefPtr<Texture> image(const std::vector<std::vector<Color4B>>& rows, int block = 1) {
    // Each row is written block times and each cell block times within it, so 2 x 2 cells with a
    // block of 8 make a 16 x 16 texture. There must be at least one row, and the rows must be
    // equally long, because the width is taken from the first.
    std::vector<uint8_t> px;
    for (const auto& row : rows) {
        for (int by = 0; by < block; ++by) {
            for (Color4B c : row) {
                for (int bx = 0; bx < block; ++bx) px.insert(px.end(), {c.r, c.g, c.b, c.a});
            }
        }
    }
    return Texture::createFromRGBA(static_cast<int>(rows[0].size()) * block,
                                   static_cast<int>(rows.size()) * block, px.data());
}

::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b)) {
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want (" << int(want.r)
               << "," << int(want.g) << "," << int(want.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

// A software renderer drawing into a memory surface: no video subsystem needed.
class RendererTest : public ::testing::Test {
  protected:
    // The pool is drained after the renderer has closed, so objects waiting in it do not last into
    // the next test.
    void TearDown() override {
        close();
        AutoreleasePool::drain();
    }

    // May be called again within a test: the old surface and renderers are closed first, so each
    // case can start on a fresh screen.
    void open(int w, int h) {
        close();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<Renderer>(sdl_);
    }
    // Taken down from the top: the Renderer uses the SDL renderer, which in turn draws into the
    // surface. The pointers are cleared so that another call does nothing.
    void close() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        sdl_ = nullptr;
        surface_ = nullptr;
    }
    // Goes straight to SDL and past the Renderer's batches, so it belongs before the drawing of a
    // frame.
    void clearTo(Color4B c) {
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(sdl_);
    }
    // Carries out what SDL has queued, but not what the Renderer still holds in its batch; that
    // needs flush() or popTarget() first. Here y counts from the top of the surface.
    Color4B pixel(int x, int y) {
        SDL_RenderFlush(sdl_);
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // One letter per pixel along a row (or column): R, G, B, Y, K (black), W, '?' otherwise.
    std::string letters(bool row, int fixed, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            // With row set, `fixed` is the y of a row read from the left; otherwise it is the x of
            // a column read from the top.
            Color4B c = row ? pixel(i, fixed) : pixel(fixed, i);
            const std::pair<char, Color4B> names[] = {{'R', kRed},    {'G', kGreen}, {'B', kBlue},
                                                      {'Y', kYellow}, {'K', kBlack}, {'W', kWhite}};
            char l = '?';
            for (const auto& [ch, col] : names) {
                // The named colours differ by 255 in at least one channel, so with a tolerance of
                // 8 no pixel can match two of them.
                if (near(c, col, 8)) l = ch;
            }
            out.push_back(l);
        }
        return out;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// Each of the four texels covers 4 x 4 pixels, and the samples at 1 and 6 stay clear of the seams
// between them.
TEST_F(RendererTest, QuadLandsUprightWithDesignYUp) {
    open(8, 8);
    clearTo(kBlack);
    // Texel rows from the top: red green / blue yellow.
    RefPtr<Texture> t = image({{kRed, kGreen}, {kBlue, kYellow}});
    renderer_->beginFrame(1, 8);
    Quad q = quad(0, 0, 8, 8, 0, 0, 1, 1);
    renderer_->drawQuad(t.get(), q.v, Blend::Alpha);
    renderer_->flush();
    EXPECT_TRUE(near(pixel(1, 1), kRed));  // top-left of the window shows the top-left texel
    EXPECT_TRUE(near(pixel(6, 1), kGreen));
    EXPECT_TRUE(near(pixel(1, 6), kBlue));
    EXPECT_TRUE(near(pixel(6, 6), kYellow));
}

TEST_F(RendererTest, TurnedFrameComesOutUpright) {
    // The page holds the picture turned 90 degrees clockwise: its left column runs along the page's top.
    open(8, 8);
    clearTo(kBlack);
    RefPtr<Texture> page = image({{kRed, kGreen}, {kBlue, kYellow}}, 8);
    renderer_->beginFrame(1, 8);
    // Here u runs up the quad and v runs across it. The bottom-left corner reads the page's red
    // cell and the top-left its green one, so the upper rows show green then yellow and the lower
    // rows red then blue.
    const Vertex corners[4] = {{{0, 0}, {0, 0}, kWhite},
                               {{8, 0}, {0, 1}, kWhite},
                               {{0, 8}, {1, 0}, kWhite},
                               {{8, 8}, {1, 1}, kWhite}};
    renderer_->drawQuad(page.get(), corners, Blend::Alpha);
    renderer_->flush();
    EXPECT_EQ(letters(true, 2, 8), "GGGGYYYY");
    EXPECT_EQ(letters(true, 6, 8), "RRRRBBBB");
}

TEST_F(RendererTest, DesignPointsScaleAndFlipIntoPixels) {
    open(8, 8);
    clearTo(kBlack);
    RefPtr<Texture> white = solid(kWhite);
    renderer_->beginFrame(2, 4);                  // 4 points tall, 2 pixels per point
    // A pixel row is (4 - y) * 2, which puts y = 1 at row 6 and y = 0 at row 8.
    Quad q = quad(1, 0, 2, 1, 0, 0, 1, 1, kRed);  // points x 1..2, y 0..1: pixels x 2..4, y 6..8
    renderer_->drawQuad(white.get(), q.v, Blend::Alpha);
    renderer_->flush();
    EXPECT_EQ(letters(true, 7, 8), "KKRRKKKK");
    EXPECT_EQ(letters(false, 3, 8), "KKKKKKRR");
}

TEST_F(RendererTest, BlendModesCombineWithTheTarget) {
    struct Case {
        Blend blend;
        Color4B expected;
    };
    // Source (255, 128, 0) at alpha 128 over (100, 200, 240).
    const Case cases[] = {
        {Blend::Alpha, {178, 164, 120, 255}},
        {Blend::Additive, {228, 255, 240, 255}},
        {Blend::Opaque, {255, 128, 0, 255}},
        {Blend::Multiply, {100, 100, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.blend));
        // A new renderer for each case keeps the blend state of one from reaching the next.
        open(4, 4);
        clearTo({100, 200, 240, 255});
        RefPtr<Texture> white = solid(kWhite);
        renderer_->beginFrame(1, 4);
        Quad q = quad(0, 0, 4, 4, 0, 0, 1, 1, {255, 128, 0, 128});
        renderer_->drawQuad(white.get(), q.v, c.blend);
        renderer_->flush();
        EXPECT_TRUE(near(pixel(2, 2), c.expected));
    }
}

TEST_F(RendererTest, TextureAlphaBlendsStraight) {
    open(4, 4);
    clearTo(kBlue);
    // The texture's colour is stored without its alpha multiplied in. Blending then gives red 255
    // * 128 / 255 = 128; a colour that had been multiplied beforehand would come out near 64.
    RefPtr<Texture> halfRed = solid({255, 0, 0, 128});
    renderer_->beginFrame(1, 4);
    Quad q = quad(0, 0, 4, 4, 0, 0, 1, 1);
    renderer_->drawQuad(halfRed.get(), q.v, Blend::Alpha);
    renderer_->flush();
    EXPECT_TRUE(near(pixel(1, 1), {128, 0, 127, 255}));
}

TEST_F(RendererTest, UntexturedQuadUsesVertexColour) {
    open(4, 4);
    clearTo(kBlack);
    renderer_->beginFrame(1, 4);
    Quad q = quad(0, 2, 4, 4, 0, 0, 0, 0, kGreen);  // top half
    // A null texture means the vertex colour alone fills the quad, so the zero texture coordinates
    // have no effect.
    renderer_->drawQuad(nullptr, q.v, Blend::Alpha);
    renderer_->flush();
    EXPECT_EQ(letters(false, 1, 4), "GGKK");
}

// A batch ends when the texture or the blend mode changes. In "aa+a" the texture stays the same,
// yet the additive quad splits the run into three draw calls.
TEST_F(RendererTest, BatchesRunsOfOneTextureAndBlend) {
    open(8, 8);
    RefPtr<Texture> a = solid(kRed), b = solid(kGreen);
    struct Case {
        const char* sequence;  // a/b: texture, '+': the same texture as before but additive
        int drawCalls;
    };
    const Case cases[] = {
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
         1},
        {"ab", 2},
        {"aabb", 2},
        {"abab", 4},
        {"aa+a", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        renderer_->beginFrame(1, 8);
        // The same renderer serves all cases, so beginFrame() has to set the counters back to
        // zero.
        EXPECT_EQ(renderer_->drawCallsThisFrame(), 0);
        EXPECT_EQ(renderer_->quadsThisFrame(), 0);
        Texture* last = a.get();
        int n = 0;
        for (const char* p = c.sequence; *p; ++p, ++n) {
            Blend blend = *p == '+' ? Blend::Additive : Blend::Alpha;
            // A '+' leaves `last` alone, so only the blend mode differs from the quad before it.
            if (*p != '+') last = *p == 'a' ? a.get() : b.get();
            // The position wraps after eight quads, which keeps the long sequence inside the view.
            Quad q = quad(float(n % 8), 0, float(n % 8) + 1, 1, 0, 0, 1, 1);
            renderer_->drawQuad(last, q.v, blend);
        }
        renderer_->flush();
        EXPECT_EQ(renderer_->drawCallsThisFrame(), c.drawCalls);
        // Quads and vertices count what was queued, however it was split into batches.
        EXPECT_EQ(renderer_->quadsThisFrame(), n);
        EXPECT_EQ(renderer_->verticesThisFrame(), 4 * n);
    }
}

// A flush may come at any moment, so an empty one must leave the counter alone.
TEST_F(RendererTest, FlushWithNothingQueuedIsNotADrawCall) {
    open(4, 4);
    renderer_->beginFrame(1, 4);
    renderer_->flush();
    renderer_->flush();
    EXPECT_EQ(renderer_->drawCallsThisFrame(), 0);
}

TEST_F(RendererTest, RepeatAndClampAcrossTheTextureEdge) {
    struct Case {
        const char* what;
        Wrap wrap;
        float u0, u1;
        const char* row;  // 16 pixels of a texture red | green
    };
    // Over 16 pixels, u from 0 to 2 gives 8 pixels per repeat and 4 per texel. For the last case u
    // runs from -1 to 3, or 4 pixels per unit: four pixels left of the texture take the red edge,
    // two more show the red texel, and the other ten are green.
    const Case cases[] = {
        {"two repeats", Wrap::Repeat, 0, 2, "RRRRGGGGRRRRGGGG"},
        {"half-texel start", Wrap::Repeat, 0.5f, 2.5f, "GGGGRRRRGGGGRRRR"},
        {"far scroll", Wrap::Repeat, 5000, 5002, "RRRRGGGGRRRRGGGG"},
        {"negative", Wrap::Repeat, -1, 1, "RRRRGGGGRRRRGGGG"},
        {"mirrored", Wrap::Repeat, 2, 0, "GGGGRRRRGGGGRRRR"},
        {"inside", Wrap::Repeat, 0, 1, "RRRRRRRRGGGGGGGG"},
        {"clamp to edge", Wrap::Clamp, 0, 2, "RRRRGGGGGGGGGGGG"},
        {"clamp both sides", Wrap::Clamp, -1, 3, "RRRRRRGGGGGGGGGG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(16, 2);
        clearTo(kBlack);
        RefPtr<Texture> t = image({{kRed, kGreen}});
        // Nearest filtering keeps the seam between the texels sharp, so each pixel is plainly red
        // or green.
        t->setParams({Filter::Nearest, c.wrap, Wrap::Clamp});
        renderer_->beginFrame(1, 2);
        Quad q = quad(0, 0, 16, 2, c.u0, 0, c.u1, 1);
        renderer_->drawQuad(t.get(), q.v, Blend::Alpha);
        renderer_->flush();
        EXPECT_EQ(letters(true, 1, 16), c.row);
        EXPECT_EQ(renderer_->drawCallsThisFrame(), 1);  // the pieces stay in one batch
    }
}

TEST_F(RendererTest, VerticalRepeatFollowsImageRows) {
    open(2, 16);
    clearTo(kBlack);
    RefPtr<Texture> t = image({{kRed}, {kGreen}});  // red on top
    t->setParams({Filter::Nearest, Wrap::Clamp, Wrap::Repeat});
    renderer_->beginFrame(1, 16);
    // v runs from 0 at the top to 2 at the bottom, so a repeat takes 8 rows and each texel 4 of
    // them.
    Quad q = quad(0, 0, 2, 16, 0, 0, 1, 2);
    renderer_->drawQuad(t.get(), q.v, Blend::Alpha);
    renderer_->flush();
    EXPECT_EQ(letters(false, 1, 16), "RRRRGGGGRRRRGGGG");
}

TEST_F(RendererTest, RotatedMappingRepeatsAlongTheOtherSide) {
    // u runs up the quad and v across it, as for a frame stored turned in its page.
    open(16, 2);
    clearTo(kBlack);
    RefPtr<Texture> t = image({{kRed}, {kGreen}}, 8);
    t->setParams({Filter::Nearest, Wrap::Clamp, Wrap::Repeat});
    renderer_->beginFrame(1, 2);
    // v goes from 0 on the left to 2 on the right while u changes only with height, so the split
    // has to follow v across the quad's width.
    const Vertex corners[4] = {{{0, 0}, {1, 0}, kWhite},
                               {{16, 0}, {1, 2}, kWhite},
                               {{0, 2}, {0, 0}, kWhite},
                               {{16, 2}, {0, 2}, kWhite}};
    renderer_->drawQuad(t.get(), corners, Blend::Alpha);
    renderer_->flush();
    EXPECT_EQ(letters(true, 1, 16), "RRRRGGGGRRRRGGGG");
}

// A quad is cut wherever v passes a whole number, so that each piece stays within one copy of the
// texture. From 0.5 to 1.5 it passes 1 and makes two pieces, while 3 to 3.25 passes nothing and
// stays whole.
TEST_F(RendererTest, BeamSplitsIntoOnePiecePerRepeat) {
    open(40, 64);
    RefPtr<Texture> beam = solid(kWhite, 40, 64);
    beam->setParams({Filter::Linear, Wrap::Clamp, Wrap::Repeat});
    struct Case {
        float v0, v1;
        int pieces;
    };
    const Case cases[] = {{0, 20, 20}, {5000, 5021, 21}, {0.5f, 1.5f, 2}, {0, 1, 1}, {3, 3.25f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v0);
        renderer_->beginFrame(1, 64);
        // The quad is 1365 points tall in a view of 64, and the pieces above the view still count
        // towards the vertices.
        Quad q = quad(0, 0, 40, 1365, 0, c.v0, 1, c.v1);
        renderer_->drawQuad(beam.get(), q.v, Blend::Additive);
        renderer_->flush();
        EXPECT_EQ(renderer_->verticesThisFrame(), 4 * c.pieces);
        // However many pieces it becomes, the caller's quad counts once.
        EXPECT_EQ(renderer_->quadsThisFrame(), 1);
    }
}

TEST_F(RendererTest, SplitPiecesInterpolateCornerColours) {
    open(16, 2);
    clearTo(kBlack);
    RefPtr<Texture> t = solid(kWhite, 2, 1);
    t->setParams({Filter::Nearest, Wrap::Repeat, Wrap::Clamp});
    renderer_->beginFrame(1, 2);
    // Red on the left edge fading to blue on the right, across four repeats.
    const Vertex corners[4] = {
        {{0, 0}, {0, 1}, kRed}, {{16, 0}, {4, 1}, kBlue}, {{0, 2}, {0, 0}, kRed}, {{16, 2}, {4, 0}, kBlue}};
    renderer_->drawQuad(t.get(), corners, Blend::Opaque);
    renderer_->flush();
    Color4B mid = pixel(8, 1);
    EXPECT_TRUE(near(mid, {128, 0, 128, 255}, 20));
    // The centre of this pixel is 1.5 / 16 of the way across, so about 231 of the red remains; the
    // blue check on the other side mirrors it.
    EXPECT_GT(pixel(1, 1).r, 200);
    EXPECT_GT(pixel(14, 1).b, 200);
}

TEST_F(RendererTest, TrianglesDrawAndBadIndicesAreDropped) {
    open(4, 4);
    clearTo(kBlack);
    RefPtr<Texture> white = solid(kWhite);
    const Vertex verts[4] = {{{0, 0}, {0, 1}, kYellow},
                             {{4, 0}, {1, 1}, kYellow},
                             {{0, 2}, {0, 0}, kYellow},
                             {{4, 2}, {1, 0}, kYellow}};
    const int good[6] = {0, 1, 2, 2, 1, 3};
    // With four vertices the valid indices are 0 to 3. One index out of range drops the whole
    // call, which logs a single line and queues no vertices.
    const int bad[3] = {0, 1, 4};
    renderer_->beginFrame(1, 4);
    {
        // The capture ends with this block, so only the bad call is counted.
        test::LogCapture logs;
        renderer_->drawTriangles(white.get(), verts, 4, bad, 3, Blend::Alpha);
        EXPECT_EQ(logs.lines.size(), 1u);
    }
    EXPECT_EQ(renderer_->verticesThisFrame(), 0);
    renderer_->drawTriangles(white.get(), verts, 4, good, 6, Blend::Alpha);
    renderer_->flush();
    EXPECT_EQ(renderer_->drawCallsThisFrame(), 1);
    // Triangles add to the vertices and draw calls but not to the quad count.
    EXPECT_EQ(renderer_->quadsThisFrame(), 0);
    EXPECT_EQ(letters(false, 1, 4), "KKYY");
}

// Each push saves where drawing went before, and each pop goes back to it: from the inner target
// to the outer one, then to the screen.
TEST_F(RendererTest, TargetsNestAndComeOutUpright) {
    open(4, 4);
    clearTo(kBlack);
    RefPtr<Texture> white = solid(kWhite);
    RefPtr<Texture> target = Texture::createTarget(4, 4);
    RefPtr<Texture> inner = Texture::createTarget(2, 2);
    renderer_->beginFrame(1, 4);

    renderer_->pushTarget(target.get(), 1, 4);
    renderer_->clear(kBlue);
    Quad bottom = quad(0, 0, 4, 2, 0, 0, 1, 1, kRed);
    renderer_->drawQuad(white.get(), bottom.v, Blend::Alpha);
    renderer_->pushTarget(inner.get(), 1, 2);
    renderer_->clear(kGreen);
    renderer_->popTarget();
    renderer_->popTarget();
    // No flush is needed before reading, since popTarget() has already sent out what was queued
    // for the target.
    EXPECT_EQ(letters(false, 1, 4), "KKKK");  // the screen is untouched so far

    Quad whole = quad(0, 0, 4, 4, 0, 0, 1, 1);
    // The target shows blue above red, just as it was drawn, so its rows need no flipping by the
    // caller.
    renderer_->drawQuad(target.get(), whole.v, Blend::Opaque);
    Quad corner = quad(3, 3, 4, 4, 0, 0, 1, 1);  // top-right pixel from the inner target
    renderer_->drawQuad(inner.get(), corner.v, Blend::Opaque);
    renderer_->flush();
    EXPECT_EQ(letters(false, 1, 4), "BBRR");
    EXPECT_EQ(letters(true, 0, 4), "BBBG");
}

// A target that was never pushed gets its SDL texture during a flush, and clearing that texture
// means switching SDL's render target for a moment. Drawing must then return to the outer target,
// or the quads of that flush would land elsewhere.
TEST_F(RendererTest, FirstUseOfATargetInsideAnotherKeepsDrawingThere) {
    open(4, 4);
    clearTo(kBlack);
    RefPtr<Texture> white = solid(kWhite);
    RefPtr<Texture> outer = Texture::createTarget(4, 4);
    RefPtr<Texture> fresh = Texture::createTarget(4, 4);
    renderer_->beginFrame(1, 4);
    renderer_->pushTarget(outer.get(), 1, 4);
    renderer_->clear(kBlue);
    Quad whole = quad(0, 0, 4, 4, 0, 0, 1, 1);
    renderer_->drawQuad(fresh.get(), whole.v, Blend::Alpha);  // uploaded (and cleared) at the next flush
    Quad top = quad(0, 2, 4, 4, 0, 0, 1, 1, kRed);
    renderer_->drawQuad(white.get(), top.v, Blend::Alpha);
    renderer_->popTarget();
    // The red quad must not have reached the screen, which stays black until the outer target is
    // drawn to it.
    EXPECT_EQ(letters(false, 1, 4), "KKKK");
    renderer_->drawQuad(outer.get(), whole.v, Blend::Opaque);
    renderer_->flush();
    // The fresh target is transparent, so the blue in the lower half shows that drawing it changed
    // nothing.
    EXPECT_EQ(letters(false, 1, 4), "RRBB");
}

// A refused push logs one line and leaves the destination as it was. The caller still makes the
// matching pop, and what was drawn in between ends up on the screen.
TEST_F(RendererTest, PushingANonTargetKeepsDrawingWhereItWas) {
    open(4, 4);
    clearTo(kBlack);
    RefPtr<Texture> plain = solid(kWhite);
    renderer_->beginFrame(1, 4);
    {
        test::LogCapture logs;
        renderer_->pushTarget(plain.get(), 1, 4);
        EXPECT_EQ(logs.lines.size(), 1u);
    }
    Quad q = quad(0, 0, 4, 4, 0, 0, 1, 1, kGreen);
    renderer_->drawQuad(plain.get(), q.v, Blend::Alpha);
    renderer_->popTarget();
    EXPECT_EQ(letters(true, 1, 4), "GGGG");
}

// A pop without a push reports itself in one log line and does not fail.
TEST_F(RendererTest, UnbalancedPopIsHarmless) {
    open(4, 4);
    renderer_->beginFrame(1, 4);
    test::LogCapture logs;
    renderer_->popTarget();
    EXPECT_EQ(logs.lines.size(), 1u);
}

// The texture is made before any renderer exists and outlives the first one. SDL destroys a
// renderer's textures along with it, so the second draw needs a new SDL copy made from the
// texture's own pixels.
TEST_F(RendererTest, TextureMovesToANewRenderer) {
    RefPtr<Texture> t = solid(kRed);
    open(4, 4);
    renderer_->beginFrame(1, 4);
    Quad q = quad(0, 0, 4, 4, 0, 0, 1, 1);
    renderer_->drawQuad(t.get(), q.v, Blend::Alpha);
    renderer_->flush();
    open(4, 4);  // the old renderer goes away with the texture's copy on it
    clearTo(kBlack);
    renderer_->beginFrame(1, 4);
    renderer_->drawQuad(t.get(), q.v, Blend::Alpha);
    renderer_->flush();
    EXPECT_EQ(letters(true, 1, 4), "RRRR");
}

TEST(BlendFromGL, MapsFactorPairsToTheClosestMode) {
    // These are the numeric values of the OpenGL blend factors, written out so that the test needs
    // no GL header.
    constexpr int kZero = 0, kOne = 1, kSrcColor = 768, kSrcAlpha = 770, kOneMinusSrcAlpha = 771,
                  kDstColor = 774, kOneMinusSrcColor = 769;
    struct Case {
        int src, dst;
        Blend expected;
    };
    // Pairs without an exact counterpart go to a near mode: a source factor of one with one minus
    // source alpha becomes Alpha. An unknown pair falls back to Alpha as well.
    const Case cases[] = {
        {kSrcAlpha, kOneMinusSrcAlpha, Blend::Alpha},
        {kOne, kOneMinusSrcAlpha, Blend::Alpha},
        {kSrcAlpha, kOne, Blend::Additive},
        {kOne, kOne, Blend::Additive},
        {kOne, kOneMinusSrcColor, Blend::Additive},
        {kOne, kZero, Blend::Opaque},
        {kDstColor, kZero, Blend::Multiply},
        {kZero, kSrcColor, Blend::Multiply},
        {kDstColor, kOneMinusSrcAlpha, Blend::Multiply},
        {12345, 678, Blend::Alpha},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blendFromGL(c.src, c.dst), c.expected) << c.src << "," << c.dst;
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// With a null SDL renderer the batching still has to run and count as usual, and nothing may be
// logged about the missing output.
TEST(RendererWithoutSdl, BatchesAndCountsButDrawsNothing) {
    Renderer r(nullptr);
    RefPtr<Texture> a = solid(kRed), b = solid(kGreen);
    RefPtr<Texture> target = Texture::createTarget(4, 4);
    test::LogCapture logs;
    r.beginFrame(1, 4);
    Quad q = quad(0, 0, 1, 1, 0, 0, 1, 1);
    r.drawQuad(a.get(), q.v, Blend::Alpha);
    r.drawQuad(a.get(), q.v, Blend::Alpha);
    r.drawQuad(b.get(), q.v, Blend::Alpha);
    r.pushTarget(target.get(), 1, 4);  // flushes b's batch
    r.clear(kBlack);
    r.drawQuad(a.get(), q.v, Blend::Alpha);
    r.popTarget();  // flushes the quad drawn into the target
    r.flush();
    // The three calls are the two quads of a, the quad of b sent out by the push, and the one
    // inside the target. Neither clear() nor the last flush, which finds nothing queued, adds to
    // them.
    EXPECT_EQ(r.drawCallsThisFrame(), 3);
    EXPECT_EQ(r.quadsThisFrame(), 4);
    EXPECT_TRUE(logs.lines.empty());
    // This test has no fixture to drain the pool afterwards, so it does so itself.
    AutoreleasePool::drain();
}

}  // namespace
}  // namespace eng
