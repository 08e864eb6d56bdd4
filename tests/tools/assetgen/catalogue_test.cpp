/*
 * Checks the game catalogue against a fixture of asset names, in both directions. One test walks
 * the fixture rows and looks up in the catalogue those that belong to play, by frame name or by
 * file path; the other walks the catalogue's frames and looks each up in the fixture, so a missing
 * name and an invented one both fail. The two sides must also agree on which sheet holds a frame.
 * A last test pins how a page's file name follows from its sheet's.
 */
#include "tools/assetgen/catalogue.h"

#include <gtest/gtest.h>

#include "tests/tools/assetgen/asset_names.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace assetgen {
namespace {

using Row = test::AssetName;
std::vector<Row> readNames() {
    return test::readAssetNames();
}

// The sheets and loose files of play that this catalogue must cover.
const std::set<std::string> kPlaySheets = {"game/tank.plist",
                                           "game/bullet.plist",
                                           "game/aircraft.plist",
                                           "game/effect.plist",
                                           "game/effect_tanke_explode.plist",
                                           "game/effect_bonus.plist",
                                           "game/effect_shandian.plist",
                                           "game/effect_hedan.plist",
                                           "game/effect_tanke_ground.plist",
                                           "game/effect_tanke_super.plist",
                                           "game/effect_upgrade.plist",
                                           "game/coin.plist",
                                           "game/dropbox.plist",
                                           "game/Hitlianji.plist",
                                           "game/GamePic.plist"};

// Searching backwards from position 0 can only match at the start, so rfind(...) == 0 is a prefix
// test: "game/self" admits a whole family of files, while the names compared with == must match in
// full.
bool isPlayImage(const std::string& n) {
    return n.rfind("game/scene_", 0) == 0 || n == "game/laser.png" || n.rfind("game/self", 0) == 0 ||
           n == "game/warningsign.png" || n == "game/2X2_red.png" || n == "game/2X2_white.png" ||
           n == "game/mask_black.png";
}

TEST(AssetgenCatalogue, HoldsEveryNameOfPlayInItsSheet) {
    const Catalogue& cat = gameCatalogue();
    std::vector<Row> rows = readNames();
    ASSERT_GT(rows.size(), 600u) << "fixture not found or truncated";
    int frames = 0, files = 0;
    for (const Row& r : rows) {
        // Frame rows of sheets outside kPlaySheets fall through to the else branch, match none of
        // its kinds and are left uncounted.
        if (r.kind == "frame" && kPlaySheets.count(r.sheet)) {
            const SheetEntry* s = cat.sheetOfFrame(r.name);
            // Must be an ASSERT, since the next line reads through the pointer.
            ASSERT_NE(s, nullptr) << r.name;
            EXPECT_EQ(s->path, r.sheet) << r.name;
            ++frames;
        } else if ((r.kind == "image" && isPlayImage(r.name)) || r.kind == "particle" ||
                   (r.kind == "sheet" && kPlaySheets.count(r.name))) {
            EXPECT_TRUE(cat.hasFile(r.name)) << r.name;
            ++files;
        }
    }
    EXPECT_EQ(frames, 273);  // every frame row of those sheets, optional homing pods included
    // The 15 is the size of kPlaySheets, whose own rows count as files here, for a total of 89.
    // Exact totals catch a fixture row that the filters above silently skip.
    EXPECT_EQ(files, 15 + 72 + 2);
}

TEST(AssetgenCatalogue, EveryFrameIsAKnownNameAndAppearsOnce) {
    std::map<std::string, std::string> known;
    for (const Row& r : readNames())
        if (r.kind == "frame") known[r.name] = r.sheet;
    // Shared by all sheets, so a name used in two different sheets fails as well as one repeated
    // within a sheet.
    std::set<std::string> seen;
    for (const SheetEntry& s : gameCatalogue().sheets) {
        // ".plist" is six characters long; the path must be at least that long, as substr throws
        // when the start lies past the end.
        EXPECT_EQ(s.path.substr(s.path.size() - 6), ".plist");
        for (const Picture& p : s.frames) {
            auto it = known.find(p.name);
            ASSERT_NE(it, known.end()) << "unknown frame " << p.name << " in " << s.path;
            EXPECT_EQ(it->second, s.path) << p.name;
            EXPECT_TRUE(seen.insert(p.name).second) << "duplicate " << p.name;
            EXPECT_GT(p.w, 0);
            EXPECT_GT(p.h, 0);
            EXPECT_TRUE(bool(p.draw)) << p.name;
        }
    }
}

TEST(AssetgenCatalogue, PageFileSitsNextToItsSheet) {
    EXPECT_EQ(pageFileOf("game/tank.plist"), "game/tank.png");
    EXPECT_EQ(pageFileOf("ui/MapScene0.plist"), "ui/MapScene0.png");
}

}  // namespace
}  // namespace assetgen
