// Layout rules the game code relies on, checked on the drawn pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/assetgen/catalogue.h"

namespace assetgen {
namespace {

// Frames of the sheets are searched before the loose images, so a frame wins if both hold the
// name. The result points into the catalogue itself, not at a copy, and is null when nothing
// matches, which is why callers assert on it before they read a size.
const Picture* findPicture(const std::string& name) {
    const Catalogue& cat = gameCatalogue();
    for (const SheetEntry& s : cat.sheets)
        for (const Picture& p : s.frames)
            if (p.name == name) return &p;
    for (const ImageEntry& i : cat.images)
        if (i.picture.name == name) return &i.picture;
    return nullptr;
}

// At density 1 one texel is one point, so the tests can compare rows and columns of the result
// directly with distances in points.
Image draw(const Picture& p, int density = 1) {
    Canvas c(p.w, p.h, density);
    p.draw(c);
    return c.finish();
}

TEST(AssetgenArt, DigitsShareASizeAndStayInsideTheLabelStep) {
    struct Prefix {
        const char* name;
        double step;
    };
    // The step is the share of the frame's width that a digit's ink may fill: with 0.25, a frame
    // 40 points wide may hold at most 10 points of ink.
    for (Prefix pr : {Prefix{"level_digit", 0.55}, Prefix{"Hitlianji", 0.25}}) {
        const Picture* zero = findPicture(std::string(pr.name) + "0.png");
        ASSERT_NE(zero, nullptr) << pr.name;
        for (int d = 0; d <= 9; ++d) {
            const Picture* p = findPicture(std::string(pr.name) + std::to_string(d) + ".png");
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->w, zero->w);
            EXPECT_EQ(p->h, zero->h);
            IRect ink = opaqueBounds(draw(*p));
            // A blank digit has ink width 0 and would pass the upper limit below, so it has to be
            // ruled out separately.
            EXPECT_GT(ink.w, 0) << p->name;
            EXPECT_LE(ink.w, pr.step * p->w) << p->name << " would overlap its neighbours";
        }
    }
}

TEST(AssetgenArt, TurretMuzzlesSitNinetyPointsAboveThePivot) {
    for (int t = 1; t <= 3; ++t) {
        const Picture* p = findPicture("tanke" + std::to_string(t) + "_body_main_weapon.png");
        ASSERT_NE(p, nullptr);
        IRect ink = opaqueBounds(draw(*p));
        // The anchor counts from the bottom and image rows from the top, hence the 1 - 0.505. In a
        // picture 200 high the pivot lies 99 rows down, so the topmost ink must be within 3 rows
        // of row 9.
        double pivotFromTop = p->h * (1 - 0.505);  // anchor (0.5, 0.505), y up
        EXPECT_NEAR(pivotFromTop - ink.y, 90.0, 3.0) << p->name;
        EXPECT_NEAR(ink.x + ink.w / 2.0, p->w / 2.0, 1.0) << p->name << " must be drawn pointing straight up";
    }
}

TEST(AssetgenArt, TankOneWheelsSitUnderTheHullWhereTheWheelSpritesGo) {
    const Picture* body = findPicture("tanke1_body_level0.png");
    const Picture* wheel = findPicture("tanke1_wheel.png");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(wheel, nullptr);
    // Wheel centres are 63 points below the body centre; the wheel must reach past the hull's bottom edge
    // so it shows, and the body centre must lie 0.6 x height above the screen bottom with the wheel on it.
    IRect hull = opaqueBounds(draw(*body));
    // Rows grow downwards here, so "below the centre" is added. A body 200 high with a wheel 70
    // high gives a wheel centre at 163 and a wheel bottom at 198: the hull's ink must end above
    // that, and 198 stays within the limit of 201.
    double wheelCentre = body->h / 2.0 + 63, wheelBottom = wheelCentre + wheel->h / 2.0;
    EXPECT_LT(hull.y + hull.h, wheelBottom);
    EXPECT_LE(wheelBottom, body->h + 1.0) << "wheels would sink below the screen bottom";
}

// Mean absolute difference of two texel columns (or rows), over all channels.
double lineDiff(const Image& img, int a, int b, bool columns) {
    int n = columns ? img.height : img.width;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        uint32_t p = columns ? img.at(a, i) : img.at(i, a), q = columns ? img.at(b, i) : img.at(i, b);
        // Each 8-bit channel is turned into a signed int before the subtraction; unsigned values
        // would wrap round when the second is larger.
        for (int c = 0; c < 4; ++c) sum += std::abs(int((p >> (8 * c)) & 255) - int((q >> (8 * c)) & 255));
    }
    // Dividing by channels and line length keeps the result between 0 and 255 whatever the
    // picture's size, so one tolerance suits them all.
    return sum / (4.0 * n);
}

// The wrap seam must look like any other neighbouring pair of lines.
void expectSeamless(const Picture& p, bool horizontal) {
    Image img = draw(p);
    int n = horizontal ? img.width : img.height;
    double worst = 0;
    // The roughest step inside the picture sets the limit for the step from the last line back to
    // the first. If the roughest is 6.0, a seam of 6.5 still passes; a perfectly flat picture
    // allows only 0.5.
    for (int i = 0; i + 1 < n; ++i) worst = std::max(worst, lineDiff(img, i, i + 1, horizontal));
    EXPECT_LE(lineDiff(img, n - 1, 0, horizontal), worst + 0.5) << p.name;
}

TEST(AssetgenArt, SceneLayersTileAcrossTheirWidth) {
    int layers = 0;
    for (const ImageEntry& i : gameCatalogue().images) {
        const std::string& n = i.picture.name;
        if (n.rfind("game/scene_", 0) != 0 || n.find("_bg_") == std::string::npos) continue;
        EXPECT_EQ(i.picture.w, 1024) << n;
        expectSeamless(i.picture, true);
        ++layers;
    }
    // Without this count the test would pass when a renamed set of layers matched the filter
    // nowhere and nothing was checked.
    EXPECT_EQ(layers, 32);
}

TEST(AssetgenArt, SkyLayersCoverTheScreenAndGroundLayersTheBottom) {
    const char* scenes[] = {"haibian", "chengshi", "xueshan",  "gongchang",
                            "senlin",  "shamo",    "pingyuan", "huoshan"};
    for (const char* s : scenes) {
        const Picture* sky = findPicture(std::string("game/scene_") + s + "_bg_4.png.webp");
        const Picture* ground = findPicture(std::string("game/scene_") + s + "_bg_1.png.webp");
        ASSERT_NE(sky, nullptr);
        ASSERT_NE(ground, nullptr);
        // Top-aligned at x1.333 the sky must reach the screen bottom (768 points).
        EXPECT_GE(sky->h * 1.3330078, 768.0) << s;
        Image skyImg = draw(*sky), groundImg = draw(*ground);
        // The top byte is alpha. ASSERT stops at the first clear texel instead of reporting every
        // one of them.
        for (uint32_t px : skyImg.px) ASSERT_EQ(px >> 24, 255u) << s << " sky has holes";
        // Only the lowest 20 rows have to be solid; above them the ground may be clear.
        for (int y = groundImg.height - 20; y < groundImg.height; ++y)
            for (int x = 0; x < groundImg.width; ++x) ASSERT_EQ(groundImg.at(x, y) >> 24, 255u) << s;
    }
}

TEST(AssetgenArt, BeamsTileAlongTheirLength) {
    for (const char* n : {"game/laser.png", "game/self1_laser.png.webp", "game/self2_laser.png.webp",
                          "game/self3_laser.png.webp"}) {
        const Picture* p = findPicture(n);
        ASSERT_NE(p, nullptr) << n;
        // The beams repeat vertically, so rows are compared and the seam is bottom to top.
        expectSeamless(*p, false);
    }
}

TEST(AssetgenArt, FlashAndMaskImagesAreSolid) {
    struct Case {
        const char* name;
        int w, h;
        uint32_t colour;
    };
    for (Case c :
         {Case{"game/2X2_white.png", 2, 2, 0xffffffffu}, Case{"game/mask_black.png", 4, 4, 0xff000000u}}) {
        const Picture* p = findPicture(c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->w, c.w);
        EXPECT_EQ(p->h, c.h);
        // Every texel must match exactly at both densities, so even a softened edge fails. At
        // density 2 the 2 x 2 picture becomes 4 x 4 texels.
        for (int d : {1, 2}) {
            Image img = draw(*p, d);
            EXPECT_EQ(img.width, c.w * d);
            for (uint32_t px : img.px) EXPECT_EQ(px, c.colour) << c.name;
        }
    }
}

TEST(AssetgenArt, EveryFrameShowsSomething) {
    for (const SheetEntry& s : gameCatalogue().sheets)
        for (const Picture& p : s.frames) EXPECT_GT(opaqueBounds(draw(p)).w, 0) << p.name << " is blank";
}

}  // namespace
}  // namespace assetgen
