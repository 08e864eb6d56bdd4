/*
 * Copies the eight silhouette masks once into a process-wide table and answers single-cell lookups
 * from it.
 */
#include "screens/map/map_button_data.h"

#include "engine/base/log.h"

MapButtonData* MapButtonData::GetInstance() {
    static MapButtonData* instance = new MapButtonData();  // lives for the whole process
    return instance;
}

MapButtonData::MapButtonData() {
    for (int s = 0; s < kMasks; ++s) partMasks[s] = mapparts::mask(s);
}

int MapButtonData::GetButtonData(int type, int row, int col) const {
    if (row < 0 || col < 0 || row >= kRows || col >= kCols) {
        if (row > 115 || col > 98) eng::log("error!out of range!");
        return 0;
    }
    if (type < 0 || type > 15) return 0;
    // Type 11 at row 2, column 5 reads mask 3 at index 2 * 58 + 5 = 121.
    return partMasks[type % kMasks][row * kCols + col];
}
