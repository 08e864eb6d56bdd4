#include "engine/app/window_fit.h"

#include <gtest/gtest.h>

namespace {

using eng::WindowSize;

TEST(WindowFit, TheFirstWindowKeepsItsShapeAndFitsTheScreenItOpensOn) {
    struct Case {
        WindowSize usable, expected;
    };
    const WindowSize wanted{1365, 768};
    for (Case c : {Case{{1920, 1050}, {1365, 768}},  // room enough: the design size
                   Case{{1024, 740}, {921, 518}},    // a 1024 x 768 screen less its panel
                   Case{{800, 600}, {720, 405}}, Case{{1080, 1900}, {972, 546}},  // a portrait screen
                   Case{{0, 0}, {1365, 768}}}) {                                  // unknown: as asked
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
        WindowSize got = eng::fitWindowToDisplay(wanted, c.usable);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        if (c.usable.width > 0) {
            EXPECT_LE(got.width, c.usable.width);
            EXPECT_LE(got.height, c.usable.height);
        }
        EXPECT_NEAR(float(got.width) / float(got.height), 1365.0f / 768.0f, 0.01f);
    }
}

}  // namespace

namespace {

TEST(WindowFit, ABrowserCanvasFollowsThePageWithItsDensityAndPixelsCapped) {
    struct Case {
        double cssW, cssH, density;
        WindowSize expected;
    };
    for (Case c :
         {Case{1365, 768, 1, {1365, 768}},  // a desktop page: one pixel per css pixel
          Case{844, 390, 3, {1688, 780}},   // a phone at density 3: capped at 2
          Case{390, 844, 3, {780, 1688}},   // the same phone turned upright
          Case{1280, 800, 1.5, {1920, 1200}},
          Case{2560, 1440, 2, {2560, 1440}},  // a large screen: the pixel count caps it
          Case{3840, 2160, 1, {2560, 1440}}, Case{800, 600, 0, {800, 600}},  // no density reported: one
          Case{0, 0, 2, {1, 1}}}) {  // a hidden page: never an empty canvas
        SCOPED_TRACE(std::to_string(c.cssW) + "x" + std::to_string(c.cssH) + "@" + std::to_string(c.density));
        WindowSize got = eng::canvasBackingSize(c.cssW, c.cssH, c.density);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_LE(double(got.width) * got.height, eng::kMaxCanvasPixels + 1);
    }
}

}  // namespace
