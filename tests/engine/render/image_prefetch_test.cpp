#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/image_prefetch.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_test_support.h"

namespace eng {
namespace {

// Pictures decoded ahead on the worker end up in the cache exactly as loading them there would have
// made them, failures included (logged and counted once).
class ImagePrefetchTest : public test::RenderAssetsTest {
  protected:
    void SetUp() override {
        test::RenderAssetsTest::SetUp();
        FileUtils::shared().setAssetRoot(IRONHAIL_TEST_ASSETS);
    }
    static bool samePixels(SDL_Surface* a, SDL_Surface* b) {
        if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                            static_cast<uint8_t*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
                return false;
        return true;
    }
};

TEST_F(ImagePrefetchTest, DecodedAheadIsWhatLoadingGivesAndFailuresCountOnce) {
    test::LogCapture quiet;
    const std::vector<std::string> names = {"game/scene_haibian_bg_1.png.webp",
                                            "game/scene_haibian_obj_2.png.webp", "game/no_such_picture.png"};
    ImagePrefetch prefetch;
    prefetch.start(names);
    EXPECT_TRUE(prefetch.pending());
    EXPECT_TRUE(prefetch.collect(true));
    EXPECT_FALSE(prefetch.pending());
    EXPECT_EQ(AssetErrors::count(), 1);
    EXPECT_EQ(TextureCache::shared().find(names[2]), nullptr);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[size_t(i)]);
        Texture* ahead = TextureCache::shared().find(names[size_t(i)]);
        ASSERT_NE(ahead, nullptr);
        RefPtr<Texture> direct(Texture::createFromFile(FileUtils::shared().resolve(names[size_t(i)])));
        ASSERT_NE(direct.get(), nullptr);
        EXPECT_TRUE(samePixels(ahead->surface(), direct->surface()));
        EXPECT_EQ(ahead->path(), direct->path());
    }
    // Again: what is cached is not decoded again, and the known failure is not counted again.
    Texture* first = TextureCache::shared().find(names[0]);
    prefetch.start(names);
    prefetch.collect(true);
    EXPECT_EQ(TextureCache::shared().find(names[0]), first);
    EXPECT_EQ(AssetErrors::count(), 1);
}

TEST_F(ImagePrefetchTest, ABatchLeftUnderWayIsDroppedWithItsPrefetch) {
    {
        ImagePrefetch prefetch;
        prefetch.start({"game/scene_shamo_bg_1.png.webp", "game/scene_shamo_bg_2.png.webp"});
    }
    EXPECT_EQ(TextureCache::shared().find("game/scene_shamo_bg_1.png.webp"), nullptr);
    EXPECT_EQ(TextureCache::shared().size(), 0u);
}

}  // namespace
}  // namespace eng
