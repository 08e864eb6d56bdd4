// The stage-map regions: the pictures the generator draws, sampled in 8-point cells the way the map's
// mask tool does, must give the balanced filled-cell counts and bounding boxes, and the masks the game
// compiles in must be exactly those samples.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/sprite_frame.h"
#include "screens/map/map_part_shapes.h"
#include "tools/assetgen/catalogue.h"

namespace assetgen {
namespace {

struct Figures {
    int filled, row0, row1, col0, col1;
    bool operator==(const Figures&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Figures& f) {
    return o << f.filled << " cells, rows " << f.row0 << "-" << f.row1 << ", cols " << f.col0 << "-"
             << f.col1;
}

// The check figures the map's layout was balanced for, mask 0 to 7.
const Figures kExpected[8] = {{649, 7, 42, 7, 51},  {822, 9, 40, 6, 52},   {903, 11, 37, 2, 56},
                              {660, 12, 37, 5, 53}, {352, 14, 35, 18, 40}, {875, 2, 47, 8, 50},
                              {537, 8, 41, 14, 43}, {415, 11, 38, 17, 41}};

constexpr int kRows = 49, kCols = 58;

// Walks the picture's texels row by row from the top and keeps those whose point coordinates, counted
// from the mask window's corner at (20, 40), are both multiples of 8.
std::vector<uint8_t> sampleCells(const Image& img, int density) {
    std::vector<uint8_t> cells(size_t(kRows * kCols), 0);
    for (int ty = 0; ty < img.height; ++ty)
        for (int tx = 0; tx < img.width; ++tx) {
            if (tx % density || ty % density) continue;
            int x = tx / density - 20, y = ty / density - 40;
            if (x < 0 || y < 0 || x % 8 || y % 8) continue;
            int r = y / 8, c = x / 8;
            if (r >= kRows || c >= kCols) continue;
            cells[size_t(r * kCols + c)] = Image::alphaOf(img.at(tx, ty)) != 0;
        }
    return cells;
}

Figures figuresOf(const std::vector<uint8_t>& cells) {
    Figures f{0, 99, -1, 99, -1};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (cells[size_t(r * kCols + c)]) {
                ++f.filled;
                f.row0 = std::min(f.row0, r);
                f.row1 = std::max(f.row1, r);
                f.col0 = std::min(f.col0, c);
                f.col1 = std::max(f.col1, c);
            }
    return f;
}

std::vector<uint8_t> compiledMask(int silhouette) {
    const mapparts::Mask& m = mapparts::mask(silhouette);
    return {m.begin(), m.end()};
}

const Picture* partPicture(int stage) {
    std::string name = "mission_map_part" + std::to_string(stage) + ".png";
    const SheetEntry* sheet = gameCatalogue().sheetOfFrame(name);
    if (!sheet) return nullptr;
    for (const Picture& p : sheet->frames)
        if (p.name == name) return &p;
    return nullptr;
}

Image draw(const Picture& p, int density) {
    Canvas c(p.w, p.h, density);
    p.draw(c);
    return c.finish();
}

TEST(UiMapMasks, CompiledMasksHaveTheBalancedFigures) {
    for (int k = 0; k < 8; ++k) EXPECT_EQ(figuresOf(compiledMask(k)), kExpected[k]) << "mask " << k;
}

TEST(UiMapMasks, PartPicturesSampleToTheCompiledMasksAtEveryDensity) {
    for (int density : {1, 2}) {
        // Stages 9 to 16 reuse the silhouettes of 1 to 8; one density is enough to cover them.
        for (int stage = 1; stage <= (density == 1 ? 16 : 8); ++stage) {
            const Picture* p = partPicture(stage);
            ASSERT_NE(p, nullptr) << stage;
            // The touch test counts rows down from 459 and columns from 20: the canvas must hold the window.
            EXPECT_EQ(p->h, 459);
            EXPECT_GE(p->w, 20 + 8 * kCols);
            Image img = draw(*p, density);
            int sil = (stage - 1) % 8;
            std::vector<uint8_t> cells = sampleCells(img, density);
            EXPECT_EQ(figuresOf(cells), kExpected[sil]) << "stage " << stage << " density " << density;
            EXPECT_EQ(cells, compiledMask(sil)) << "stage " << stage << " density " << density;
        }
    }
}

TEST(UiMapMasks, SecondPageRegionsShareTheFirstPageSilhouettes) {
    for (int stage = 1; stage <= 8; ++stage) {
        Image a = draw(*partPicture(stage), 1), b = draw(*partPicture(stage + 8), 1);
        ASSERT_EQ(a.px.size(), b.px.size());
        size_t differ = 0, colourDiffers = 0;
        for (size_t i = 0; i < a.px.size(); ++i) {
            differ += Image::alphaOf(a.px[i]) != Image::alphaOf(b.px[i]);
            colourDiffers += a.px[i] != b.px[i];
        }
        EXPECT_EQ(differ, 0u) << "stage " << stage;
        // Same outline, but the second tour is painted differently.
        EXPECT_GT(colourDiffers, a.px.size() / 20) << "stage " << stage;
    }
}

// Rebuilds a frame's untrimmed picture from its sheet page (trim offset y up, rotation clockwise).
Image unpack(const Image& page, const eng::SheetFrameInfo& f) {
    int W = int(f.sourceSize.width), H = int(f.sourceSize.height);
    int w = int(f.frame.size.width), h = int(f.frame.size.height);
    int fx = int(f.frame.origin.x), fy = int(f.frame.origin.y);
    int x0 = (W - w) / 2 + int(f.offset.x), y0 = (H - h) / 2 - int(f.offset.y);
    Image out(W, H);
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            int px = f.rotated ? fx + (h - 1 - sy) : fx + sx;
            int py = f.rotated ? fy + sx : fy + sy;
            out.at(x0 + sx, y0 + sy) = page.at(px, py);
        }
    return out;
}

std::string readText(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(UiMapMasks, BuiltSheetSamplesToTheBalancedFigures) {
    namespace fs = std::filesystem;
    fs::path ui = fs::path(IRONHAIL_TEST_ASSETS) / "ui";
    int density = 1;
    {
        std::ifstream d(fs::path(IRONHAIL_TEST_ASSETS) / "density");
        d >> density;
    }
    ASSERT_GE(density, 1);
    // The sheet is one plain file or, when it needs several pages, a numbered series.
    std::vector<fs::path> plists;
    if (fs::exists(ui / "MapScene.plist"))
        plists.push_back(ui / "MapScene.plist");
    else
        for (int k = 0; fs::exists(ui / ("MapScene" + std::to_string(k) + ".plist")); ++k)
            plists.push_back(ui / ("MapScene" + std::to_string(k) + ".plist"));
    ASSERT_FALSE(plists.empty()) << "no stage-map sheet in " << ui;
    int seen = 0;
    for (const fs::path& plist : plists) {
        std::string why;
        std::optional<eng::SheetInfo> info = eng::parseSheet(readText(plist), &why);
        ASSERT_TRUE(info) << plist << ": " << why;
        Image page = loadPng((plist.parent_path() / info->textureFile).string());
        ASSERT_GT(page.width, 0) << info->textureFile;
        for (const eng::SheetFrameInfo& f : info->frames) {
            int stage = 0;
            if (std::sscanf(f.name.c_str(), "mission_map_part%d.png", &stage) != 1) continue;
            ASSERT_GE(stage, 1);
            ASSERT_LE(stage, 16);
            Image img = unpack(page, f);
            EXPECT_EQ(img.height, 459 * density);
            EXPECT_EQ(figuresOf(sampleCells(img, density)), kExpected[(stage - 1) % 8]) << f.name;
            ++seen;
        }
    }
    EXPECT_EQ(seen, 16);
}

TEST(UiMapMasks, LookupsOutsideTheTablesAreEmpty) {
    struct Case {
        int tag, silhouette;
    };
    for (Case c : {Case{0, 0}, Case{7, 7}, Case{8, 0}, Case{15, 7}, Case{16, -1}, Case{-1, -1}, Case{99, -1}})
        EXPECT_EQ(mapparts::silhouetteOfTag(c.tag), c.silhouette) << c.tag;
    EXPECT_EQ(mapparts::silhouette(8), nullptr);
    EXPECT_EQ(mapparts::silhouette(-1), nullptr);
    EXPECT_EQ(figuresOf(compiledMask(8)).filled, 0);
    // A picture too small for the window samples nothing rather than reading past its end.
    std::vector<uint8_t> tiny(10 * 10, 255);
    mapparts::Mask m = mapparts::sampleMask(tiny, 10, 10, 1);
    EXPECT_EQ(figuresOf({m.begin(), m.end()}).filled, 0);
    EXPECT_EQ(figuresOf(compiledMask(-3)).filled, 0);
}

TEST(UiMapMasks, WholePictureRasterMatchesTexelLookups) {
    // The fast whole-picture path and the single-texel path must agree, or image and mask could drift.
    for (int k = 0; k < 8; ++k) {
        const mapparts::Outline* o = mapparts::silhouette(k);
        ASSERT_NE(o, nullptr);
        for (int density : {1, k == 0 ? 2 : 1}) {
            std::vector<uint8_t> all = o->rasterise(density);
            int w = mapparts::kCanvasW * density, h = mapparts::kCanvasH * density;
            ASSERT_EQ(all.size(), size_t(w) * size_t(h));
            int edge = 0;
            for (int ty = 0; ty < h; ty += 3)
                for (int tx = 0; tx < w; tx += 5) {
                    uint8_t a = all[size_t(ty) * size_t(w) + size_t(tx)];
                    ASSERT_EQ(a, o->alphaAt(tx, ty, density)) << k << " at " << tx << "," << ty;
                    edge += a != 0 && a != 255;
                }
            EXPECT_GT(edge, 0) << "the outline should be smoothed, not hard-edged";
            mapparts::Mask m = mapparts::sampleMask(all, w, h, density);
            EXPECT_EQ(std::vector<uint8_t>(m.begin(), m.end()), compiledMask(k)) << k;
        }
    }
}

}  // namespace
}  // namespace assetgen
