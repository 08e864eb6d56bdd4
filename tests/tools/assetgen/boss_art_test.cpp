// Layout rules the boss code relies on, checked on the drawn boss pictures: pivots and muzzles, round
// spinning parts, damage overlays over the parts they mark, bodies under the parts drawn on them, the
// belt's seamless repeat and the hit bar's widths.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/assetgen/catalogue.h"

namespace assetgen {
namespace {

const Picture& pictureOf(const std::string& name) {
    const Catalogue& cat = gameCatalogue();
    for (const SheetEntry& s : cat.sheets)
        for (const Picture& p : s.frames)
            if (p.name == name) return p;
    for (const ImageEntry& i : cat.images)
        if (i.picture.name == name) return i.picture;
    // Static, because the returned reference must outlive the call.
    static const Picture none{"", 1, 1, [](Canvas&) {}};
    ADD_FAILURE() << "no picture " << name;
    return none;
}

Image draw(const std::string& name) {
    const Picture& p = pictureOf(name);
    Canvas c(p.w, p.h, 1);
    p.draw(c);
    return c.finish();
}

// A point outside the picture counts as clear, so callers may probe any offset without a range
// check. Rounding is by floor because a plain cast would turn -0.5 into 0 and read the edge column
// instead of reporting "outside".
int alphaAt(const Image& img, double x, double y) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    if (ix < 0 || iy < 0 || ix >= img.width || iy >= img.height) return 0;
    return Image::alphaOf(img.at(ix, iy));
}

// Horizontal centre of the opaque texels of row y, or -1 when the row is clear.
double rowCentre(const Image& img, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < img.width; ++x)
        if (Image::alphaOf(img.at(x, y)) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    // Texel i covers i to i + 1, hence the + 1: opaque texels 10 to 19 have their centre at 15.
    // Gaps between the first and the last opaque texel do not matter.
    return first < 0 ? -1 : (first + last + 1) / 2.0;
}

TEST(AssetgenBossArt, TurningGunsHangFromTheirPivotDownToTheMuzzle) {
    struct Gun {
        const char* frame;
        double anchorY;               // y up, as the game sets it
        double muzzle;                // points below the pivot where the shots leave
        const char* mount = nullptr;  // the layer that holds the pivot, when the barrel is a layer of its own
    };
    const Gun guns[] = {
        {"boss_chengshi_weapon.png", 0.85, 60},
        {"boss_gongchang_weapon_1_2.png", 0.75, 100, "boss_gongchang_weapon_1_1.png"},
        {"boss_senlin_weapon_1.png", 0.75, 100},
        {"boss_senlin_weapon_2.png", 0.75, 80},
        {"boss_senlin_weapon_3.png", 0.75, 80},
        {"boss_senlin_weapon_4.png", 1.0, 60},
    };
    for (const Gun& g : guns) {
        SCOPED_TRACE(g.frame);
        Image img = draw(g.frame);
        // The anchor is turned into rows from the top: 0.75 on a canvas 200 high puts the pivot at
        // row 50, and 1.0 puts it on the top edge.
        double px = img.width / 2.0, py = img.height * (1 - g.anchorY);
        // A gun in one piece is its own mount. With a separate mount both canvases must be the
        // same size, since one pivot position, worked out from the barrel's canvas, is used to
        // probe both.
        Image mount = g.mount ? draw(g.mount) : img;
        ASSERT_EQ(mount.width, img.width);
        ASSERT_EQ(mount.height, img.height);
        // The probe sits 3 rows below the pivot, which keeps it on the canvas's ink even when the
        // anchor is 1.0 and the pivot is the very edge.
        EXPECT_GT(alphaAt(mount, px, py + 3), 0) << "nothing at the pivot";
        // The barrel is probed 6 rows short of the muzzle to leave room for a rounded or softened
        // tip: pivot row 50 and muzzle 100 give row 144.
        int muzzleRow = int(py + g.muzzle - 6);
        // This has to stop the test, because rowCentre reads the row without checking that it
        // exists.
        ASSERT_LT(muzzleRow, img.height) << "the canvas ends above the muzzle";
        EXPECT_GT(alphaAt(img, px, muzzleRow), 0) << "the barrel stops short of the muzzle";
        EXPECT_NEAR(rowCentre(img, muzzleRow), px, 2.0) << "the barrel must point straight down";
        IRect ink = opaqueBounds(mount);
        // The ink measured is the mount's. With the pivot at row 50 it may start no higher than
        // row 5; a pivot less than 45 rows from the top passes whatever is drawn.
        EXPECT_GE(ink.y, py - 45) << "too much above the pivot: the part would swing like a pendulum";
    }
}

TEST(AssetgenBossArt, SpinningPartsAreRound) {
    for (const char* name : {"boss_gongchang_body_2.png", "boss_gongchang_body_3.png",
                             "boss_gongchang_body_3_dirt_2.png", "boss_senlin_body_2.png"}) {
        SCOPED_TRACE(name);
        Image img = draw(name);
        // One value serves as the centre in both directions below, which holds only for a square
        // canvas.
        ASSERT_EQ(img.width, img.height);
        // The circle is half a texel wider than the canvas's half width, and alpha up to 8 is
        // ignored, so a smoothed rim passes. On a canvas 100 wide the corner texel's centre is 70
        // from the middle against a radius of 50.5, so ink there counts as outside.
        double c = img.width / 2.0, r = img.width / 2.0 + 0.5;
        int outside = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (Image::alphaOf(img.at(x, y)) > 8 && std::hypot(x + 0.5 - c, y + 0.5 - c) > r) ++outside;
        EXPECT_EQ(outside, 0) << "corners show when it turns";
        EXPECT_GT(alphaAt(img, c, c), 0);
    }
}

// Overlays placed at the body's centre must share its canvas and mark the part they stand for.
TEST(AssetgenBossArt, DamageOverlaysCoverThePartsTheyMark) {
    struct Overlay {
        const char* frame;
        const char* body;
        double x, y;  // the part's offset on the body, y up
    };
    // A frame listed twice must cover both offsets with the same drawing.
    const Overlay overlays[] = {
        {"boss_chengshi_body_1_dirt1.png", "boss_chengshi_body_1.png", -227, -95},
        {"boss_chengshi_body_1_dirt2.png", "boss_chengshi_body_1.png", -118, -95},
        {"boss_chengshi_body_1_dirt3.png", "boss_chengshi_body_1.png", -20, -95},
        {"boss_gongchang_body_3_dirt_1.png", "boss_gongchang_body_1.png", -180, 37},
        {"boss_gongchang_body_1_dirt.png", "boss_gongchang_body_1.png", -100, -100},
        {"boss_4_body_dirt1.png", "boss_4_body.png", -100, -40},
        {"boss_4_body_dirt2.png", "boss_4_body.png", 100, 80},
        {"boss_4_body_dirt3.png", "boss_4_body.png", 15, -80},
        {"boss_huoshan_body_dirt1.png", "boss_huoshan_body1.png", -50, -35},
        {"boss_huoshan_body_dirt1.png", "boss_huoshan_body1.png", 50, -35},
        {"boss_huoshan_body_dirt3.png", "boss_huoshan_body1.png", 110, 49},
        {"boss_huoshan_body_dirt3.png", "boss_huoshan_body1.png", 100, -40},
        {"boss_xueshan_body_1_dirt1.png", "boss_xueshan_body_1.png", 157.5, 24},
        {"boss_xueshan_body_1_dirt2.png", "boss_xueshan_body_1.png", -157.5, 24},
        {"boss_shamo_body_1_dirt1.png", "boss_shamo_body_1.png", -262, -44},
        {"boss_shamo_body_1_dirt2.png", "boss_shamo_body_1.png", -83, 13},
        {"boss_shamo_body_1_dirt2.png", "boss_shamo_body_1.png", 83, 13},
        {"boss_senlin_weapon_1_dirt.png", "boss_senlin_body_1.png", -48, -72},
        {"boss_senlin_weapon_1_dirt.png", "boss_senlin_body_1.png", 51, -72},
    };
    for (const Overlay& o : overlays) {
        SCOPED_TRACE(std::string(o.frame) + " at " + std::to_string(o.x) + "," + std::to_string(o.y));
        const Picture& body = pictureOf(o.body);
        Image img = draw(o.frame);
        // The offsets are measured from the body's centre but looked up on the overlay, so they
        // land on the right part only while both canvases have the same size.
        ASSERT_EQ(img.width, body.w);
        ASSERT_EQ(img.height, body.h);
        // Offsets have y up and rows run down, so y is subtracted. On a body of 600 x 400, the
        // offset (-227, -95) is read at column 73, row 295.
        EXPECT_GT(alphaAt(img, body.w / 2.0 + o.x, body.h / 2.0 - o.y), 0);
        // Only one side is marked: the mirrored point stays clear (the game flips the overlay for it).
        if (std::abs(o.x) > 60 && std::string(o.frame).find("dirt2") == std::string::npos &&
            std::string(o.frame).find("senlin") == std::string::npos) {
            // Only x is mirrored. Overlays that are wanted on both sides must not get here: the
            // shamo dirt2 is listed at -83 and 83 and is left out by its name, the huoshan dirt1
            // at -50 and 50 by the limit of 60.
            EXPECT_EQ(alphaAt(img, body.w / 2.0 - o.x, body.h / 2.0 - o.y), 0);
        }
    }
}

TEST(AssetgenBossArt, BodiesCarryThePartsDrawnOnThem) {
    struct Spot {
        const char* body;
        double x, y;
    };
    const Spot spots[] = {
        {"boss_4_body.png", 100, 85},
        {"boss_4_body.png", -100, -70},
        {"boss_4_body.png", 15, -75},
        {"boss_huoshan_body1.png", 0, -25},
        {"boss_huoshan_body1.png", 110, 49},
        {"boss_huoshan_body1.png", -110, 49},
        {"boss_huoshan_body1.png", 40, -50},
        {"boss_huoshan_body1.png", -87, -8},
        {"boss_huoshan_body1.png", 100, -86},
        {"boss_xueshan_body_1.png", 0, -160},
        {"boss_xueshan_body_1.png", 90, -80},
        {"boss_xueshan_body_1.png", -60, -100},
        {"boss_xueshan_body_1.png", -157.5, 24},
        {"boss_shamo_body_1.png", 295, -61},
        {"boss_shamo_body_1.png", -230, -61},
        {"boss_shamo_body_1.png", 147, -98},
        {"boss_shamo_body_1.png", -83, 13},
        {"boss_shamo_body_1.png", 0, 0},
        {"boss_chengshi_body_1.png", 215, 0},
        {"boss_chengshi_body_1.png", 160, -70},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::string(s.body) + " at " + std::to_string(s.x) + "," + std::to_string(s.y));
        const Picture& p = pictureOf(s.body);
        Image img = draw(s.body);
        // Full opacity is asked for, not just some ink: a half-clear body would let the scene show
        // through around the part placed there. Offsets are from the centre with y up.
        EXPECT_EQ(alphaAt(img, p.w / 2.0 + s.x, p.h / 2.0 - s.y), 255);
    }
}

// Mean absolute difference of two texel columns, all channels.
double columnDiff(const Image& img, int a, int b) {
    double sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int c = 0; c < 4; ++c)
            sum += std::abs(int((img.at(a, y) >> (8 * c)) & 255) - int((img.at(b, y) >> (8 * c)) & 255));
    // The mean over rows and channels makes the figure comparable between any two columns of the
    // same picture.
    return sum / (4.0 * img.height);
}

TEST(AssetgenBossArt, WarningBeltRepeatsEvery1366Points) {
    Image belt = draw("game/gaming_scene_boss_warning_belt.png.webp");
    ASSERT_EQ(belt.width, 1366);
    ASSERT_EQ(belt.height, 128);
    double worst = 0;
    for (int x = 1; x < belt.width; ++x) worst = std::max(worst, columnDiff(belt, x - 1, x));
    // No tolerance is added: the step from the last column to the first may at most equal the
    // roughest step inside the belt.
    EXPECT_LE(columnDiff(belt, belt.width - 1, 0), worst) << "the seam is rougher than any column step";
    // Only the first column is checked for opacity.
    for (int y = 0; y < belt.height; ++y) EXPECT_EQ(Image::alphaOf(belt.at(0, y)), 255);
}

TEST(AssetgenBossArt, HitBarFillsShareTheirWidthAndTheFrameHoldsThem) {
    const Picture& surface = pictureOf("game/gaming_scene_boss_blood2.png.webp");
    const Picture& middle = pictureOf("game/gaming_scene_boss_blood_middle.png.webp");
    const Picture& bottom = pictureOf("game/gaming_scene_boss_blood1.png.webp");
    const Picture& frame = pictureOf("game/gaming_scene_boss_blood3.png.webp");
    // The two fills must match in both directions so that one covers the other exactly; the bottom
    // picture may be wider but not narrower.
    EXPECT_EQ(surface.w, middle.w);
    EXPECT_EQ(surface.h, middle.h);
    EXPECT_GE(bottom.w, surface.w);
    EXPECT_GT(frame.w, surface.w);
    // Both fills are solid to their ends, so a crop at any fraction shows a full bar.
    for (const char* name :
         {"game/gaming_scene_boss_blood2.png.webp", "game/gaming_scene_boss_blood_middle.png.webp"}) {
        Image img = draw(name);
        // The last probe is at width - 1, since alphaAt would report the column at width as clear.
        // All three are taken at half height.
        for (int x : {0, img.width / 2, img.width - 1})
            EXPECT_EQ(alphaAt(img, x, img.height / 2.0), 255) << name;
    }
    // The frame's window over the bar is clear, its rim is not.
    Image f = draw("game/gaming_scene_boss_blood3.png.webp");
    EXPECT_EQ(alphaAt(f, frame.w / 2.0, frame.h / 2.0), 0);
    // This point is 10 points inside the fill's left end: a frame 500 wide over a fill 400 wide is
    // read at column 60. Together with the centre it shows that the window reaches nearly as far
    // as the fill.
    EXPECT_EQ(alphaAt(f, frame.w / 2.0 - surface.w / 2.0 + 10, frame.h / 2.0), 0);
    // The rim is looked for 8 points above the fill's top edge: a frame 80 high over a fill 30
    // high is read at row 17.
    EXPECT_GT(alphaAt(f, frame.w / 2.0, frame.h / 2.0 - surface.h / 2.0 - 8), 0);
}

}  // namespace
}  // namespace assetgen
