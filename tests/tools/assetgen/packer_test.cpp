/*
 * Checks the rectangle packer at two levels: MaxRectsPacker, which places rectangles one at a time
 * on a page of fixed size, and packPage, which places a whole list and reports the page size it
 * used. Placements come back in the order of the requests, so the helpers pair them by index to
 * recover each rectangle's size. Padding belongs to the space a rectangle takes, on all sides and
 * at the page border too.
 */
#include "tools/assetgen/packer.h"

#include <gtest/gtest.h>

#include <random>

namespace assetgen {
namespace {

struct Box {
    int x, y, w, h;
};

// The space a placed rectangle occupies, its padding included.
Box occupied(const Placement& p, const PackRequest& r, int pad) {
    // A request holds the upright size, so a turned rectangle covers h across and w down. The
    // placement's corner excludes the padding, which is why it is taken off here.
    int w = p.rotated ? r.h : r.w, h = p.rotated ? r.w : r.h;
    return {p.x - pad, p.y - pad, w + 2 * pad, h + 2 * pad};
}

// Edges that merely meet don't overlap: a box over columns 0 to 9 and one starting at 10 pass,
// because 10 < 10 is false.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void expectValidLayout(const std::vector<PackRequest>& reqs, const std::vector<Placement>& out, int pageW,
                       int pageH, int pad) {
    ASSERT_EQ(out.size(), reqs.size());
    for (size_t i = 0; i < reqs.size(); ++i) {
        Box a = occupied(out[i], reqs[i], pad);
        EXPECT_GE(a.x, 0) << i;
        EXPECT_GE(a.y, 0) << i;
        EXPECT_LE(a.x + a.w, pageW) << i;
        EXPECT_LE(a.y + a.h, pageH) << i;
        for (size_t j = i + 1; j < reqs.size(); ++j)
            EXPECT_FALSE(overlap(a, occupied(out[j], reqs[j], pad))) << "rects " << i << " and " << j;
    }
}

TEST(AssetgenPacker, RandomSetsNeverOverlapAndKeepTheirPadding) {
    // A fixed seed repeats the same sets on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<PackRequest> reqs;
        int n = 5 + int(rng() % 60);
        // Even 64 rectangles of 120 x 120, padded to 124, cover under a quarter of a 2048 page, so
        // failing to pack them would be an error.
        for (int i = 0; i < n; ++i) reqs.push_back({1 + int(rng() % 120), 1 + int(rng() % 120)});
        for (bool rotate : {false, true}) {
            std::vector<Placement> out;
            int w = 0, h = 0;
            ASSERT_TRUE(packPage(reqs, 2, rotate, 2048, &out, &w, &h));
            expectValidLayout(reqs, out, w, h, 2);
            if (!rotate) {
                for (const Placement& p : out) EXPECT_FALSE(p.rotated);
            }
        }
    }
}

TEST(AssetgenPacker, ExactFitUsesTheWholePage) {
    MaxRectsPacker packer(64, 64, 2, false);
    Placement p;
    // 60 plus 2 of padding on both sides is exactly 64. Even a 1 x 1 rectangle would then need
    // another 5 x 5.
    ASSERT_TRUE(packer.insert(60, 60, &p));
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 2);
    Placement q;
    EXPECT_FALSE(packer.insert(1, 1, &q)) << "no room should be left";
}

TEST(AssetgenPacker, RotatesOnlyWhenAllowedAndNeeded) {
    struct Case {
        bool allow;
        bool fits;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        // A 100 x 20 picture fits a 24 x 104 page only turned.
        MaxRectsPacker packer(24, 104, 2, c.allow);
        Placement p;
        EXPECT_EQ(packer.insert(100, 20, &p), c.fits);
        if (c.fits) {
            EXPECT_TRUE(p.rotated);
            EXPECT_EQ(p.x, 2);
            EXPECT_EQ(p.y, 2);
        }
    }
    // The same picture, padded to 104 x 24, now fits exactly as it is.
    MaxRectsPacker wide(104, 24, 2, true);
    Placement p;
    ASSERT_TRUE(wide.insert(100, 20, &p));
    EXPECT_FALSE(p.rotated) << "an upright fit must not be turned";
}

TEST(AssetgenPacker, FailsWhenTooLargeForTheLargestPage) {
    std::vector<Placement> out;
    int w = 0, h = 0;
    // 300 + 4 exceeds 256 on either axis, so turning can't help. In the next call each square
    // needs 204, so a 256 page holds one of the five.
    EXPECT_FALSE(packPage({{300, 10}}, 2, true, 256, &out, &w, &h));
    EXPECT_FALSE(
        packPage({{200, 200}, {200, 200}, {200, 200}, {200, 200}, {200, 200}}, 2, true, 256, &out, &w, &h));
    ASSERT_TRUE(packPage({{200, 200}}, 2, true, 256, &out, &w, &h));
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);
}

TEST(AssetgenPacker, SameInputGivesTheSameLayout) {
    std::vector<PackRequest> reqs = {{50, 20}, {20, 50}, {33, 33}, {10, 70}, {70, 10}, {5, 5}};
    std::vector<Placement> a, b;
    int aw, ah, bw, bh;
    ASSERT_TRUE(packPage(reqs, 1, true, 512, &a, &aw, &ah));
    ASSERT_TRUE(packPage(reqs, 1, true, 512, &b, &bw, &bh));
    EXPECT_EQ(aw, bw);
    EXPECT_EQ(ah, bh);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].rotated, b[i].rotated);
    }
}

}  // namespace
}  // namespace assetgen
