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
