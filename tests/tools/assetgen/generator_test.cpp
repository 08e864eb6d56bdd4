/*
 * Runs the generator on a small catalogue into a temporary folder, then reads the files back to
 * check names, sizes, pixels and bytes. The fixture gives each test its own folder and catalogue,
 * and its tests call generate first and then inspect the result, or damage it and ask findMissing
 * what is wrong. Some of the output is read through the engine's own sheet parser or the WebP
 * library, so the formats are judged by a reader and not by the writer alone. The last tests need
 * no fixture: one parses particle XML, the other checks the asset folder named at build time.
 */
#include "tools/assetgen/generator.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <webp/decode.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "engine/render/sprite_frame.h"
#include "tools/assetgen/paint.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// A file that can't be opened gives an empty string instead of an error, so comparing with known
// content also proves that the file exists. Binary mode keeps the bytes unchanged for the image
// and run-to-run comparisons.
std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Drawn off centre on purpose, so that trimming leaves an offset to test. In a 40 x 30 frame the
// centre is (12, 18) and the radius 8, which leaves clear margins on all four sides.
void disc(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_arc(cr, c.w() * 0.3, c.h() * 0.6, c.w() * 0.2, 0, 6.2832);
    setRgb(cr, hex(0x40a0ff));
    cairo_fill(cr);
}

// Inks every texel, so there is no clear margin and any texel can be checked for plain red.
void solid(Canvas& c) {
    cairo_rectangle(c.cr(), 0, 0, c.w(), c.h());
    setRgb(c.cr(), hex(0xff0000));
    cairo_fill(c.cr());
}

// A small catalogue with one of each kind of entry.
Catalogue smallCatalogue() {
    // The tests below rely on these exact names, sizes and order: both frames added under
    // game/a.plist share one sheet, with disc.png first.
    Catalogue c;
    c.addFrame("game/a.plist", {"disc.png", 40, 30, disc});
    c.addFrame("game/a.plist", {"dot.png", 2, 2, solid});
    c.addFrame("game/b.plist", {"tall.png", 10, 90, solid});
    c.addImage({"game/flash.png", 2, 2, solid});
    c.addImage({"game/layer.png.webp", 64, 16, disc});
    c.addParticle({"game/puff.plist",
                   {"puff.png", 8, 8, solid},
                   {{"maxParticles", 10}, {"duration", -1}, {"angle", 90.5}}});
    // The content carries the density as one digit, which shows that the value reaches the
    // callback: density 2 gives "hi2". This holds for densities 0 to 9.
    c.addFile({"data/hello.txt", [](int d) { return std::vector<uint8_t>{'h', 'i', uint8_t('0' + d)}; }});
    return c;
}

class AssetgenOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, and the counter
        // separates the tests within one process. Clearing the folder first removes leftovers from
        // an earlier process that had the same id.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("ih_assetgen_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    bool gen(const fs::path& out, int density, int threads = 2) {
        GenOptions o;
        o.outDir = out.string();
        o.density = density;
        o.threads = threads;
        return generate(cat_, o);
    }
    fs::path dir_;
    // GoogleTest builds a new fixture object for each test, so a test can't pass a changed
    // catalogue on to the next.
    Catalogue cat_ = smallCatalogue();
};

TEST_F(AssetgenOutput, WritesEveryEntryAndTheDensity) {
    ASSERT_TRUE(gen(dir_, 1));
    EXPECT_EQ(readAll(dir_ / "density"), "1\n");
    for (const char* f : {"game/a.plist", "game/a.png", "game/b.plist", "game/b.png", "game/flash.png",
                          "game/layer.png.webp", "game/puff.plist", "game/puff.png"})
        EXPECT_TRUE(fs::is_regular_file(dir_ / f)) << f;
    EXPECT_EQ(readAll(dir_ / "data/hello.txt"), "hi1");
    EXPECT_TRUE(findMissing(cat_, dir_.string()).empty());

    std::string why;
    auto sheet = eng::parseSheet(readAll(dir_ / "game/a.plist"), &why);
    ASSERT_TRUE(sheet) << why;
    EXPECT_EQ(sheet->textureFile, "a.png");
    ASSERT_EQ(sheet->frames.size(), 2u);
    EXPECT_EQ(sheet->frames[0].sourceSize, eng::Size(40, 30));
    // The disc sits left of and below the centre: the trim offset says so (y up).
    EXPECT_LT(sheet->frames[0].offset.x, 0);
    // The disc's centre (12, 18) against the frame's (20, 15) gives an offset of about (-8, -3): 3
    // texels further down the image is negative once y points up.
    EXPECT_LT(sheet->frames[0].offset.y, 0);

    std::string webp = readAll(dir_ / "game/layer.png.webp");
    int w = 0, h = 0;
    // Reads only the header, so this proves a valid WebP of the right size but says nothing about
    // its pixels.
    ASSERT_TRUE(WebPGetInfo(reinterpret_cast<const uint8_t*>(webp.data()), webp.size(), &w, &h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 16);
    Image flash = loadPng((dir_ / "game/flash.png").string());
    ASSERT_EQ(flash.width, 2);
    // Texels read as alpha, red, green, blue from the high byte down, so this is opaque red.
    EXPECT_EQ(flash.at(1, 1), 0xffff0000u);
}

TEST_F(AssetgenOutput, DensityTwoDoublesEveryTexelSize) {
    ASSERT_TRUE(gen(dir_, 2));
    EXPECT_EQ(readAll(dir_ / "density"), "2\n");
    std::string why;
    auto sheet = eng::parseSheet(readAll(dir_ / "game/a.plist"), &why);
    ASSERT_TRUE(sheet) << why;
    // Sheet sizes are in texels, not in the catalogue's units: the 40 x 30 picture is 80 x 60
    // here.
    EXPECT_EQ(sheet->frames[0].sourceSize, eng::Size(80, 60));
    EXPECT_EQ(sheet->frames[1].sourceSize, eng::Size(4, 4));
    EXPECT_EQ(loadPng((dir_ / "game/flash.png").string()).width, 4);
    EXPECT_EQ(loadPng((dir_ / "game/puff.png").string()).width, 16);
    EXPECT_EQ(readAll(dir_ / "data/hello.txt"), "hi2");
}

TEST_F(AssetgenOutput, TwoRunsGiveTheSameBytes) {
    // One thread against four: the order in which workers finish must not show in the output.
    ASSERT_TRUE(gen(dir_ / "one", 1, 1));
    ASSERT_TRUE(gen(dir_ / "two", 1, 4));
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir_ / "one")) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), dir_ / "one");
        EXPECT_EQ(readAll(e.path()), readAll(dir_ / "two" / rel)) << rel;
        ++compared;
    }
    // The density file, a plist and a page for each of a, b and puff, two loose images and
    // hello.txt make ten. The count also keeps the loop from passing on an empty folder.
    EXPECT_EQ(compared, 10);
}

TEST_F(AssetgenOutput, CheckNamesWhatIsMissingOrEmpty) {
    ASSERT_TRUE(gen(dir_, 1));
    fs::remove(dir_ / "game/flash.png");
    std::ofstream(dir_ / "game/puff.png", std::ios::trunc).close();  // empty
    // Drop one frame from a sheet.
    std::string a = readAll(dir_ / "game/a.plist");
    size_t k = a.find("<key>dot.png</key>");
    ASSERT_NE(k, std::string::npos);
    // 18 is the length of "<key>dot.png</key>" (5 + 7 + 6), so exactly that key is swapped and the
    // rest of the sheet stays readable.
    a.replace(k, 18, "<key>other.png</key>");
    std::ofstream(dir_ / "game/a.plist", std::ios::trunc) << a;
    fs::remove(dir_ / "game/b.png");
    std::vector<std::string> missing = findMissing(cat_, dir_.string());
    // Without its page a sheet's frames are unusable, so they count as missing too.
    std::vector<std::string> expected = {"game/a.plist: dot.png", "game/b.plist: tall.png", "game/b.png",
                                         "game/flash.png", "game/puff.png"};
    // Sorted so that the comparison doesn't depend on the order in which findMissing reports.
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(missing, expected);
    fs::remove(dir_ / "density");
    missing = findMissing(cat_, dir_.string());
    // The earlier damage is still reported, so this looks for the one entry instead of comparing
    // the whole list.
    EXPECT_NE(std::find(missing.begin(), missing.end(), "density"), missing.end());
}

TEST_F(AssetgenOutput, CheckAcceptsANumberedSeries) {
    ASSERT_TRUE(gen(dir_, 1));
    // Only the plist gets a number; its page stays b.png, and the check must still find tall.png.
    fs::rename(dir_ / "game/b.plist", dir_ / "game/b0.plist");
    EXPECT_TRUE(findMissing(cat_, dir_.string()).empty());
    fs::remove(dir_ / "game/b0.plist");
    std::vector<std::string> missing = findMissing(cat_, dir_.string());
    // With no sheet left under either name, the sheet is reported once, by its path, instead of
    // frame by frame as when its page was missing.
    EXPECT_EQ(missing, std::vector<std::string>{"game/b.plist"});
}

TEST_F(AssetgenOutput, RegeneratingSwitchesCleanlyBetweenOnePageAndASeries) {
    Catalogue big;
    for (int i = 0; i < 6; ++i)
        big.addFrame("game/big.plist",
                     {std::string("f").append(std::to_string(i)).append(".png"), 40, 40, solid});
    GenOptions o;
    o.outDir = dir_.string();
    ASSERT_TRUE(generate(big, o));
    ASSERT_TRUE(fs::exists(dir_ / "game/big.plist"));
    // Two 40-texel frames side by side need 80, more than 64, so six frames give six pages,
    // numbered 0 to 5.
    o.maxPageSide = 64;  // now one page holds only one frame
    ASSERT_TRUE(generate(big, o));
    EXPECT_FALSE(fs::exists(dir_ / "game/big.plist")) << "a stale plain sheet would hide the series";
    EXPECT_FALSE(fs::exists(dir_ / "game/big.png"));
    EXPECT_TRUE(fs::exists(dir_ / "game/big5.plist"));
    EXPECT_TRUE(findMissing(big, dir_.string()).empty());
    o.maxPageSide = 2048;
    ASSERT_TRUE(generate(big, o));
    EXPECT_TRUE(fs::exists(dir_ / "game/big.plist"));
    // The way back needs the same cleaning: the numbered sheets and pages must go once everything
    // fits on one page.
    EXPECT_FALSE(fs::exists(dir_ / "game/big0.plist"));
    EXPECT_FALSE(fs::exists(dir_ / "game/big5.png"));
}

TEST(AssetgenParticles, PlistHasTypedValuesAndTheTexture) {
    std::string xml = particlePlistXml(
        {{"maxParticles", 10}, {"duration", -1}, {"angle", 90.5}, {"blendFuncDestination", 1}}, "puff.png");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    std::map<std::string, std::pair<std::string, std::string>> values;
    pugi::xml_node dict = doc.child("plist").child("dict");
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // Keys and values are siblings in turn, so the node after a key is its value, while
        // stepping by the name "key" skips over the values.
        pugi::xml_node v = key.next_sibling();
        values[key.text().get()] = {v.name(), v.text().get()};
    }
    EXPECT_EQ(values["maxParticles"], (std::pair<std::string, std::string>{"integer", "10"}));
    EXPECT_EQ(values["blendFuncDestination"], (std::pair<std::string, std::string>{"integer", "1"}));
    // The type follows the key, not the number: -1 is whole but is written as a real, while the 1
    // of blendFuncDestination is an integer.
    EXPECT_EQ(values["duration"], (std::pair<std::string, std::string>{"real", "-1"}));
    EXPECT_EQ(values["angle"], (std::pair<std::string, std::string>{"real", "90.5"}));
    EXPECT_EQ(values["textureFileName"], (std::pair<std::string, std::string>{"string", "puff.png"}));
}

TEST(AssetgenBuiltAssets, TheBuildsAssetFolderIsComplete) {
    // Nothing is generated here: the folder must have been filled before the test runs. Each
    // missing entry becomes a failure of its own, so one run lists them all.
    std::vector<std::string> missing = findMissing(gameCatalogue(), IRONHAIL_TEST_ASSETS);
    for (const std::string& m : missing) ADD_FAILURE() << "missing " << m;
}

}  // namespace
}  // namespace assetgen
