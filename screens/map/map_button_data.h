#pragma once
#include <array>
#include <cstdint>

#include "screens/map/map_part_shapes.h"

// The touch masks of the stage-map parts: one 49 x 58 cell mask per silhouette, sampled from the same
// outlines the part pictures are painted in. Parts t and t + 8 share mask t.
class MapButtonData {
  public:
    static constexpr int kMasks = mapparts::kSilhouettes;
    static constexpr int kRows = mapparts::kMaskRows;
    static constexpr int kCols = mapparts::kMaskCols;

    static MapButtonData* GetInstance();

    // The cell of the part with tag `type` (0 to 15); 0 outside the mask or for another type.
    int GetButtonData(int type, int row, int col) const;

    std::array<std::array<uint8_t, kRows * kCols>, kMasks> partMasks{};

  private:
    MapButtonData();
};
