/*
 * Drives the shared SpriteFrameCache through loading, lookup, removal and failure, and checks what
 * it does to the TextureCache and the error counter behind it. A sheet's frames go in by name, all
 * pointing at one page texture, and the cache also remembers which sheet files it has read or
 * failed to read. Frames and textures are reference counted with deferred release, so the lifetime
 * tests drop references, drain the pool and only then look.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_frame.h"
#include "tests/engine/render/render_test_support.h"

namespace eng {
namespace {

using SpriteFrameCacheTest = test::RenderAssetsTest;

TEST_F(SpriteFrameCacheTest, AddSheetRegistersEveryFrameOnTheSharedPage) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSheet("sheets/tank.plist"));
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_TRUE(cache.isSheetLoaded("sheets/tank.plist"));

    SpriteFrame* body = cache.find("tank_body.png");
    RefPtr<SpriteFrame> barrel = cache.find("tank_barrel.png");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(body->texture(), barrel->texture());
    // The sheet names its page as plain tank.png, and the page is cached under the sheet's own
    // folder, so the name is resolved relative to the sheet.
    EXPECT_EQ(body->texture(), TextureCache::shared().find("sheets/tank.png"));
    EXPECT_EQ(body->texture()->pixelWidth(), 16);
    EXPECT_EQ(body->rectInPixels(), Rect(0, 0, 4, 3));
    EXPECT_EQ(body->offsetInPixels(), Vec2(1, -0.5f));
    EXPECT_EQ(body->originalSizeInPixels(), Size(8, 6));
    EXPECT_TRUE(barrel->rotated());
    EXPECT_EQ(cache.find("absent.png"), nullptr);
    EXPECT_EQ(AssetErrors::count(), 0);

    // A second sheet naming the same page shares its texture.
    ASSERT_TRUE(cache.addSheet("sheets/turret.plist"));
    EXPECT_EQ(cache.find("turret.png")->texture(), body->texture());
    EXPECT_EQ(TextureCache::shared().size(), 1u);
}

TEST_F(SpriteFrameCacheTest, PointAccessorsFollowTheContentScale) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSheet("sheets/tank.plist"));
    SpriteFrame* body = SpriteFrameCache::shared().find("tank_body.png");
    ASSERT_NE(body, nullptr);
    // The scale changes after the frame was found, so the point values must be worked out at each
    // call. Pixels are divided by the scale: a height of 3 becomes 1.5 and an offset of -0.5
    // becomes -0.25.
    setContentScale(2.0f);
    EXPECT_EQ(body->rect(), Rect(0, 0, 2, 1.5f));
    EXPECT_EQ(body->offset(), Vec2(0.5f, -0.25f));
    EXPECT_EQ(body->originalSize(), Size(4, 3));
    EXPECT_EQ(body->rectInPixels(), Rect(0, 0, 4, 3));
}

TEST_F(SpriteFrameCacheTest, SameFileByAnyNameIsReadOnce) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    // The doubled slash is another spelling of the same path, and both spellings must lead to one
    // entry in the record of files read.
    ASSERT_TRUE(cache.addSheet("sheets//tank.plist"));
    SpriteFrame* first = cache.find("tank_body.png");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(cache.isSheetLoaded("sheets/tank.plist"));
    EXPECT_TRUE(cache.isSheetLoaded("sheets//tank.plist"));

    // Already read: the frame objects are not replaced.
    ASSERT_TRUE(cache.addSheet("sheets/tank.plist"));
    ASSERT_TRUE(cache.addSheet("sheets//tank.plist"));
    EXPECT_EQ(cache.find("tank_body.png"), first);
    EXPECT_EQ(cache.size(), 3u);
}

TEST_F(SpriteFrameCacheTest, RemoveFrameMakesTheNextAddReadTheFileAgain) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSheet("sheets/tank.plist"));
    // Holding the old frames keeps their addresses in use. Were they freed, a new frame could be
    // given the same address and the inequality checks below would fail by chance.
    RefPtr<SpriteFrame> held = cache.find("tank_body.png");
    RefPtr<SpriteFrame> barrel = cache.find("tank_barrel.png");

    cache.removeFrame("tank_body.png");
    EXPECT_EQ(cache.find("tank_body.png"), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    // Removing one frame makes the cache forget that the file was read, though its two other
    // frames stay. Otherwise the next add would return early and the frame would never come back.
    EXPECT_FALSE(cache.isSheetLoaded("sheets/tank.plist"));
    AutoreleasePool::drain();
    EXPECT_EQ(held->texture()->pixelWidth(), 16);  // the removed frame still works for its holder

    ASSERT_TRUE(cache.addSheet("sheets/tank.plist"));
    SpriteFrame* again = cache.find("tank_body.png");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, held.get());
    EXPECT_NE(cache.find("tank_barrel.png"), barrel.get());  // re-read replaces every frame of the file
    EXPECT_EQ(again->rectInPixels(), held->rectInPixels());
}

TEST_F(SpriteFrameCacheTest, RemovingAnAbsentNameOnlyForgetsTheFilesRead) {
    // The game removes "frames" named like a sheet file just to force a re-read.
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSheet("sheets/tank.plist"));
    // No frame has this name, so all three stay, yet the record of files read is dropped just as
    // for a real removal.
    cache.removeFrame("sheets/tank.plist");
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_FALSE(cache.isSheetLoaded("sheets/tank.plist"));
}

TEST_F(SpriteFrameCacheTest, FrameKeepsItsTextureAliveAfterTheCachesDropIt) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSheet("sheets/tank.plist"));
    RefPtr<SpriteFrame> frame = cache.find("tank_real.png");
    // A weak pointer watches the page without keeping it alive, so it shows the moment the last
    // strong reference goes.
    WeakPtr<Texture> page = frame->texture();
    cache.clear();
    TextureCache::shared().clear();
    // With both caches emptied and pending releases done, the page must survive through the frame
    // alone. Resetting the frame and draining again then has to free it.
    AutoreleasePool::drain();
    ASSERT_TRUE(page);
    EXPECT_EQ(frame->texture()->pixelHeight(), 8);
    frame.reset();
    AutoreleasePool::drain();
    EXPECT_FALSE(page);
}

TEST_F(SpriteFrameCacheTest, BadSheetsFailWithOneLineNamingTheFile) {
    struct Case {
        const char* sheet;
        const char* named;  // the file the log line must name
    };
    // When the sheet itself can be read but its page can't, the log line must name the image,
    // since that is the file to mend.
    const Case cases[] = {
        {"nothing_here.plist", "nothing_here.plist"},
        {"broken.plist", "broken.plist"},
        {"missing_page.plist", "nowhere.png"},
        {"garbled_page.plist", "not_image.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // Count and log start anew for each case, so the expected 1 belongs to this sheet alone. A
        // failure must also leave no frames behind, even when the sheet parsed and only its page
        // failed.
        AssetErrors::reset();
        test::LogCapture logs;
        EXPECT_FALSE(SpriteFrameCache::shared().addSheet(c.sheet));
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(logs.countContaining(c.named), 1);
        EXPECT_EQ(AssetErrors::count(), 1);
        EXPECT_FALSE(SpriteFrameCache::shared().isSheetLoaded(c.sheet));
        EXPECT_EQ(SpriteFrameCache::shared().size(), 0u);
    }
}

// A sheet asked for on every use is read, logged and counted once when it is bad; clearing the cache
// (a new asset folder, a reload) lets it be tried again.
TEST_F(SpriteFrameCacheTest, AFailedSheetIsRememberedUntilTheCacheIsCleared) {
    test::LogCapture logs;
    // One hundred calls give just two errors and two log lines, one per file. Only one of the two
    // failures counts as malformed. After the clear, broken.plist is tried again and brings the
    // total to 3.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(SpriteFrameCache::shared().addSheet("broken.plist"));
        EXPECT_FALSE(SpriteFrameCache::shared().addSheet("nothing_here.plist"));
    }
    EXPECT_EQ(AssetErrors::count(), 2);
    EXPECT_EQ(AssetErrors::malformed(), 1);
    EXPECT_EQ(logs.lines.size(), 2u);
    SpriteFrameCache::shared().clear();
    EXPECT_FALSE(SpriteFrameCache::shared().addSheet("broken.plist"));
    EXPECT_EQ(AssetErrors::count(), 3);
}

TEST_F(SpriteFrameCacheTest, AddFrameByHandAndCreateWhole) {
    Texture* t = TextureCache::shared().add("tiny.png");
    ASSERT_NE(t, nullptr);
    SpriteFrame* whole = SpriteFrame::createWhole(t);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rectInPixels(), Rect(0, 0, 2, 2));
    EXPECT_EQ(whole->originalSizeInPixels(), Size(2, 2));
    EXPECT_EQ(whole->offsetInPixels(), Vec2(0, 0));
    EXPECT_EQ(SpriteFrame::createWhole(nullptr), nullptr);

    SpriteFrameCache::shared().addFrame("mine", whole);
    // Draining after addFrame shows that the cache holds a reference of its own, as the test keeps
    // only a raw pointer to the frame.
    AutoreleasePool::drain();
    ASSERT_EQ(SpriteFrameCache::shared().find("mine"), whole);
    EXPECT_EQ(SpriteFrameCache::shared().find("mine")->texture(), t);
}

}  // namespace
}  // namespace eng
