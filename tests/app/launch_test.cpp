#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ironhail_app.h"
#include "engine/app/headless.h"
#include "engine/base/log.h"
#include "engine/render/image_prefetch.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "tests/screens/home/front_test_support.h"

namespace {

using ih_test::FrontWorld;

// A window launch decodes the home screen's pictures on workers and leaves the sheets of the screens
// further on until its first frame is shown; what the player sees must not change for it.
class LaunchTest : public FrontWorld {
  protected:
    struct Shots {
        std::vector<std::vector<eng::Color4B>> frames;
        int errors = 0;
        bool laterSheetMissingAtFirstFrame = false;
    };
    static std::vector<eng::Color4B> grab(eng::HeadlessDriver& driver) {
        driver.render();
        std::vector<eng::Color4B> px;
        px.reserve(size_t(driver.widthPx()) * size_t(driver.heightPx()));
        for (int y = 0; y < driver.heightPx(); ++y)
            for (int x = 0; x < driver.widthPx(); ++x) px.push_back(driver.pixel(x, y));
        return px;
    }
    // The first frame of a home-screen launch and frames after it, from empty caches: as the window
    // run makes it (`ahead`), or loading everything at once as a headless run does.
    Shots launch(bool ahead) {
        eng::SpriteFrameCache::shared().clear();
        eng::TextureCache::shared().clear();
        eng::AutoreleasePool::drain();
        eng::AssetErrors::reset();
        Shots shots;
        eng::HeadlessDriver driver;
        IronhailApp app;
        std::unique_ptr<eng::ImagePrefetch> prefetch;
        if (ahead) {
            prefetch = std::make_unique<eng::ImagePrefetch>();
            prefetch->start(app.launchPictures());
        }
        EXPECT_TRUE(app.didFinishLaunching());
        shots.frames.push_back(grab(driver));
        shots.laterSheetMissingAtFirstFrame =
            !eng::SpriteFrameCache::shared().find("gaming_scene_mission_start_text.png");
        app.didFinishLaunchFrame();
        // The logo and wings open, the buttons slide in.
        for (int step : {30, 60, 60}) {
            driver.step(step);
            shots.frames.push_back(grab(driver));
        }
        shots.errors = eng::AssetErrors::count();
        return shots;
    }
};

TEST_F(LaunchTest, TheHomeScreenLaunchedWithPicturesDecodedAheadLooksAsOneLoadedAtOnce) {
    const Shots atOnce = launch(false);
    const Shots ahead = launch(true);
    EXPECT_FALSE(atOnce.laterSheetMissingAtFirstFrame);
    EXPECT_TRUE(ahead.laterSheetMissingAtFirstFrame) << "the first frame waited for every sheet";
    EXPECT_EQ(atOnce.errors, 0);
    EXPECT_EQ(ahead.errors, 0);
    ASSERT_EQ(ahead.frames.size(), atOnce.frames.size());
    for (size_t i = 0; i < atOnce.frames.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ahead.frames[i].size(), atOnce.frames[i].size());
        size_t differing = 0;
        for (size_t p = 0; p < atOnce.frames[i].size(); ++p)
            differing += ahead.frames[i][p] == atOnce.frames[i][p] ? 0 : 1;
        EXPECT_EQ(differing, 0u);
    }
    // The first frame is the home screen, not a black window.
    size_t lit = 0;
    for (const eng::Color4B& c : ahead.frames[0]) lit += (c.r | c.g | c.b) ? 1 : 0;
    EXPECT_GT(lit, ahead.frames[0].size() / 2);
}

TEST_F(LaunchTest, AfterTheFirstFrameTheSheetsFurtherOnAreThereAsAHeadlessLaunchHasThem) {
    // From empty caches, so that the count is the launch's own and not what earlier tests loaded.
    eng::SpriteFrameCache::shared().clear();
    eng::TextureCache::shared().clear();
    IronhailApp headless;
    ASSERT_TRUE(headless.didFinishLaunching());
    const size_t framesAtOnce = eng::SpriteFrameCache::shared().size();
    eng::Director::get().reset();
    eng::SpriteFrameCache::shared().clear();
    eng::TextureCache::shared().clear();

    IronhailApp windowed;
    eng::ImagePrefetch prefetch;
    prefetch.start(windowed.launchPictures());
    ASSERT_TRUE(windowed.didFinishLaunching());
    EXPECT_LT(eng::SpriteFrameCache::shared().size(), framesAtOnce);
    windowed.didFinishLaunchFrame();
    EXPECT_EQ(eng::SpriteFrameCache::shared().size(), framesAtOnce);
    // A second first frame (the window run calls it once) loads nothing more.
    windowed.didFinishLaunchFrame();
    EXPECT_EQ(eng::SpriteFrameCache::shared().size(), framesAtOnce);
}

}  // namespace
