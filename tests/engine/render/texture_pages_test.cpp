/*
 * Checks how small images are packed into shared texture pages, from placing rectangles to the
 * pixels drawn. The packer tests work on bare numbers. The page tests write patterned PNG files
 * into a temporary asset root, load them through the shared TextureCache and compare texels with
 * the pattern, which can be worked out again from a seed and a position. The drawing tests add a
 * software renderer and compare its output with packing on and off. The cache and asset root are
 * shared by the whole process, so the fixture saves and restores them around each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/rect_packer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_pages.h"
#include "tests/engine/render/render_test_support.h"

namespace eng {
namespace {

struct Placed {
    int x, y, w, h;
};

// Edges that only touch don't count as overlap: a tile at x = 0 of width 64 and one at x = 64 give
// 64 < 64, which is false. Tiles packed edge to edge therefore pass.
bool overlap(const Placed& a, const Placed& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(RectPacker, PlacesRectanglesInsideWithoutOverlapUntilFull) {
    RectPacker packer(512, 512);
    // A fixed seed gives the same sizes on every run with the same library. Sides average about
    // 60, so 400 rectangles ask for over five times the area and some must be refused.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(1, 120);
    std::vector<Placed> placed;
    int refusals = 0;
    for (int i = 0; i < 400; ++i) {
        // The position starts at -1, so an insert that reports success without setting it fails
        // the range checks below.
        int w = side(rng), h = side(rng), x = -1, y = -1;
        if (!packer.insert(w, h, x, y)) {
            // A refusal doesn't end the loop, because a smaller rectangle may still fit in what is
            // left.
            ++refusals;
            continue;
        }
        Placed p{x, y, w, h};
        ASSERT_GE(x, 0);
        ASSERT_GE(y, 0);
        ASSERT_LE(x + w, 512);
        ASSERT_LE(y + h, 512);
        for (const Placed& q : placed) ASSERT_FALSE(overlap(p, q)) << "rectangle " << i;
        placed.push_back(p);
    }
    EXPECT_GT(refusals, 0);  // the area did fill up
    long area = 0;
    for (const Placed& p : placed) area += long(p.w) * p.h;
    EXPECT_GT(area, 512L * 512 * 6 / 10);  // and was used reasonably well on the way
}

TEST(RectPacker, ExactTilesFillTheAreaAndBadSizesAreRefused) {
    // Four tiles of 64 fit along each side of 256, so sixteen fill it exactly and even a single
    // texel is refused afterwards.
    RectPacker packer(256, 256);
    int x = 0, y = 0;
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(packer.insert(64, 64, x, y)) << i;
    EXPECT_FALSE(packer.insert(1, 1, x, y));
    RectPacker other(256, 256);
    EXPECT_FALSE(other.insert(257, 1, x, y));
    EXPECT_FALSE(other.insert(1, 257, x, y));
    EXPECT_FALSE(other.insert(0, 5, x, y));
    // Taking the whole area at the end shows that the refused sizes before it used up no room.
    EXPECT_TRUE(other.insert(256, 256, x, y));
}

TEST(RectPacker, APackerMadeAgainAroundTheSurvivorsReusesTheHolesOfTheOthers) {
    RectPacker packer(256, 256);
    std::vector<Placed> tiles;
    int x = 0, y = 0;
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(packer.insert(64, 64, x, y)) << i;
        tiles.push_back({x, y, 64, 64});
    }
    ASSERT_FALSE(packer.insert(64, 64, x, y));
    // Every other tile is gone, the first row among them: the survivors sit below some holes.
    RectPacker again(256, 256);
    std::vector<Placed> kept;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (i % 2) continue;
        // Unlike insert, which picks a position and reports it, reserve takes the position it is
        // given. Survivors have to stay where they are, since their texels already lie there.
        again.reserve(tiles[i].x, tiles[i].y, tiles[i].w, tiles[i].h);
        kept.push_back(tiles[i]);
    }
    // Eight tiles were kept and eight are added, which makes 16 x 64 x 64 = 65536, the whole of
    // 256 x 256. Every hole must therefore be found, whatever order the first packer placed the
    // tiles in.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(again.insert(64, 64, x, y)) << i;
        Placed p{x, y, 64, 64};
        for (const Placed& q : kept) ASSERT_FALSE(overlap(p, q)) << "tile " << i;
        kept.push_back(p);
    }
    EXPECT_FALSE(again.insert(1, 1, x, y));
}

// Depends only on its arguments, so no copy of the written image is needed for comparing. Channels
// wrap at 256. Alpha is never below 200: for seed 1 at (11, 11) the texel is 108, 72, 40 with
// alpha 200 + 22 = 222.
Color4B patternTexel(int seed, int x, int y) {
    return {uint8_t(x * 7 + seed * 31), uint8_t(y * 5 + seed * 17), uint8_t(seed * 40 + (x ^ y)),
            uint8_t(x == 0 || y == 0 ? 255 : 200 + (x + y) % 56)};
}

// Needs a surface of four bytes per pixel in r, g, b, a order and a position inside it, as nothing
// is checked. Rows are stepped by pitch, which may be larger than four times the width.
Color4B texelOf(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Images written as PNG files into a temporary asset root, in two folders.
class TexturePagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot_ = FileUtils::shared().assetRoot();
        std::string tmpl = (std::filesystem::temp_directory_path() / "ironhail-pages-XXXXXX").string();
        // mkdtemp fills in the X characters of the buffer it is given, so the string holds the
        // real folder name only after this call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        std::filesystem::create_directories(root_ + "/game");
        std::filesystem::create_directories(root_ + "/ui");
        FileUtils::shared().setAssetRoot(root_);
        // Textures cached from the earlier root could answer to the same names, so the cache is
        // emptied once the new root is set.
        TextureCache::shared().clear();
        AutoreleasePool::drain();
    }
    void TearDown() override {
        TextureCache::shared().clear();
        // A test may have switched packing off, and the cache outlives the test, so the setting is
        // put back for whoever runs next.
        TextureCache::shared().setPacking(true);
        AutoreleasePool::drain();
        FileUtils::shared().setAssetRoot(savedRoot_);
        std::error_code ec;
        // The overload with an error code doesn't throw, so trouble deleting the folder can't
        // break the teardown.
        std::filesystem::remove_all(root_, ec);
    }
    // The folder in the name must exist already; SetUp makes game and ui. The seed is noted under
    // the name so that readsAsWritten can work out the pattern later.
    void write(const std::string& name, int w, int h, int seed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Color4B c = patternTexel(seed, x, y);
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
        ASSERT_EQ(IMG_SavePNG(s, (root_ + "/" + name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        seeds_.push_back({name, seed});
    }
    int seedOf(const std::string& name) const {
        for (const auto& [n, s] : seeds_) {
            if (n == name) return s;
        }
        return -1;
    }
    // Every texel of the loaded texture reads as the file's.
    ::testing::AssertionResult readsAsWritten(const std::string& name) {
        // Uses find and not add, so an image that was never loaded is reported instead of being
        // loaded here. Positions are the image's own, from its top-left corner, whether it is
        // packed or not.
        Texture* t = TextureCache::shared().find(name);
        if (!t) return ::testing::AssertionFailure() << name << " not loaded";
        for (int y = 0; y < t->pixelHeight(); ++y) {
            for (int x = 0; x < t->pixelWidth(); ++x) {
                if (!(texelOf(t->surface(), x, y) == patternTexel(seedOf(name), x, y)))
                    return ::testing::AssertionFailure() << name << " differs at " << x << "," << y;
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::string root_, savedRoot_;
    std::vector<std::pair<std::string, int>> seeds_;
};

TEST_F(TexturePagesTest, SmallImagesOfAFolderShareAPageFramedByTheirEdgeTexels) {
    write("game/a.png", 40, 30, 1);
    write("game/b.png", 17, 60, 2);
    write("ui/c.png", 25, 25, 3);
    // At 1100 texels wide this image is left out of the pages for its width, though it holds only
    // 8800 texels. The strip below it, 1024 wide and far larger in area, does go in.
    write("game/wide.png", 1100, 8, 4);
    write("game/square.png", 1024, 1024, 5);
    write("game/strip.png", 1024, 300, 6);
    auto& cache = TextureCache::shared();
    Texture* a = cache.add("game/a.png");
    Texture* b = cache.add("game/b.png");
    Texture* c = cache.add("ui/c.png");
    Texture* wide = cache.add("game/wide.png");
    Texture* square = cache.add("game/square.png");
    Texture* strip = cache.add("game/strip.png");
    ASSERT_TRUE(a && b && c && wide && square && strip);

    ASSERT_NE(a->page(), nullptr);
    EXPECT_EQ(a->page(), b->page());
    EXPECT_EQ(a->page(), strip->page());  // two of them fit side by side
    ASSERT_NE(c->page(), nullptr);
    EXPECT_NE(c->page(), a->page());  // another folder, another page
    EXPECT_EQ(wide->page(), nullptr);
    EXPECT_EQ(square->page(), nullptr);  // would leave three quarters of a page empty
    // One page for each folder. The two images that stayed out keep textures of their own, which
    // aren't counted.
    EXPECT_EQ(cache.pageCount(), 2u);

    // Each keeps its own size and pixels, read from the page now.
    EXPECT_EQ(a->pixelWidth(), 40);
    EXPECT_EQ(a->pixelHeight(), 30);
    for (const char* name : {"game/a.png", "game/b.png", "ui/c.png", "game/wide.png", "game/strip.png"})
        EXPECT_TRUE(readsAsWritten(name));

    // The frame around b repeats its outer texels, so filtering at its edge never picks up a neighbour.
    SDL_Surface* page = b->page()->surface();
    // pageX and pageY give the image's own first texel, inside the frame. With b 17 wide, the
    // first column of its right-hand frame is x0 + 17.
    const int x0 = b->pageX(), y0 = b->pageY(), w = b->pixelWidth(), h = b->pixelHeight();
    for (int k = 1; k <= TexturePages::kPadding; ++k) {
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(texelOf(page, x0 - k, y0 + y), patternTexel(2, 0, y));
            EXPECT_EQ(texelOf(page, x0 + w - 1 + k, y0 + y), patternTexel(2, w - 1, y));
        }
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(texelOf(page, x0 + x, y0 - k), patternTexel(2, x, 0));
            EXPECT_EQ(texelOf(page, x0 + x, y0 + h - 1 + k), patternTexel(2, x, h - 1));
        }
        // The corner lies outside both the row and the column loops. It repeats the corner texel,
        // which filtering reads when it samples across both edges at once.
        EXPECT_EQ(texelOf(page, x0 - k, y0 - k), patternTexel(2, 0, 0));
    }
}

TEST_F(TexturePagesTest, APageGrowsAndKeepsTheImagesItAlreadyHolds) {
    auto& cache = TextureCache::shared();
    std::vector<std::string> names;
    // Bare tiles would go 6 across and 7 down in 2048, 42 in all, with only 18 texels of height to
    // spare. The room taken by the frames around them therefore matters to the page count checked
    // below.
    for (int i = 0; i < 40; ++i) {
        names.push_back("game/tile" + std::to_string(i) + ".png");
        write(names.back(), 300, 290, 10 + i);
    }
    int firstHeight = 0;
    for (const std::string& n : names) {
        ASSERT_NE(cache.add(n), nullptr);
        // Taken right after the first tile is loaded, before any other tile can make the page
        // grow.
        if (!firstHeight) firstHeight = cache.find(n)->page()->pixelHeight();
    }
    Texture* last = cache.find(names.back());
    ASSERT_NE(last->page(), nullptr);
    EXPECT_LT(firstHeight, TexturePages::kPageSize);  // pages start short
    // The first tile is looked up again and must report the taller page, so growth has to reach
    // the textures that were placed earlier.
    EXPECT_GT(cache.find(names.front())->page()->pixelHeight(), firstHeight);
    EXPECT_EQ(cache.pageCount(), 2u);  // 40 tiles of 300 x 290 overflow one 2048 page
    for (const std::string& n : names) EXPECT_TRUE(readsAsWritten(n));
}

TEST_F(TexturePagesTest, PackedImagesLiveOnAfterTheCacheForgetsThem) {
    write("game/a.png", 12, 12, 1);
    // Once the cache is cleared, this reference alone keeps the texture, and through it the page,
    // alive. The check then reads the last texel of the 12 x 12 image.
    RefPtr<Texture> a = TextureCache::shared().add("game/a.png");
    ASSERT_NE(a->page(), nullptr);
    TextureCache::shared().clear();
    AutoreleasePool::drain();
    EXPECT_TRUE(a->page() != nullptr);
    EXPECT_EQ(texelOf(a->surface(), 11, 11), patternTexel(1, 11, 11));
    // A new load of the same file goes into a new page.
    Texture* again = TextureCache::shared().add("game/a.png");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->page(), a->page());
}

TEST_F(TexturePagesTest, ImagesDroppedAndLoadedAgainAndAgainDoNotPileUpPages) {
    // As unlimited mode changes scenes: a lasting sheet, and backgrounds dropped from the cache at
    // every change while the next scene's are loaded.
    write("game/sheet.png", 512, 512, 1);
    for (int k = 0; k < 4; ++k) write("game/layer" + std::to_string(k) + ".png", 1000, 500, 2 + k);
    auto& cache = TextureCache::shared();
    RefPtr<Texture> sheet = cache.add("game/sheet.png");
    // The peak is measured while a scene is loaded. Twelve changes load 48 layers of 500,000
    // texels, 24 million in all, or nearly six full pages of 2048 x 2048, so a limit of 3 holds
    // only if room is given back.
    size_t most = 0;
    for (int change = 0; change < 12; ++change) {
        for (int k = 0; k < 4; ++k) ASSERT_NE(cache.add("game/layer" + std::to_string(k) + ".png"), nullptr);
        most = std::max(most, cache.pageCount());
        for (int k = 0; k < 4; ++k) cache.remove("game/layer" + std::to_string(k) + ".png");
        // Lets pending releases finish, so that the room of the dropped layers is free before the
        // next round loads.
        AutoreleasePool::drain();
    }
    EXPECT_LE(most, 3u);
    EXPECT_TRUE(readsAsWritten("game/sheet.png"));
    EXPECT_EQ(texelOf(sheet->surface(), 100, 200), patternTexel(1, 100, 200));
}

TEST_F(TexturePagesTest, ScenesDroppedOneAtATimeAndLoadedAgainReuseTheirRoom) {
    // As stages and unlimited mode take turns: every scene's backgrounds stay cached, and one scene
    // at a time is dropped and loaded again while the others keep their pages.
    constexpr int kScenes = 6, kLayers = 4;
    auto layer = [](int scene, int k) {
        return "game/s" + std::to_string(scene) + "_" + std::to_string(k) + ".png";
    };
    // Each of the 24 layers gets its own seed, from 1 to 24, so a layer that ends up with another
    // one's texels is noticed. The heights 300, 360, 420 and 480 make the holes unequal, so a
    // layer doesn't fit every hole.
    for (int scene = 0; scene < kScenes; ++scene)
        for (int k = 0; k < kLayers; ++k) write(layer(scene, k), 1000, 300 + 60 * k, 1 + scene * kLayers + k);
    auto& cache = TextureCache::shared();
    for (int scene = 0; scene < kScenes; ++scene)
        for (int k = 0; k < kLayers; ++k) ASSERT_NE(cache.add(layer(scene, k)), nullptr);
    const size_t loaded = cache.pageCount();
    for (int change = 0; change < 30; ++change) {
        // Steps through the scenes as 0, 5, 4, 3, 2, 1 and round again, so 30 changes drop each
        // scene five times.
        const int scene = change * 5 % kScenes;
        for (int k = 0; k < kLayers; ++k) cache.remove(layer(scene, k));
        AutoreleasePool::drain();
        for (int k = 0; k < kLayers; ++k) ASSERT_NE(cache.add(layer(scene, k)), nullptr);
        // The count must be back to the same number after every change, not just at the end, so a
        // slow growth shows at the change that caused it.
        ASSERT_EQ(cache.pageCount(), loaded) << "change " << change;
    }
    // Covers the scenes that stayed loaded as well: reusing a hole must not write over the images
    // next to it.
    for (int scene = 0; scene < kScenes; ++scene)
        for (int k = 0; k < kLayers; ++k) EXPECT_TRUE(readsAsWritten(layer(scene, k))) << scene << " " << k;
}

// Frames drawn by the software renderer: packed images must come out exactly as unpacked ones.
class TexturePagesDrawTest : public TexturePagesTest {
  protected:
    static constexpr int kW = 160, kH = 120;
    void SetUp() override {
        // Comes first because write needs the temporary root and its folders.
        TexturePagesTest::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        // Draws into the surface in memory, so the result can be read back as plain bytes. The
        // surface must outlive this renderer.
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        renderer_ = std::make_unique<Renderer>(sdl_);
        write("game/one.png", 16, 8, 1);
        write("game/two.png", 8, 16, 2);
        write("ui/three.png", 12, 12, 3);
    }
    void TearDown() override {
        // Torn down in reverse: the Renderer uses the SDL renderer, which in turn draws into the
        // surface.
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        TexturePagesTest::TearDown();
    }
    // Positions run upwards and v runs downwards, so the lower two corners take vb and the upper
    // two vt. The order is bottom left, bottom right, top left, top right; the turned quad in
    // drawScene is filled by hand in the same order.
    static void quad(Vertex (&v)[4], float x0, float y0, float x1, float y1, float u0, float vt, float u1,
                     float vb) {
        const Color4B w{255, 255, 255, 255};
        v[0] = {{x0, y0}, {u0, vb}, w};
        v[1] = {{x1, y0}, {u1, vb}, w};
        v[2] = {{x0, y1}, {u0, vt}, w};
        v[3] = {{x1, y1}, {u1, vt}, w};
    }
    // The same picture every time: straight, scaled, repeating, clamped beyond the edge, turned,
    // mirrored and nearest-sampled quads of the three images, interleaved.
    std::vector<uint8_t> drawScene(bool packed, int* drawCalls) {
        // Emptied before the images are added, because a texture already cached would be handed
        // back as it was loaded, packed or not, whatever the new setting.
        TextureCache::shared().clear();
        TextureCache::shared().setPacking(packed);
        Texture* one = TextureCache::shared().add("game/one.png");
        Texture* two = TextureCache::shared().add("game/two.png");
        Texture* three = TextureCache::shared().add("ui/three.png");
        EXPECT_TRUE(one && two && three);
        if (!one || !two || !three) return {};
        // Makes sure the setting took effect, otherwise both runs could draw the same way and the
        // comparison would prove nothing.
        EXPECT_EQ(one->page() != nullptr, packed);
        two->setParams({Filter::Linear, Wrap::Repeat, Wrap::Repeat});
        three->setParams({Filter::Nearest, Wrap::Clamp, Wrap::Clamp});
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        renderer_->beginFrame(1, kH);
        Vertex v[4];
        quad(v, 2, 100, 18, 108, 0, 0, 1, 1);  // 1:1
        renderer_->drawQuad(one, v, Blend::Alpha);
        quad(v, 24, 70, 40, 102, 0, 0, 1, 1);  // twice the size
        renderer_->drawQuad(two, v, Blend::Alpha);
        // Spans three widths and two heights of the 8 x 16 image. Inside a page the renderer can't
        // leave repeating to the texture's own wrap mode, which would run on into neighbours.
        quad(v, 44, 80, 92, 112, -0.5f, -0.25f, 2.5f, 1.75f);  // repeating both ways
        renderer_->drawQuad(two, v, Blend::Alpha);
        // Reaches half an image past each edge, 8 texels to either side and 4 above and below. All
        // of that must show the edge texels and not what lies beside the image in the page.
        quad(v, 96, 80, 144, 104, -0.5f, -0.5f, 1.5f, 1.5f);  // clamped beyond every edge
        renderer_->drawQuad(one, v, Blend::Alpha);
        quad(v, 4, 40, 36, 56, 1, 0, 0, 1);  // mirrored
        renderer_->drawQuad(one, v, Blend::Alpha);
        // Turned: u runs up the quad.
        v[0] = {{40, 20}, {0, 1}, {255, 255, 255, 255}};
        v[1] = {{56, 20}, {0, 0}, {255, 255, 255, 255}};
        v[2] = {{40, 52}, {1, 1}, {255, 255, 255, 255}};
        v[3] = {{56, 52}, {1, 0}, {255, 255, 255, 255}};
        renderer_->drawQuad(two, v, Blend::Alpha);
        quad(v, 64, 10, 100, 46, 0, 0, 1, 1);  // nearest, drawn from its own texture
        renderer_->drawQuad(three, v, Blend::Alpha);
        quad(v, 104, 10, 128, 22, 0, 0, 1, 1);
        renderer_->drawQuad(one, v, Blend::Additive);
        // Sends the last batch on its way, so the call count read next includes it.
        renderer_->flush();
        *drawCalls = renderer_->drawCallsThisFrame();
        // SDL may queue its drawing commands, so they are carried out before the pixels are read.
        SDL_RenderFlush(sdl_);
        const auto* px = static_cast<const uint8_t*>(surface_->pixels);
        // Returned as a copy, because the next scene is drawn over the same surface.
        return std::vector<uint8_t>(px, px + size_t(surface_->pitch) * kH);
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(TexturePagesDrawTest, PackedImagesDrawLikeTheirOwnTexturesInFewerCalls) {
    int unpackedCalls = 0, packedCalls = 0;
    std::vector<uint8_t> unpacked = drawScene(false, &unpackedCalls);
    std::vector<uint8_t> packed = drawScene(true, &packedCalls);
    ASSERT_EQ(unpacked.size(), packed.size());
    ASSERT_FALSE(unpacked.empty());
    int lit = 0, differing = 0;
    for (size_t i = 0; i < unpacked.size(); i += 4) {
        lit += unpacked[i] || unpacked[i + 1] || unpacked[i + 2] ? 1 : 0;
        // Each colour channel may differ by up to 2, which leaves room for rounding when the same
        // texels are filtered from other coordinates. Alpha isn't compared.
        for (size_t k = 0; k < 3; ++k)
            differing += std::abs(int(unpacked[i + k]) - int(packed[i + k])) > 2 ? 1 : 0;
    }
    EXPECT_GT(lit, 4000);  // the scene drew something
    EXPECT_EQ(differing, 0);
    // Unpacked: one, two x2, one x2, two, three, one additive. Packed: game page, three, game additive.
    EXPECT_EQ(unpackedCalls, 6);
    // Draws join while the texture and the blend stay the same. Packed, images one and two share a
    // page, so the first six quads become one call, even though some repeat or clamp.
    EXPECT_EQ(packedCalls, 3);
}

TEST_F(TexturePagesDrawTest, ImagesLoadedAfterThePageWasDrawnShowUp) {
    // Drawn once, the page is on the renderer; the next images change it in place (b) and make it
    // taller (c), and both must reach the renderer's copy.
    write("game/b.png", 20, 20, 7);
    write("game/c.png", 30, 700, 8);
    auto drawOnly = [&](Texture* t) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        renderer_->beginFrame(1, kH);
        // Texel for pixel, the image's top-left at the window's.
        const float w = float(t->pixelWidth()), h = float(t->pixelHeight());
        Vertex v[4];
        // The top edge sits at the window's top and the rest may hang out below: for the 700-tall
        // image the quad runs from -580 to 120, and only its upper rows are seen.
        quad(v, 0, kH - h, w, kH, 0, 0, 1, 1);
        // Opaque, so the colours arrive as they are in the file and aren't mixed with black by the
        // pattern's alpha.
        renderer_->drawQuad(t, v, Blend::Opaque);
        renderer_->flush();
        SDL_RenderFlush(sdl_);
    };
    auto expectCentre = [&](Texture* t, int seed) {
        drawOnly(t);
        // Both points lie inside the smallest image drawn here, 16 x 8; the second is on its last
        // row.
        for (auto [x, y] : {std::pair{3, 3}, std::pair{5, 7}}) {
            Color4B got = texelOf(surface_, x, y), want = patternTexel(seed, x, y);
            EXPECT_EQ(got.r, want.r);
            EXPECT_EQ(got.g, want.g);
            EXPECT_EQ(got.b, want.b);
        }
    };
    Texture* one = TextureCache::shared().add("game/one.png");
    ASSERT_NE(one, nullptr);
    // This draw is needed: without it the page would first reach the renderer with b already in
    // it, and the update in place would go untested.
    expectCentre(one, 1);
    Texture* b = TextureCache::shared().add("game/b.png");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->page(), one->page());
    expectCentre(b, 7);
    Texture* c = TextureCache::shared().add("game/c.png");
    ASSERT_NE(c, nullptr);
    // On another page the image would arrive by a first upload, and the check on the taller page
    // would pass without testing it.
    ASSERT_EQ(c->page(), one->page());
    expectCentre(c, 8);
    // The first image is drawn once more, since its place as a fraction of the page changed when
    // the page grew taller.
    expectCentre(one, 1);
}

}  // namespace
}  // namespace eng
