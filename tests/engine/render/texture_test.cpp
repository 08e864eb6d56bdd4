/*
 * Checks how image files and raw pixels become textures, how the cache shares them, and how they
 * are uploaded to SDL renderers. Pixel checks read the texture's surface directly through a small
 * helper, so decoding is tested without drawing. Cache tests drain the autorelease pool at chosen
 * points to show which reference keeps a texture alive. Upload tests build software renderers over
 * small surfaces and take them down in a fixed order: texture copies, then renderer, then surface.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/texture.h"
#include "tests/engine/render/render_test_support.h"

namespace eng {
namespace {

using TextureTest = test::RenderAssetsTest;

// Steps down by the surface's pitch, since SDL may pad rows beyond width * 4. It assumes four
// bytes a pixel in r, g, b, a order, which RGBA32 gives on either byte order, and does no bounds
// check.
Color4B texel(const Texture& t, int x, int y) {
    const SDL_Surface* s = t.surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Both files must yield the same 2 x 2 picture: red and green above, blue and half-transparent
// white below. The last texel also shows that colour is not multiplied by alpha, as 255 would then
// have become 128.
TEST_F(TextureTest, DecodesPngAndWebpByContentIntoRgba) {
    for (const char* name : {"tiny.png", "tiny.png.webp"}) {
        SCOPED_TRACE(name);
        Texture* t = Texture::createFromFile(FileUtils::shared().resolve(name));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pixelWidth(), 2);
        EXPECT_EQ(t->pixelHeight(), 2);
        ASSERT_NE(t->surface(), nullptr);
        EXPECT_EQ(t->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        EXPECT_EQ(texel(*t, 0, 0), (Color4B{255, 0, 0, 255}));
        EXPECT_EQ(texel(*t, 1, 0), (Color4B{0, 255, 0, 255}));
        EXPECT_EQ(texel(*t, 0, 1), (Color4B{0, 0, 255, 255}));
        EXPECT_EQ(texel(*t, 1, 1), (Color4B{255, 255, 255, 128}));
        EXPECT_FALSE(t->isTarget());
    }
}

TEST_F(TextureTest, ImageWithoutAlphaBecomesOpaqueRgba) {
    Texture* t = Texture::createFromFile(FileUtils::shared().resolve("rgb.png"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(texel(*t, 0, 0), (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(texel(*t, 2, 0), (Color4B{70, 80, 90, 255}));
}

// With one texel to a row, row 2 starts at byte 8 of the input, so the last texel must read 9, 10,
// 11, 12. A flipped copy would put 1, 2, 3, 4 there.
TEST_F(TextureTest, FromRgbaKeepsRowsTopFirst) {
    const uint8_t px[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 1 wide, 3 tall
    Texture* t = Texture::createFromRGBA(1, 3, px);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(texel(*t, 0, 0), (Color4B{1, 2, 3, 4}));
    EXPECT_EQ(texel(*t, 0, 2), (Color4B{9, 10, 11, 12}));
    // The capture starts after the valid call, so the count of two means one line for the zero
    // width and one for the null pixels.
    test::LogCapture logs;
    EXPECT_EQ(Texture::createFromRGBA(0, 3, px), nullptr);
    EXPECT_EQ(Texture::createFromRGBA(1, 1, nullptr), nullptr);
    EXPECT_EQ(logs.lines.size(), 2u);
}

TEST_F(TextureTest, ContentSizeDividesByTheContentScale) {
    Texture* t = Texture::createTarget(64, 32);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isTarget());
    EXPECT_EQ(t->surface(), nullptr);
    EXPECT_FLOAT_EQ(contentScale(), 1.0f);
    EXPECT_EQ(t->contentSize(), Size(64, 32));
    // The texture itself is not touched here, yet its content size changes from 64 x 32 to 32 x
    // 16, so the size has to follow the current scale and not the one in force at creation.
    setContentScale(2.0f);
    EXPECT_EQ(t->contentSize(), Size(32, 16));
    test::LogCapture logs;
    setContentScale(0.0f);  // ignored
    EXPECT_FLOAT_EQ(contentScale(), 2.0f);
}

TEST_F(TextureTest, CacheSharesOneTexturePerResolvedPath) {
    TextureCache& cache = TextureCache::shared();
    Texture* a = cache.add("sheets/tank.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.add("sheets/tank.png"), a);
    // A doubled slash and an already resolved path must both lead to the entry made by the first
    // add, otherwise one image would be held in memory several times.
    EXPECT_EQ(cache.add("sheets//tank.png"), a);
    EXPECT_EQ(cache.add(FileUtils::shared().resolve("sheets/tank.png")), a);
    EXPECT_EQ(cache.find("sheets//tank.png"), a);
    EXPECT_EQ(cache.size(), 1u);
    AutoreleasePool::drain();
    EXPECT_EQ(cache.find("sheets/tank.png"), a);  // the cache holds its own reference
    EXPECT_EQ(a->path(), FileUtils::shared().resolve("sheets/tank.png"));
    EXPECT_EQ(cache.find("tiny.png"), nullptr);  // find never loads
}

TEST_F(TextureTest, RemovedTextureLivesOnWhileAFrameHoldsIt) {
    TextureCache& cache = TextureCache::shared();
    RefPtr<SpriteFrame> frame = SpriteFrame::createWhole(cache.add("tiny.png"));
    ASSERT_TRUE(frame);
    WeakPtr<Texture> old = frame->texture();
    // After this and the drain, the frame's reference is what keeps the old texture alive. The
    // weak pointer watches it without adding a reference of its own.
    cache.remove("tiny.png");
    AutoreleasePool::drain();
    EXPECT_EQ(cache.find("tiny.png"), nullptr);
    EXPECT_EQ(cache.size(), 0u);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->pixelWidth(), 2);

    Texture* fresh = cache.add("tiny.png");  // a new load, not the orphan
    // Comparing addresses is meaningful only because the old texture is still alive; a freed one
    // could have its address reused by the new load.
    EXPECT_NE(fresh, old.get());
    frame.reset();
    AutoreleasePool::drain();
    EXPECT_FALSE(old);
    EXPECT_EQ(cache.find("tiny.png"), fresh);
}

TEST_F(TextureTest, MissingOrUndecodableImageLogsOnceAndCounts) {
    for (const char* name : {"no_such.png", "not_image.png"}) {
        SCOPED_TRACE(name);
        // The count carries over between loop passes, so it is reset to let each name be checked
        // against exactly one error.
        AssetErrors::reset();
        test::LogCapture logs;
        EXPECT_EQ(TextureCache::shared().add(name), nullptr);
        EXPECT_EQ(AssetErrors::count(), 1);
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(logs.countContaining(name), 1);
        // A failed load must leave no entry behind.
        EXPECT_EQ(TextureCache::shared().size(), 0u);
    }
}

// Covers both orders: parameters set before the first upload must be applied when the SDL texture
// is made, and a later change must reach the existing SDL texture without another call to
// sdlTexture.
TEST_F(TextureTest, ParamsAreRememberedAndAppliedToTheUpload) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    Texture* t = TextureCache::shared().add("tiny.png");
    ASSERT_NE(t, nullptr);
    t->setParams({Filter::Nearest, Wrap::Repeat, Wrap::Clamp});
    EXPECT_EQ(t->params().wrapS, Wrap::Repeat);
    EXPECT_EQ(t->params().wrapT, Wrap::Clamp);
    SDL_Texture* gpu = t->sdlTexture(sdl);
    ASSERT_NE(gpu, nullptr);
    EXPECT_EQ(t->sdlTexture(sdl), gpu);  // uploaded once
    SDL_ScaleMode mode{};
    ASSERT_EQ(SDL_GetTextureScaleMode(gpu, &mode), 0);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
    t->setParams({Filter::Linear, Wrap::Clamp, Wrap::Clamp});
    ASSERT_EQ(SDL_GetTextureScaleMode(gpu, &mode), 0);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);

    // Destroying a renderer also frees its textures, so the copies are released first to avoid a
    // stale pointer. The surface goes last because the software renderer draws into it.
    Texture::releaseRendererCopies(sdl);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(TextureTest, UploadFollowsTheRendererThatAsks) {
    SDL_Surface* sa = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* sb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* a = SDL_CreateSoftwareRenderer(sa);
    SDL_Renderer* b = SDL_CreateSoftwareRenderer(sb);
    Texture* t = TextureCache::shared().add("tiny.png");
    ASSERT_NE(t, nullptr);
    SDL_Texture* onA = t->sdlTexture(a);
    ASSERT_NE(onA, nullptr);
    SDL_Texture* onB = t->sdlTexture(b);
    ASSERT_NE(onB, nullptr);
    // SDL refuses a texture made for another renderer.
    EXPECT_EQ(SDL_RenderCopy(b, onB, nullptr, nullptr), 0) << SDL_GetError();
    // Dropping b's copies before b goes away leaves nothing dangling for the texture's destructor.
    Texture::releaseRendererCopies(b);
    SDL_DestroyRenderer(b);
    EXPECT_NE(t->sdlTexture(a), nullptr);
    Texture::releaseRendererCopies(a);
    SDL_DestroyRenderer(a);
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
    // Dropping the cache's and the pool's references here lets the texture be destroyed within the
    // test, after both renderers are gone.
    TextureCache::shared().clear();
    AutoreleasePool::drain();
}

}  // namespace
}  // namespace eng
