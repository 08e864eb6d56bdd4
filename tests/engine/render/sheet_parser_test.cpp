/*
 * Feeds sheet text to parseSheet and checks the SheetInfo or the error string that comes back.
 * Accepted sheets are read field by field, and rejected ones must give a false result and a
 * reason. One test reads a sheet from the fixture folder; the others pass short XML strings,
 * mostly built by wrapping one frame's keys in a complete plist. No state is shared between tests,
 * so each failure comes from the text of its own case.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_frame.h"
#include "engine/storage/file_utils.h"

namespace eng {
namespace {

// Builds a sheet with exactly one frame, a.png, on a 64 x 64 page. A second argument replaces the
// whole default metadata instead of adding to it, so a case that passes one must bring every
// metadata key it still wants.
std::string sheetXml(const std::string& frameDict, const std::string& metadata =
                                                       "<key>format</key><integer>2</integer>"
                                                       "<key>textureFileName</key><string>p.png</string>"
                                                       "<key>size</key><string>{64,64}</string>") {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
           "<key>a.png</key><dict>" +
           frameDict + "</dict></dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// Valid against the default page, since its edges end at 1 + 3 = 4 and 2 + 4 = 6, so a case that
// uses it and fails does so for what the case changed around it.
const char* kPlainFrame =
    "<key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{3,4}</string>";

// The pointer leads into the frames of the given sheet and is good only as long as that sheet
// lives unchanged. An absent name gives null, and of two equal names the first wins.
const SheetFrameInfo* frameNamed(const SheetInfo& s, const std::string& name) {
    for (const auto& f : s.frames) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

TEST(SheetParser, ReadsTrimmedRotatedAndRealValuedFramesOfAFile) {
    std::string xml = FileUtils::shared().readFile(IRONHAIL_FIXTURES "/render/sheets/tank.plist");
    // Stops here when the fixture can't be read, so a missing file isn't mistaken for a parser
    // fault.
    ASSERT_FALSE(xml.empty());
    std::string error;
    auto sheet = parseSheet(xml, &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->textureFile, "tank.png");
    EXPECT_EQ(sheet->textureSize, Size(16, 8));
    // The count is asserted before the index below it is used, because an expectation alone would
    // carry on into an empty vector.
    ASSERT_EQ(sheet->frames.size(), 3u);
    EXPECT_EQ(sheet->frames[0].name, "tank_body.png");  // document order

    const SheetFrameInfo* body = frameNamed(*sheet, "tank_body.png");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->frame, Rect(0, 0, 4, 3));
    EXPECT_EQ(body->offset, Vec2(1, -0.5f));
    EXPECT_EQ(body->sourceSize, Size(8, 6));
    EXPECT_FALSE(body->rotated);

    const SheetFrameInfo* barrel = frameNamed(*sheet, "tank_barrel.png");
    ASSERT_NE(barrel, nullptr);
    EXPECT_TRUE(barrel->rotated);
    EXPECT_EQ(barrel->frame, Rect(4, 0, 2, 5));  // unrotated size, though it lies 5 x 2 in the page
    EXPECT_EQ(barrel->sourceSize, Size(2, 5));

    const SheetFrameInfo* real = frameNamed(*sheet, "tank_real.png");
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->frame, Rect(10, 0, 4, 2));
    EXPECT_EQ(real->offset, Vec2(-0.25f, 0.75f));
    EXPECT_EQ(real->sourceSize, Size(4.5f, 3));
}

TEST(SheetParser, AcceptsIntegersRealsAndWhitespaceInBraces) {
    struct Case {
        const char* text;
        Rect expected;
    };
    // The number forms allowed are a bare trailing point, an exponent and a leading plus, with
    // whitespace around any brace or comma. A zero-sized rectangle is accepted too, whereas a
    // negative size is rejected further down.
    const Case cases[] = {
        {"{{1,2},{3,4}}", Rect(1, 2, 3, 4)},
        {"{{1.0,2.50},{3.,4e0}}", Rect(1, 2.5f, 3, 4)},
        {"  { { 1 , 2 } ,\n\t{ 3 , 4 } }  ", Rect(1, 2, 3, 4)},
        {"{{+1,2},{3,4}}", Rect(1, 2, 3, 4)},
        {"{{0,0},{0,0}}", Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        std::string error;
        auto sheet =
            parseSheet(sheetXml(std::string("<key>frame</key><string>") + c.text + "</string>"), &error);
        ASSERT_TRUE(sheet) << c.text << ": " << error;
        ASSERT_EQ(sheet->frames.size(), 1u);
        EXPECT_EQ(sheet->frames[0].frame, c.expected) << c.text;
    }
}

TEST(SheetParser, MissingOptionalKeysTakeDefaultsAndUnknownKeysAreIgnored) {
    std::string error;
    auto sheet =
        parseSheet(sheetXml("<key>aliases</key><array/><key>frame</key><string>{{1,2},{3,4}}</string>"
                            "<key>spriteTrimmed</key><true/>"),
                   &error);
    ASSERT_TRUE(sheet) << error;
    ASSERT_EQ(sheet->frames.size(), 1u);
    // With no sourceSize the frame counts as untrimmed and takes its size from the rectangle, here
    // 3 x 4.
    EXPECT_EQ(sheet->frames[0].sourceSize, Size(3, 4));
    EXPECT_EQ(sheet->frames[0].offset, Vec2(0, 0));
    EXPECT_FALSE(sheet->frames[0].rotated);
}

TEST(SheetParser, RejectsMalformedSheetsWithAReason) {
    struct Case {
        const char* what;
        std::string xml;
    };
    // Each entry breaks one thing. For the page limits, x = 60 with width 8 ends at 68, past 64.
    // The rotated case is chosen so that only the turned size fails: 8 x 2 at y = 60 would end at
    // 62 as written, but at 68 once turned.
    const Case cases[] = {
        {"not XML", "<plist><dict><key>frames</key>"},
        {"empty", ""},
        {"no top dict", "<plist version=\"1.0\"><array/></plist>"},
        {"no frames",
         "<plist><dict><key>metadata</key><dict><key>textureFileName</key><string>p.png</string>"
         "</dict></dict></plist>"},
        {"no texture name", sheetXml(kPlainFrame, "<key>size</key><string>{64,64}</string>")},
        {"rect with three numbers", sheetXml("<key>frame</key><string>{{1,2},{3}}</string>")},
        {"rect with trailing junk", sheetXml("<key>frame</key><string>{{1,2},{3,4}}x</string>")},
        {"rect as a flat pair", sheetXml("<key>frame</key><string>{1,2}</string>")},
        {"rect not a string", sheetXml("<key>frame</key><integer>4</integer>")},
        {"not a number", sheetXml("<key>frame</key><string>{{1,2},{w,4}}</string>")},
        {"nan size", sheetXml("<key>frame</key><string>{{1,2},{nan,4}}</string>")},
        {"bad offset separator", sheetXml("<key>frame</key><string>{{1,2},{3,4}}</string>"
                                          "<key>offset</key><string>{1;2}</string>")},
        {"bad source size", sheetXml("<key>frame</key><string>{{1,2},{3,4}}</string>"
                                     "<key>sourceSize</key><string>{3}</string>")},
        {"rotated as a string", sheetXml("<key>frame</key><string>{{1,2},{3,4}}</string>"
                                         "<key>rotated</key><string>yes</string>")},
        {"no rectangle", sheetXml("<key>offset</key><string>{0,0}</string>")},
        {"negative size", sheetXml("<key>frame</key><string>{{1,2},{-3,4}}</string>")},
        {"outside the page", sheetXml("<key>frame</key><string>{{60,0},{8,4}}</string>")},
        {"rotated outside the page", sheetXml("<key>frame</key><string>{{0,60},{8,2}}</string>"
                                              "<key>rotated</key><true/>")},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>"},
        {"value without key", sheetXml(std::string(kPlainFrame) + "<string>stray</string>")},
        {"frame not a dict",
         "<plist><dict><key>frames</key><dict><key>a.png</key><string>x</string></dict>"
         "<key>metadata</key><dict><key>textureFileName</key><string>p.png</string></dict>"
         "</dict></plist>"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a message left by an earlier one can't satisfy the
        // check for a reason.
        std::string error;
        EXPECT_FALSE(parseSheet(c.xml, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(SheetParser, RotatedFrameFitsByItsTurnedFootprint) {
    // 8 x 2 unrotated lies 2 wide and 8 tall in the page: fits at x = 62 of a 64-wide page.
    std::string error;
    // The turned frame ends at 62 + 2 = 64, exactly on the edge, which still counts as inside.
    // Measured by its unturned width it would end at 70 and be refused.
    auto sheet = parseSheet(
        sheetXml("<key>frame</key><string>{{62,0},{8,2}}</string><key>rotated</key><true/>"), &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_TRUE(sheet->frames[0].rotated);
}

// Both outcomes are tried, since the failing parse is the one with a message to store and must
// skip that when no string is given.
TEST(SheetParser, NullErrorPointerIsAllowed) {
    EXPECT_FALSE(parseSheet("<plist>", nullptr));
    EXPECT_TRUE(parseSheet(sheetXml(kPlainFrame), nullptr));
}

}  // namespace
}  // namespace eng
