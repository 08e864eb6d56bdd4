/*
 * Checks a progress bar node that lays a bar sprite over a background sprite and shows a fraction
 * by cropping the bar's texture rectangle. On creation the node takes its size from the background
 * and keeps the bar's uncropped width in fullWidth; SetProcess then crops against that width
 * without moving anything. The tests go from this geometry through absent and missing images to
 * the pixels of a rendered frame.
 */
#include "ui/kit/qal_loading_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/headless.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/ui/kit/widget_test_support.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Vec2;

// bar.png is 50 x 10 red, bar_bg.png 60 x 14 grey.
class QalLoadingBarTest : public testing::Test {
  protected:
    // GoogleTest constructs a new fixture for each test, so the setup and teardown of this member
    // surround every test body.
    widgets_test::WidgetAssets assets;
};
using QalLoadingBarScenario = QalLoadingBarTest;

TEST_F(QalLoadingBarTest, CreateStacksTheBarOverTheBackgroundFull) {
    QalLoadingBar* bar = QalLoadingBar::create("bar_bg.png", "bar.png");
    ASSERT_NE(bar, nullptr);
    // Fatal, because the checks below dereference both sprites.
    ASSERT_TRUE(bar->backgroundImage && bar->barImage);
    EXPECT_EQ(bar->contentSize(), (Size{60, 14}));
    EXPECT_EQ(bar->anchor(), (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(bar->fullWidth, 50);
    // The background has to be added first, or it would be drawn over the bar.
    EXPECT_EQ(bar->children(), (std::vector<eng::Node*>{bar->backgroundImage.get(), bar->barImage.get()}));
    // Both sprites have their lower left corner on the node's origin, so the bar's left end stays
    // put while its right end moves.
    for (eng::Sprite* s : {bar->backgroundImage.get(), bar->barImage.get()}) {
        EXPECT_EQ(s->anchor(), (Vec2{0, 0}));
        EXPECT_EQ(s->position(), (Vec2{0, 0}));
    }
    EXPECT_EQ(bar->barImage->textureRect(), (Rect{0, 0, 50, 10}));
    EXPECT_EQ(eng::AssetErrors::count(), 0);
}

TEST_F(QalLoadingBarTest, FractionCropsTheBarFromTheRight) {
    struct Case {
        float fraction;
        float width;
    };
    // The width is 50 * fraction, so 0.5 gives 25 and 0.02 gives 1. Negative values and NaN give
    // 0, while 1.5 gives 75 because nothing caps the upper end. One bar serves all rows in order:
    // 0.5 right after 0 still gives 25, so the width comes from fullWidth and not from the last
    // crop, and 0.8 after NaN gives 40, so no NaN is carried over.
    const Case cases[] = {
        {-0.3f, 0},
        {0, 0},
        {0.5f, 25},
        {1, 50},
        {1.5f, 75},
        {0.02f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {0.8f, 40},
    };
    QalLoadingBar* bar = QalLoadingBar::create("bar_bg.png", "bar.png");
    for (const Case& c : cases) {
        bar->SetProcess(c.fraction);
        const Rect& r = bar->barImage->textureRect();
        EXPECT_FLOAT_EQ(r.size.width, c.width) << c.fraction;
        EXPECT_FLOAT_EQ(r.size.height, 10) << c.fraction;
        EXPECT_EQ(r.origin, (Vec2{0, 0})) << c.fraction;
        EXPECT_FALSE(bar->barImage->isTextureRectRotated());
        EXPECT_FLOAT_EQ(bar->barImage->contentSize().width, c.width) << c.fraction;
        EXPECT_EQ(bar->barImage->position(), (Vec2{0, 0}));
        EXPECT_EQ(bar->contentSize(), (Size{60, 14})) << "the node keeps the background's size";
    }
}

TEST_F(QalLoadingBarTest, WithoutBackgroundTheNodeHasNoSize) {
    QalLoadingBar* bar = QalLoadingBar::create("", "bar.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->backgroundImage);
    // Only the background gives the node a size; the 50-point bar does not, yet it is still
    // cropped to 50 * 0.5 = 25.
    EXPECT_EQ(bar->contentSize(), (Size{0, 0}));
    EXPECT_EQ(bar->childCount(), 1u);
    bar->SetProcess(0.5f);
    EXPECT_FLOAT_EQ(bar->barImage->textureRect().size.width, 25);
}

TEST_F(QalLoadingBarTest, WithoutBarOnlyTheBackgroundShows) {
    QalLoadingBar* bar = QalLoadingBar::create("bar_bg.png", "");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->barImage);
    // With no bar sprite there is no width to remember, and SetProcess must leave the null
    // barImage alone.
    EXPECT_FLOAT_EQ(bar->fullWidth, 0);
    bar->SetProcess(0.5f);  // nothing to crop
    EXPECT_EQ(bar->childCount(), 1u);
    EXPECT_EQ(bar->contentSize(), (Size{60, 14}));
}

TEST_F(QalLoadingBarTest, MissingImagesAreCountedAndGiveAnEmptyBar) {
    widgets_test::LogLines logs;
    QalLoadingBar* bar = QalLoadingBar::create("no_bg.png", "no_bar.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(eng::AssetErrors::count(), 2);
    EXPECT_EQ(bar->contentSize(), (Size{0, 0}));
    EXPECT_FLOAT_EQ(bar->fullWidth, 0);
    bar->SetProcess(0.7f);
    // A missing file, unlike an absent bar, still yields a sprite, so barImage can be dereferenced
    // here. Its full width is 0, and 0.7 of that is still 0.
    EXPECT_FLOAT_EQ(bar->barImage->contentSize().width, 0);
}

// The alias puts this test in a suite of its own name while reusing the same fixture.
TEST_F(QalLoadingBarScenario, HalfFilledBarDrawsItsLeftHalfOverTheBackground) {
    eng::HeadlessDriver driver(1365, 768);  // one pixel per point
    ASSERT_TRUE(driver.ok());
    eng::Scene* scene = eng::Scene::create();
    eng::Director::get().runWithScene(scene);
    QalLoadingBar* bar = QalLoadingBar::create("bar_bg.png", "bar.png");
    bar->setPosition(100, 100);  // centred: the background spans x 70..130, y 93..107
    scene->addChild(bar);
    // Half of 50 is 25, so red should cover x 70..95 and, at 10 points high from the background's
    // lower edge, y 93..103.
    bar->SetProcess(0.5f);
    driver.step(1);
    driver.render();

    auto at = [&driver](float x, float y) { return driver.pixelAtPoint({x, y}); };
    EXPECT_EQ(at(72, 97), (eng::Color4B{255, 0, 0, 255}));      // bar, near its left end
    EXPECT_EQ(at(93, 97), (eng::Color4B{255, 0, 0, 255}));      // bar, just left of the cut at 95
    EXPECT_EQ(at(97, 97), (eng::Color4B{128, 128, 128, 255}));  // background right of the cut
    EXPECT_EQ(at(128, 97), (eng::Color4B{128, 128, 128, 255}));
    EXPECT_EQ(at(100, 105), (eng::Color4B{128, 128, 128, 255}));  // above the 10-point bar
    EXPECT_EQ(at(60, 97), (eng::Color4B{0, 0, 0, 255}));          // outside

    bar->SetProcess(0);
    driver.render();
    // At fraction 0 no red is left, so a point that was bar now shows the background. The new crop
    // appears at the next render without another step.
    EXPECT_EQ(at(72, 97), (eng::Color4B{128, 128, 128, 255}));
}

}  // namespace
