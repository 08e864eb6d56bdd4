/*
 * Checks that a label built from a grid of glyph cells gets the right size and draws the right
 * cell for each character. The glyph sheet is generated in memory with a different colour for each
 * digit, so a single pixel read from the middle of a drawn character tells which cell was used.
 * Size tests need no drawing, while the scenario tests run a headless driver, render a frame and
 * sample points worked out from anchor, scale and position.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/headless.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/scene.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

constexpr int kCellW = 24, kCellH = 32;

// Cell d holds a solid colour that names the digit, inside a 2-texel transparent frame.
Color4B digitColor(int d) {
    // Red rises and green falls with the digit, so no two digits share a colour: 0 gives 20, 250,
    // 0 and 7 gives 181, 110, 255. For 0 to 9 the values stay within a byte.
    return {static_cast<uint8_t>(20 + 23 * d), static_cast<uint8_t>(250 - 20 * d),
            static_cast<uint8_t>(d % 2 ? 255 : 0), 255};
}

Texture* glyphImage(int perRow, int rows) {
    int w = perRow * kCellW, h = rows * kCellH;
    std::vector<uint8_t> px(size_t(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int cx = x % kCellW, cy = y % kCellH;
            // Skipped texels keep the zeros the buffer was filled with, which makes the frame
            // transparent and leaves a solid 20 x 28 block in each cell.
            if (cx < 2 || cy < 2 || cx >= kCellW - 2 || cy >= kCellH - 2) continue;
            // Cells count along a row first, then down. On a 5 x 2 sheet, texel 60, 40 is in
            // column 2 of row 1, so it belongs to digit 7.
            int d = (y / kCellH) * perRow + x / kCellW;
            Color4B c = digitColor(d);
            uint8_t* p = &px[size_t((y * w + x) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return Texture::createFromRGBA(w, h, px.data());
}

// Width is the character count times 24, so three characters give 72 and five give 120. Empty text
// has no width but keeps the cell height, and a zero cell width is refused with null.
TEST(LabelAtlas, ContentSizeFollowsTheText) {
    test::World w;
    LabelAtlas* l = LabelAtlas::createWithTexture("120", glyphImage(10, 1), kCellW, kCellH, '0');
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->contentSize(), (Size{72, 32}));
    l->setString("98765");
    EXPECT_EQ(l->string(), "98765");
    EXPECT_EQ(l->contentSize(), (Size{120, 32}));
    l->setString("");
    EXPECT_EQ(l->contentSize(), (Size{0, 32}));
    EXPECT_EQ(LabelAtlas::createWithTexture("1", glyphImage(10, 1), 0, kCellH, '0'), nullptr);
}

class LabelAtlasAssets : public test::RenderAssetsTest {};

TEST_F(LabelAtlasAssets, MissingImageLaysOutAndCountsTheError) {
    test::LogCapture logs;
    LabelAtlas* l = LabelAtlas::create("42", "ui/no_such_atlas.png", kCellW, kCellH, '0');
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->texture(), nullptr);
    // The size comes from the cell arguments and not from the image, so two characters still take
    // 48 x 32 with no texture.
    EXPECT_EQ(l->contentSize(), (Size{48, 32}));
    EXPECT_EQ(AssetErrors::count(), 1);
}

struct LabelCase {
    std::string text;
    int perRow, rows;
    Vec2 anchor;
    float scale;
};

class LabelAtlasScenario : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelAtlasScenario, DigitsAppearInTheirCells) {
    const LabelCase& c = GetParam();
    HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    Director::get().reset();
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    LabelAtlas* label =
        LabelAtlas::createWithTexture(c.text, glyphImage(c.perRow, c.rows), kCellW, kCellH, '0');
    label->setAnchor(c.anchor);
    label->setScale(c.scale);
    label->setPosition(400, 300);
    scene->addChild(label);
    driver.step(1);
    driver.render();

    float width = float(c.text.size()) * kCellW * c.scale, height = kCellH * c.scale;
    // Finds the label's lower left corner, as y points up. For "5719" at scale 2 with anchor 1, 0
    // the label is 192 x 64 and the corner lies at 208, 300.
    Vec2 origin{400 - c.anchor.x * width, 300 - c.anchor.y * height};
    for (size_t i = 0; i < c.text.size(); ++i) {
        Vec2 centre = origin + Vec2{(float(i) + 0.5f) * kCellW * c.scale, 0.5f * height};
        int d = c.text[i] - '0';
        // A character past the end of the sheet must draw nothing and leave the black background:
        // ':' minus '0' is 10, one more than the last cell of a ten-cell sheet.
        Color4B expected = d < c.perRow * c.rows ? digitColor(d) : Color4B{0, 0, 0, 255};
        EXPECT_EQ(driver.pixelAtPoint(centre), expected) << "character " << i << " of " << c.text;
        // The transparent cell frame shows between neighbours.
        Vec2 seam = origin + Vec2{float(i) * kCellW * c.scale + 0.5f, 0.5f * height};
        // The sample lies half a point inside the cell. Even at the smallest scale used, 0.75, the
        // frame is 1.5 points wide, so the point still falls in it.
        EXPECT_EQ(driver.pixelAtPoint(seam), (Color4B{0, 0, 0, 255})) << "seam " << i << " of " << c.text;
    }
    // Nothing beyond the label.
    EXPECT_EQ(driver.pixelAtPoint(origin + Vec2{width + 6, 0.5f * height}), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(driver.pixelAtPoint(origin + Vec2{width * 0.5f, height + 6}), (Color4B{0, 0, 0, 255}));
}

// The cases vary anchor, scale and sheet shape. The 5 x 2 sheet makes 5, 7 and 9 come from the
// second row, and "1:2" puts a character without a cell between two that have one.
INSTANTIATE_TEST_SUITE_P(Layouts, LabelAtlasScenario,
                         ::testing::Values(LabelCase{"3071", 10, 1, {0, 0}, 1.0f},
                                           LabelCase{"9876543210", 10, 1, {0.5f, 0.5f}, 1.0f},
                                           LabelCase{"482", 10, 1, {0, 0.5f}, 0.75f},
                                           LabelCase{"5719", 5, 2, {1, 0}, 2.0f},
                                           LabelCase{"1:2", 10, 1, {0, 0}, 1.0f}));

TEST(LabelAtlasScenarioText, ChangingTheTextRedrawsTheCells) {
    HeadlessDriver driver(1365, 768);
    Director::get().reset();
    Scene* scene = Scene::create();
    Director::get().runWithScene(scene);
    LabelAtlas* label = LabelAtlas::createWithTexture("11", glyphImage(10, 1), kCellW, kCellH, '0');
    label->setAnchor({0, 0});
    label->setPosition(100, 100);
    scene->addChild(label);
    // Rendering once with the old text matters: the second frame then shows whether cells already
    // drawn are replaced.
    driver.render();
    EXPECT_EQ(driver.pixelAtPoint({100 + 36, 116}), digitColor(1));
    label->setString("17");
    label->setOpacity(255);
    driver.render();
    // The second cell's centre is 24 + 12 points from the left edge and 16 up. It must change to 7
    // while the first cell, sampled at 12, stays 1.
    EXPECT_EQ(driver.pixelAtPoint({100 + 36, 116}), digitColor(7));
    EXPECT_EQ(driver.pixelAtPoint({100 + 12, 116}), digitColor(1));
}

}  // namespace
}  // namespace eng
