/*
 * Checks the table of button masks behind the map's stage parts: the filled cells and bounds of
 * each mask, the sharing of masks between the two pages, and the answer for cells or types outside
 * the table. The tests read the singleton through GetButtonData(type, row, column) and change
 * nothing in it. The last one redirects the log for its run and then puts it back.
 */
#include "screens/map/map_button_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

TEST(MapButtonDataTest, MasksHoldTheirCheckFigures) {
    struct Figure {
        int filled, rowMin, rowMax, colMin, colMax;
    };
    const Figure figures[] = {{649, 7, 42, 7, 51},  {822, 9, 40, 6, 52},   {903, 11, 37, 2, 56},
                              {660, 12, 37, 5, 53}, {352, 14, 35, 18, 40}, {875, 2, 47, 8, 50},
                              {537, 8, 41, 14, 43}, {415, 11, 38, 17, 41}};
    MapButtonData* data = MapButtonData::GetInstance();
    for (int m = 0; m < MapButtonData::kMasks; ++m) {
        SCOPED_TRACE(m);
        // The minima start above and the maxima below the expected figures, so the first filled
        // cell sets all four; a mask without cells would end as 99 and -1.
        Figure got{0, 99, -1, 99, -1};
        for (int r = 0; r < MapButtonData::kRows; ++r)
            for (int c = 0; c < MapButtonData::kCols; ++c) {
                if (!data->GetButtonData(m, r, c)) continue;
                ++got.filled;
                got.rowMin = std::min(got.rowMin, r);
                got.rowMax = std::max(got.rowMax, r);
                got.colMin = std::min(got.colMin, c);
                got.colMax = std::max(got.colMax, c);
            }
        const Figure& want = figures[m];
        EXPECT_EQ(got.filled, want.filled);
        EXPECT_EQ(got.rowMin, want.rowMin);
        EXPECT_EQ(got.rowMax, want.rowMax);
        EXPECT_EQ(got.colMin, want.colMin);
        EXPECT_EQ(got.colMax, want.colMax);
    }
}

// Types 8 to 15 must answer like 0 to 7, so type 13 reads the same cells as type 5. The ASSERT
// stops at the first cell that differs.
TEST(MapButtonDataTest, SecondPagePartsShareTheMasksOfTheFirst) {
    MapButtonData* data = MapButtonData::GetInstance();
    for (int t = 0; t < 8; ++t)
        for (int r = 0; r < MapButtonData::kRows; ++r)
            for (int c = 0; c < MapButtonData::kCols; ++c)
                ASSERT_EQ(data->GetButtonData(t + 8, r, c), data->GetButtonData(t, r, c))
                    << t << " " << r << " " << c;
}

TEST(MapButtonDataTest, CellsOutsideTheMaskOrForOtherPartsAreEmpty) {
    std::vector<std::string> lines;
    eng::setLogQuiet(true);
    // The sink holds lines by reference, so it has to be detached before the test returns.
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    MapButtonData* data = MapButtonData::GetInstance();
    // Mask 5 fills rows 2 to 47: its centre column is set right up to the edges of the table.
    ASSERT_EQ(data->GetButtonData(5, 20, 29), 1);
    struct Cell {
        int type, row, col;
        bool logs;
    };
    // All eight read as 0, but only the far indices log: row 116 and column 99 do, while row 49,
    // column 58 and the types 16 and -1 stay silent.
    const Cell cells[] = {{5, 49, 29, false}, {5, -1, 29, false}, {5, 20, 58, false},  {5, 20, -3, false},
                          {5, 116, 29, true}, {5, 20, 99, true},  {16, 20, 29, false}, {-1, 20, 29, false}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.row << " " << c.col);
        lines.clear();
        EXPECT_EQ(data->GetButtonData(c.type, c.row, c.col), 0);
        EXPECT_EQ(!lines.empty() && lines[0] == "error!out of range!", c.logs);
    }
    eng::setLogSink(nullptr);
    eng::setLogQuiet(false);
}

}  // namespace
