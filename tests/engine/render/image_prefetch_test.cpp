#include <SDL.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/image_prefetch.h"
#include "engine/render/load_times.h"
#include "engine/render/sprite_frame.h"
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

// What a load made of a picture: enough to tell any two loads apart.
struct Loaded {
    std::string name;
    bool present = false;
    int w = 0, h = 0;
    bool packed = false;
    std::vector<uint8_t> pixels;
    bool operator==(const Loaded&) const = default;
};

Loaded describe(const std::string& name) {
    Loaded l{name};
    Texture* t = TextureCache::shared().find(name);
    if (!t || !t->surface()) return l;
    SDL_Surface* s = t->surface();
    l.present = true;
    l.w = s->w;
    l.h = s->h;
    l.packed = t->page() != nullptr;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        l.pixels.insert(l.pixels.end(), row, row + size_t(s->w) * 4);
    }
    return l;
}

// Sheets by their .plist, loose pictures by name, small ones (packed into pages) and large ones.
const std::vector<std::string> kSheets = {"ui/Common.plist", "ui/HomeScene.plist", "game/bullet.plist"};
const std::vector<std::string> kPages = {"ui/Common.png", "ui/HomeScene.png", "game/bullet.png"};
const std::vector<std::string> kPictures = {"ui/labelatlasimg.png.webp", "ui/home_scene_bg.jpg.webp",
                                            "game/no_such_picture.png"};

struct LoadResult {
    std::vector<Loaded> pictures;
    int errors = 0;
    size_t pages = 0;
};

LoadResult loadAll() {
    for (const std::string& sheet : kSheets) SpriteFrameCache::shared().addSheet(sheet);
    for (const std::string& name : kPictures) TextureCache::shared().add(name);
    LoadResult r;
    for (const auto* names : {&kPages, &kPictures})
        for (const std::string& name : *names) r.pictures.push_back(describe(name));
    r.errors = AssetErrors::count();
    r.pages = TextureCache::shared().pageCount();
    return r;
}

void startOver() {
    SpriteFrameCache::shared().clear();
    TextureCache::shared().clear();
    AutoreleasePool::drain();
    AssetErrors::reset();
}

TEST_F(ImagePrefetchTest, PicturesTakenFromWorkersAreWhatASynchronousLoadGives) {
    test::LogCapture quiet;
    const LoadResult direct = loadAll();
    ASSERT_EQ(direct.errors, 1);
    // However many workers there are, and whatever they reached when each load asks.
    for (int workers : {1, 2, 4}) {
        SCOPED_TRACE(workers);
        startOver();
        ImagePrefetch prefetch(workers);
        std::vector<std::string> names = kSheets;
        names.insert(names.end(), kPictures.begin(), kPictures.end());
        prefetch.start(names);
        EXPECT_EQ(prefetch.queued(), kPages.size() + kPictures.size());
        const LoadResult ahead = loadAll();
        EXPECT_EQ(ahead.errors, direct.errors);
        EXPECT_EQ(ahead.pages, direct.pages);
        ASSERT_EQ(ahead.pictures.size(), direct.pictures.size());
        for (size_t i = 0; i < direct.pictures.size(); ++i)
            EXPECT_TRUE(ahead.pictures[i] == direct.pictures[i]) << direct.pictures[i].name;
        // Every picture was taken: nothing is left for the batch to put into the cache.
        const size_t cached = TextureCache::shared().size();
        EXPECT_TRUE(prefetch.collect(true));
        EXPECT_EQ(TextureCache::shared().size(), cached);
    }
}

// A prefetch with one worker, held inside its first picture until the main thread waits for that
// picture (or lets it go).
class HeldWorker {
  public:
    HeldWorker() {
        ImagePrefetch::setHooks({[this](const std::string& name) { hold(name); },
                                 [this](const std::string& name) { waitedFor = name, release(); }});
    }
    ~HeldWorker() {
        release();
        prefetch.discard();
        ImagePrefetch::setHooks({});
    }
    // Returns once the worker is inside a picture.
    std::string busyWith() {
        std::unique_lock<std::mutex> l(lock_);
        changed_.wait(l, [this] { return !busy_.empty(); });
        return busy_;
    }
    void release() {
        std::lock_guard<std::mutex> l(lock_);
        released_ = true;
        changed_.notify_all();
    }
    std::string waitedFor;  // main thread only
    ImagePrefetch prefetch{1};

  private:
    void hold(const std::string& name) {
        std::unique_lock<std::mutex> l(lock_);
        if (busy_.empty()) busy_ = name;
        changed_.notify_all();
        changed_.wait(l, [this] { return released_; });
    }
    std::mutex lock_;
    std::condition_variable changed_;
    std::string busy_;
    bool released_ = false;
};

TEST_F(ImagePrefetchTest, APictureAskedForWhileItsWorkerDecodesItIsWaitedForNotDrawnMissing) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no threads in the browser build";
#endif
    const std::string name = "ui/HomeScene.png";
    RefPtr<Texture> direct(Texture::createFromFile(FileUtils::shared().resolve(name)));
    ASSERT_NE(direct.get(), nullptr);
    HeldWorker worker;
    worker.prefetch.start({name});
    ASSERT_EQ(worker.busyWith(), name);
    // The worker is held inside the picture: the load must wait for it (the hook lets it go then)
    // and take the worker's pixels, not decode the file again.
    const LoadTimes::Totals before = LoadTimes::totals();
    Texture* t = TextureCache::shared().add(name);
    const LoadTimes::Totals after = LoadTimes::totals();
    EXPECT_EQ(worker.waitedFor, name);
    EXPECT_EQ(after.decodedHere, before.decodedHere);
    EXPECT_EQ(after.decodedAhead, before.decodedAhead + 1);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(samePixels(t->surface(), direct->surface()));
    EXPECT_EQ(worker.prefetch.decoded(), 1u);
}

TEST_F(ImagePrefetchTest, APictureNoWorkerHasBegunIsDecodedAtOnceWithoutWaiting) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no threads in the browser build";
#endif
    const std::string first = "ui/HomeScene.png", second = "ui/Common.png";
    RefPtr<Texture> direct(Texture::createFromFile(FileUtils::shared().resolve(second)));
    ASSERT_NE(direct.get(), nullptr);
    HeldWorker worker;
    worker.prefetch.start({first, second});
    ASSERT_EQ(worker.busyWith(), first);
    // The only worker is held in the first picture: the second is still queued and decoded here.
    const LoadTimes::Totals before = LoadTimes::totals();
    Texture* t = TextureCache::shared().add(second);
    const LoadTimes::Totals after = LoadTimes::totals();
    EXPECT_EQ(worker.waitedFor, "");
    EXPECT_EQ(after.decodedHere, before.decodedHere + 1);
    EXPECT_EQ(after.decodedAhead, before.decodedAhead);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(samePixels(t->surface(), direct->surface()));
    worker.release();
    EXPECT_TRUE(worker.prefetch.collect(true));
    EXPECT_NE(TextureCache::shared().find(first), nullptr);
}

}  // namespace
}  // namespace eng
