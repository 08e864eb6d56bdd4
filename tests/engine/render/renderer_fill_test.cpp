/*
 * Renders each scene twice from identical random backgrounds, once with all fills going through
 * SDL and once with the Renderer given the surface to blend into directly, then compares the
 * surfaces byte by byte. A textured picture is drawn before and after the fills and overlaps them,
 * so a fill blended too early or too late changes the result. Captured batches tell which route a
 * fill took, since one blended in place submits no vertices. The whole set of scenes is repeated
 * for several surface formats.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace {

using namespace eng;

// Large blended rectangles blended in place into the software renderer's surface must leave every
// byte as SDL's own fill leaves it, over any background, and stay in drawing order with what SDL
// draws around them.
class RendererFillTest : public ::testing::Test {
  protected:
    static constexpr int kW = 300, kH = 200;

    // The picture has random alpha as well, so what lies beneath it shows through and a mistake in
    // drawing order is visible.
    void SetUp() override {
        open(SDL_PIXELFORMAT_RGBA32);
        std::mt19937 rng(11);
        std::vector<uint8_t> px;
        for (int i = 0; i < 16 * 16; ++i)
            px.insert(px.end(), {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())});
        picture_ = Texture::createFromRGBA(16, 16, px.data());
    }
    // The picture is released while the renderer it was drawn with still exists.
    void TearDown() override {
        picture_.reset();
        close();
    }
    // A surface of `format` and a software renderer over it.
    void open(Uint32 format) {
        close();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    }
    // Clearing the pointers makes a second call do nothing, which open() and TearDown rely on.
    void close() {
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        sdl_ = nullptr;
        surface_ = nullptr;
    }

    // One arrangement to draw. Fill coordinates are in points, while the viewport is in pixels: a
    // viewport 240 x 160 at scale 2 shows 120 x 80 points.
    struct Scene {
        std::vector<std::array<Vertex, 4>> fills;  // drawn untextured, between two pictures
        float scale = 1;
        SDL_Rect viewport{0, 0, kW, kH};
        bool intoTarget = false;  // the fills go into a pushed target, drawn on the screen after
    };
    struct Frame {
        std::vector<uint8_t> pixels;
        // Vertices that went to SDL in captured batches, the only sign in a frame of whether a
        // fill was done in place.
        size_t submittedVertices = 0;
    };

    // Every byte of the surface random (alpha too), then a picture, the fills, a picture over them.
    Frame draw(const Scene& s, bool inPlace) {
        // Reseeded on every call, so both drawings of a scene start from the same bytes.
        std::mt19937 rng(5);
        auto* p = static_cast<uint8_t*>(surface_->pixels);
        for (int i = 0; i < surface_->pitch * kH; ++i) p[i] = uint8_t(rng());
        Frame f;
        {
            Renderer r(sdl_);
            // This call is the only difference between the two drawings of a scene.
            if (inPlace) r.setSoftwareSurface(surface_);
            r.setCapturing(true);
            r.setViewport(s.viewport.x, s.viewport.y, s.viewport.w, s.viewport.h);
            const float viewH = float(s.viewport.h) / s.scale;
            r.beginFrame(s.scale, viewH);
            RefPtr<Texture> target;
            if (s.intoTarget) {
                // While the target is pushed, the fills belong in the texture, so blending them
                // into the window surface would put them in the wrong place.
                target = Texture::createTarget(kW, kH);
                r.pushTarget(target.get(), 1, float(kH));
            }
            const Vertex under[4] = {{{10, 10}, {0, 1}, {255, 255, 255, 255}},
                                     {{120, 10}, {1, 1}, {255, 255, 255, 255}},
                                     {{10, 90}, {0, 0}, {255, 255, 255, 255}},
                                     {{120, 90}, {1, 0}, {255, 255, 255, 255}}};
            r.drawQuad(picture_.get(), under, Blend::Alpha);
            for (const auto& q : s.fills) {
                const Vertex corners[4] = {q[0], q[1], q[2], q[3]};
                r.drawQuad(nullptr, corners, Blend::Alpha);
            }
            Vertex over[4];
            for (int k = 0; k < 4; ++k) {
                over[k] = under[k];
                // The second picture is shifted to cover 50 to 160 by 40 to 120, so it overlaps
                // both the first one and the fills.
                over[k].pos = over[k].pos + Vec2(40, 30);
            }
            r.drawQuad(picture_.get(), over, Blend::Alpha);
            if (s.intoTarget) {
                // The target has to be popped before it can be drawn, as it is then a source for
                // the screen and no longer the destination.
                r.popTarget();
                const Vertex whole[4] = {{{0, 0}, {0, 1}, {255, 255, 255, 255}},
                                         {{float(kW), 0}, {1, 1}, {255, 255, 255, 255}},
                                         {{0, float(kH)}, {0, 0}, {255, 255, 255, 255}},
                                         {{float(kW), float(kH)}, {1, 0}, {255, 255, 255, 255}}};
                r.drawQuad(target.get(), whole, Blend::Alpha);
            }
            r.flush();
            SDL_RenderFlush(sdl_);
            // Each vertex has one colour, so the number of colours is the number of vertices.
            for (const auto& b : r.captured()) f.submittedVertices += b.colors.size();
        }
        const auto* q = static_cast<const uint8_t*>(surface_->pixels);
        // Copies full rows, including the alpha or unused byte of each pixel. With 4 bytes per
        // pixel a row is 1200 bytes, which lets firstDifference() work out positions from kW
        // alone.
        for (int y = 0; y < kH; ++y)
            f.pixels.insert(f.pixels.end(), q + y * surface_->pitch, q + (y + 1) * surface_->pitch);
        return f;
    }
    static std::string firstDifference(const Frame& a, const Frame& b) {
        for (size_t i = 0; i < a.pixels.size(); ++i)
            if (a.pixels[i] != b.pixels[i])
                return "byte " + std::to_string(i % 4) + " of pixel " + std::to_string(i / 4 % kW) + "," +
                       std::to_string(i / 4 / kW) + ": " + std::to_string(a.pixels[i]) + " vs " +
                       std::to_string(b.pixels[i]);
        return "";
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    RefPtr<Texture> picture_;
};

// Texture coordinates stay at zero because the fills are drawn without a texture. The four corners
// share one colour, so the result is a flat fill.
std::array<Vertex, 4> rect(float x0, float y0, float x1, float y1, Color4B c) {
    return {Vertex{{x0, y0}, {0, 0}, c}, Vertex{{x1, y0}, {0, 0}, c}, Vertex{{x0, y1}, {0, 0}, c},
            Vertex{{x1, y1}, {0, 0}, c}};
}

TEST_F(RendererFillTest, InPlaceFillsMatchSdlByteForByte) {
    const float w = kW, h = kH;
    struct Case {
        const char* what;
        RendererFillTest::Scene scene;
        bool inPlace;  // the fills never reach SDL
    };
    // The first cases must be done in place, including reversed corners, alpha 0 and 255, and
    // rectangles that reach past the view. The last three must stay with SDL: edges between
    // pixels, an area of only 30 x 30, and a destination other than the surface.
    const Case cases[] = {
        {"power mode's mask", {{rect(0, 0, w, h, {0, 0, 0, 150})}}, true},
        {"a white flash over a red one",
         {{rect(0, 0, w, h, {255, 0, 0, 240}), rect(0, 0, w, h, {255, 255, 255, 240})}},
         true},
        {"every alpha step that rounds",
         {{rect(0, 0, w, h, {37, 200, 129, 1}), rect(0, 0, w, h, {250, 3, 77, 127}),
           rect(0, 0, w, h, {90, 91, 92, 254}), rect(0, 0, w, h, {9, 8, 7, 255}),
           rect(0, 0, w, h, {200, 100, 50, 0})}},
         true},
        {"part of the view", {{rect(30, 20, 250, 170, {10, 60, 200, 99})}}, true},
        {"over the edges", {{rect(-40, -30, w + 50, 150, {255, 128, 0, 200})}}, true},
        {"mirrored corners", {{rect(260, 180, 20, 10, {60, 70, 80, 170})}}, true},
        {"a viewport off the corner, scaled",
         {{rect(-5, -5, 150, 100, {0, 0, 0, 150})}, 2, {20, 12, 240, 160}},
         true},
        {"fractional edges stay with SDL", {{rect(10.5f, 20, 200.25f, 150.75f, {0, 0, 0, 150})}}, false},
        {"a small rectangle stays in its batch", {{rect(10, 10, 40, 40, {0, 0, 0, 150})}}, false},
        {"inside a pushed target", {{rect(0, 0, w, h, {0, 0, 0, 150})}, 1, {0, 0, kW, kH}, true}, false},
    };
    // The headless driver's surface, and the kinds a window's surface comes in (no alpha, padded).
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        // The surface, and the renderer over it, are replaced for each format; the picture lives
        // on and is drawn with the new renderer.
        open(format);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Frame sdl = draw(c.scene, false);
            Frame ours = draw(c.scene, true);
            EXPECT_EQ(firstDifference(sdl, ours), "");
            // The two pictures give 8 vertices, and drawing the target to the screen adds 4 more.
            const size_t pictures = 4 * (c.scene.intoTarget ? 3 : 2);
            // For the two flashes this expects 8 vertices in place against 8 + 2 * 4 = 16 through
            // SDL. For the pushed target both routes give 12 + 4 = 16.
            EXPECT_EQ(ours.submittedVertices, pictures + (c.inPlace ? 0 : 4 * c.scene.fills.size()));
            EXPECT_EQ(sdl.submittedVertices, pictures + 4 * c.scene.fills.size());
        }
    }
}

}  // namespace
