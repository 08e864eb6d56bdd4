// Every boss name of the asset list is drawn, in the sheet the game loads it from.
#include <gtest/gtest.h>

#include "tests/tools/assetgen/asset_names.h"

#include <fstream>
#include <set>
#include <sstream>

#include "tools/assetgen/boss_family.h"

namespace assetgen {
namespace {

using Row = test::AssetName;
// The table is read from disk again on each call. A file that cannot be opened gives an empty
// list, not an error.
std::vector<Row> readNames() {
    return test::readAssetNames();
}

const std::set<std::string> kBossSheets = {
    "game/PingYuan.plist", "game/gongchang.plist", "game/haibian.plist", "game/huoshan.plist",
    "game/XueShan.plist",  "game/ShaMo.plist",     "game/conglin.plist"};

// Sheets are matched by the set above and images by prefix, while every skeleton and atlas row
// counts as a boss file whatever its name.
bool isBossFile(const Row& r) {
    return (r.kind == "sheet" && kBossSheets.count(r.name)) ||
           (r.kind == "image" && r.name.rfind("game/gaming_scene_boss_", 0) == 0) || r.kind == "skeleton" ||
           r.kind == "atlas";
}

TEST(AssetgenBossCatalogue, HoldsEveryBossFrameInItsSheetAndEveryBossFile) {
    const Catalogue& cat = gameCatalogue();
    std::vector<Row> rows = readNames();
    // An empty or short table would make the loop below check little or nothing, so the test stops
    // here.
    ASSERT_GT(rows.size(), 600u) << "fixture not found or truncated";
    int frames = 0, files = 0;
    for (const Row& r : rows) {
        if (r.kind == "frame" && kBossSheets.count(r.sheet)) {
            // The lookup goes by frame name alone, so a frame drawn into the wrong sheet is still
            // found and then fails on the path.
            const SheetEntry* s = cat.sheetOfFrame(r.name);
            ASSERT_NE(s, nullptr) << r.name;
            EXPECT_EQ(s->path, r.sheet) << r.name;
            ++frames;
        } else if (isBossFile(r)) {
            EXPECT_TRUE(cat.hasFile(r.name)) << r.name;
            ++files;
        }
    }
    // 9 + 11 + 4 + 6 + 3 + 4 + 8 frames; 7 sheets, 6 images, the skeleton and its atlas.
    EXPECT_EQ(frames, 45);
    EXPECT_EQ(files, 15);
}

// The reverse of the test before: nothing may be drawn that the table lacks. Names are pooled over
// all seven sheets, so a listed frame in the wrong boss sheet passes here; the path comparison
// above is what checks its place.
TEST(AssetgenBossCatalogue, BossSheetsHoldOnlyListedFrames) {
    std::set<std::string> listed;
    for (const Row& r : readNames())
        if (r.kind == "frame" && kBossSheets.count(r.sheet)) listed.insert(r.name);
    for (const std::string& sheet : kBossSheets) {
        const SheetEntry* s = gameCatalogue().findSheet(sheet);
        ASSERT_NE(s, nullptr) << sheet;
        for (const Picture& p : s->frames) EXPECT_TRUE(listed.count(p.name)) << p.name << " in " << sheet;
    }
}

TEST(AssetgenBossCatalogue, TheAtlasNamesThePageImageTheCatalogueDraws) {
    std::string atlas = boss::cityGiantAtlas(1);
    std::stringstream ss(atlas);
    std::string line;
    // The empty body skips blank lines, leaving the first line with text, which names the page.
    while (std::getline(ss, line) && line.empty()) {
    }
    EXPECT_TRUE(gameCatalogue().hasFile("game/" + line)) << line;
    // The atlas gives the page name without its folder, while the catalogue's name includes it.
    EXPECT_EQ(boss::cityGiantPage().name, "game/" + line);
}

}  // namespace
}  // namespace assetgen
