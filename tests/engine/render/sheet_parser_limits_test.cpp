#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_frame.h"

namespace eng {
namespace {

// A page size no int can hold still gives a readable reason (the clang sanitizer build checks the
// conversions this once did).
TEST(SheetParserLimits, AHugePageSizeIsReportedWithoutConvertingItToAnInt) {
    struct Case {
        const char* size;
        const char* shown;
    };
    for (Case c : {Case{"{3e9,1}", "3e+09x1"}, Case{"{1,1e30}", "1x1e+30"}, Case{"{2.5,4}", "2.5x4"}}) {
        std::string xml =
            "<?xml version=\"1.0\"?><plist "
            "version=\"1.0\"><dict><key>frames</key><dict><key>a.png</key><dict>"
            "<key>frame</key><string>{{0,0},{8,8}}</string></dict></dict><key>metadata</key><dict>"
            "<key>textureFileName</key><string>p.png</string><key>size</key><string>" +
            std::string(c.size) + "</string></dict></dict></plist>";
        std::string error;
        EXPECT_FALSE(parseSheet(xml, &error)) << c.size;
        EXPECT_NE(error.find(std::string("outside the ") + c.shown + " page"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
