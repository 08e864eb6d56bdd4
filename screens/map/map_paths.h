#pragma once
#include <vector>

#include "engine/base/math.h"

// Where the stage-map pages put their parts and their path dots, in background points.
namespace map_paths {

constexpr int kPages = 2;
constexpr int kStagesPerPage = 8;

// Centre of the part of stage 8 * (page - 1) + k + 1.
eng::Vec2 partPosition(int page, int k);

struct Point {
    int x, y;
};
// List k of a page: the spot of its stage first, then the dots toward the next stage.
const std::vector<Point>& wayPoints(int page, int k);

}  // namespace map_paths
