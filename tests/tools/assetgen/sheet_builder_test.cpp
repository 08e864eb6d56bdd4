/*
 * Follows frames through the whole sheet path: trimming, packing onto pages, writing the plist,
 * parsing it with the engine and rebuilding each picture from its page. The frames are synthetic,
 * with colours that depend on position, so a shifted, mirrored or wrongly turned copy shows up as
 * different texels. Other tests check what the round trip can't show: the repeated edge texels
 * around each frame, the distance between frames, and the split over several pages when one is too
 * small.
 */
#include "tools/assetgen/sheet_builder.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/sprite_frame.h"

namespace assetgen {
namespace {

// A frame with a distinct colour per texel inside the given rectangle, clear elsewhere.
Image pattern(int W, int H, IRect inner, uint32_t seed) {
    // Alpha is full inside the rectangle, so trimming must keep all of it. The unsigned products
    // may wrap, which is well defined, and the mask keeps the colour to 24 bits. The seed sets
    // frames of equal size apart.
    Image img(W, H);
    for (int y = inner.y; y < inner.y + inner.h; ++y)
        for (int x = inner.x; x < inner.x + inner.w; ++x)
            img.at(x, y) =
                0xff000000u | ((seed * 2654435761u + uint32_t(x) * 977u + uint32_t(y) * 131u) & 0xffffffu);
    return img;
}

// Rebuilds a frame's untrimmed picture from its page the way a sheet reader must: the stored texels are
// the trimmed picture, turned 90 degrees clockwise when rotated; the offset places it (y up).
Image unpack(const Image& page, const eng::SheetFrameInfo& f) {
    int W = int(f.sourceSize.width), H = int(f.sourceSize.height);
    int w = int(f.frame.size.width), h = int(f.frame.size.height);
    int fx = int(f.frame.origin.x), fy = int(f.frame.origin.y);
    // The offset runs from the frame's centre to the trimmed picture's centre, so the halves must
    // be whole. A frame 33 wide trimmed to 15 columns at its left edge has offset -9, and (33 -
    // 15) / 2 - 9 puts it back at 0. The y offset is subtracted because image rows run downwards.
    int x0 = (W - w) / 2 + int(f.offset.x), y0 = (H - h) / 2 - int(f.offset.y);
    Image out(W, H);
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            // The size in the sheet is the upright one, so a turned picture lies h wide and w high
            // on the page. Its top left texel is stored at the top right: for 7 x 131, texel (0,
            // 0) is at column 130, row 0.
            int px = f.rotated ? fx + (h - 1 - sy) : fx + sx;
            int py = f.rotated ? fy + sx : fy + sy;
            out.at(x0 + sx, y0 + sy) = page.at(px, py);
        }
    return out;
}

// Covers the shapes that treat trimming and packing differently: wide and tall ink, an odd frame
// size, a frame with no margin, ink in a far corner, long bars that invite turning, and a frame
// without any ink, which must still come back under its name.
std::vector<RenderedFrame> fixtureFrames() {
    return {
        {"wide.png", pattern(120, 40, {3, 10, 100, 9}, 1)},
        {"tall.png", pattern(30, 150, {4, 5, 7, 131}, 2)},
        {"odd.png", pattern(33, 27, {0, 0, 14, 9}, 3)},
        {"full.png", pattern(16, 16, {0, 0, 16, 16}, 4)},
        {"corner.png", pattern(64, 64, {50, 51, 14, 13}, 5)},
        {"bar1.png", pattern(90, 14, {0, 0, 90, 14}, 6)},
        {"bar2.png", pattern(90, 14, {0, 0, 90, 14}, 7)},
        {"bar3.png", pattern(14, 90, {0, 0, 14, 90}, 8)},
        {"clear.png", Image(10, 10)},
    };
}

TEST(AssetgenSheet, TrimKeepsOffsetsWhole) {
    struct Case {
        int W, H;
        IRect inner;
    };
    // In the 32 x 32 case, 7 columns of ink would leave an odd margin of 25, so the width becomes
    // 8. The single texel at (19, 19) can only grow to the left and up, as the frame ends there.
    for (Case c : {Case{33, 27, {0, 0, 14, 9}}, Case{32, 32, {5, 6, 7, 9}}, Case{20, 20, {19, 19, 1, 1}},
                   Case{9, 9, {0, 0, 9, 9}}}) {
        Image img = pattern(c.W, c.H, c.inner, 9);
        IRect r = trimRect(img);
        EXPECT_EQ((c.W - r.w) % 2, 0);
        EXPECT_EQ((c.H - r.h) % 2, 0);
        // The picture stays inside the trimmed rectangle, which stays inside the frame.
        EXPECT_LE(r.x, c.inner.x);
        EXPECT_LE(r.y, c.inner.y);
        EXPECT_GE(r.x + r.w, c.inner.x + c.inner.w);
        EXPECT_GE(r.y + r.h, c.inner.y + c.inner.h);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, c.W);
        EXPECT_LE(r.y + r.h, c.H);
        // Evening out the margin costs one extra column at most; more would be wasted page space.
        EXPECT_LE(r.w, c.inner.w + 1);
    }
}

TEST(AssetgenSheet, FramesRoundTripThroughTheEngineParser) {
    std::vector<RenderedFrame> frames = fixtureFrames();
    std::vector<SheetPage> pages;
    ASSERT_TRUE(buildSheet(frames, true, 2048, &pages));
    // Only the first page is read below, so all frames have to be on it.
    ASSERT_EQ(pages.size(), 1u);
    const SheetPage& pg = pages[0];
    std::string xml = sheetPlistXml(pg.frames, "x.png", pg.page.width, pg.page.height);
    std::string why;
    std::optional<eng::SheetInfo> info = eng::parseSheet(xml, &why);
    ASSERT_TRUE(info) << why;
    EXPECT_EQ(info->textureFile, "x.png");
    EXPECT_EQ(info->textureSize.width, float(pg.page.width));
    EXPECT_EQ(info->textureSize.height, float(pg.page.height));
    ASSERT_EQ(info->frames.size(), frames.size());
    bool sawRotated = false, sawOffset = false;
    for (size_t i = 0; i < frames.size(); ++i) {
        const eng::SheetFrameInfo& f = info->frames[i];
        const PackedFrame& p = pg.frames[i];
        // Matching by index also requires that packing and parsing keep the frames in input order,
        // whatever order they were placed in.
        EXPECT_EQ(f.name, frames[i].name);
        EXPECT_EQ(f.frame, eng::Rect(float(p.frame.x), float(p.frame.y), float(p.frame.w), float(p.frame.h)));
        EXPECT_EQ(f.rotated, p.rotated);
        EXPECT_EQ(f.offset, eng::Vec2(float(p.offsetX), float(p.offsetY)));
        EXPECT_EQ(f.sourceSize, eng::Size(float(frames[i].image.width), float(frames[i].image.height)));
        sawRotated |= f.rotated;
        sawOffset |= f.offset.x != 0 || f.offset.y != 0;
        // Every texel of the original comes back.
        Image back = unpack(pg.page, f);
        // Compares the full untrimmed picture, so ink lost by trimming fails just as a misplaced
        // texel does.
        EXPECT_EQ(back.px, frames[i].image.px) << frames[i].name;
    }
    // Without a turned frame, the rotated half of unpack would go untested and the comparison
    // would prove less than it seems to.
    EXPECT_TRUE(sawRotated) << "the fixture should make the packer turn at least one frame";
    EXPECT_TRUE(sawOffset);
}

TEST(AssetgenSheet, EdgesAreExtrudedAndFramesKeepTheirDistance) {
    std::vector<SheetPage> pages;
    ASSERT_TRUE(buildSheet(fixtureFrames(), true, 2048, &pages));
    const SheetPage& pg = pages[0];
    std::vector<IRect> stored;
    for (const PackedFrame& f : pg.frames) {
        // PackedFrame keeps the upright size, so width and height are swapped to get the area
        // covered on the page.
        IRect r{f.frame.x, f.frame.y, f.rotated ? f.frame.h : f.frame.w, f.rotated ? f.frame.w : f.frame.h};
        stored.push_back(r);
        // The ring around the stored rectangle repeats its edge texels.
        for (int y = r.y; y < r.y + r.h; ++y) {
            EXPECT_EQ(pg.page.at(r.x - 1, y), pg.page.at(r.x, y)) << f.name;
            EXPECT_EQ(pg.page.at(r.x + r.w, y), pg.page.at(r.x + r.w - 1, y)) << f.name;
        }
        // Starts one texel before the rectangle and ends one after it, so the corners are
        // included. A corner is compared with the side ring checked above, which makes it equal to
        // the frame's own corner texel.
        for (int x = r.x - 1; x <= r.x + r.w; ++x) {
            EXPECT_EQ(pg.page.at(x, r.y - 1), pg.page.at(x, r.y)) << f.name;
            EXPECT_EQ(pg.page.at(x, r.y + r.h), pg.page.at(x, r.y + r.h - 1)) << f.name;
        }
    }
    // Grown by the padding, no two frames touch: the extrusion of one never lands on another.
    for (size_t i = 0; i < stored.size(); ++i)
        for (size_t j = i + 1; j < stored.size(); ++j) {
            const IRect& a = stored[i];
            const IRect& b = stored[j];
            int p = kSheetPadding;
            // Each frame brings its own padding, so the gap is twice that. With a padding of 2, a
            // frame whose last column is 49 lets the next start at 54 at the earliest. Being apart
            // on one axis is enough.
            bool apart = a.x + a.w + 2 * p <= b.x || b.x + b.w + 2 * p <= a.x || a.y + a.h + 2 * p <= b.y ||
                         b.y + b.h + 2 * p <= a.y;
            EXPECT_TRUE(apart) << pg.frames[i].name << " vs " << pg.frames[j].name;
        }
}

TEST(AssetgenSheet, TooManyFramesSpreadOverSeveralPages) {
    std::vector<RenderedFrame> frames;
    // Twelve frames of 40 x 40 hold 19200 texels and a 128 x 128 page only 16384, so one page
    // can't be enough even without padding.
    for (int i = 0; i < 12; ++i)
        frames.push_back({std::string("f").append(std::to_string(i)).append(".png"),
                          pattern(40, 40, {0, 0, 40, 40}, uint32_t(i))});
    std::vector<SheetPage> pages;
    ASSERT_TRUE(buildSheet(frames, true, 128, &pages));
    EXPECT_GT(pages.size(), 1u);
    // A multiset keeps repeats, so a frame placed on two pages is noticed; a plain set would hide
    // it.
    std::multiset<std::string> names;
    for (const SheetPage& pg : pages) {
        EXPECT_LE(pg.page.width, 128);
        EXPECT_LE(pg.page.height, 128);
        for (const PackedFrame& f : pg.frames) names.insert(f.name);
    }
    EXPECT_EQ(names.size(), frames.size());
    for (const RenderedFrame& f : frames) EXPECT_EQ(names.count(f.name), 1u) << f.name;
    std::vector<SheetPage> none;
    // A frame 200 long fits a 128 page neither upright nor turned, and no number of pages helps,
    // so the build must report failure instead of leaving the frame out.
    EXPECT_FALSE(buildSheet({{"huge.png", pattern(200, 20, {0, 0, 200, 20}, 1)}}, true, 128, &none));
}

}  // namespace
}  // namespace assetgen
