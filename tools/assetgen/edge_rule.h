#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/image.h"

// Pictures stand inside their frames: a shape with ink on the frame's outermost row or column shows as
// a straight cut on screen. Only pictures made to continue past their edge (repeating layers and beams,
// full-screen backgrounds, bar fills, solid squares) may touch it, on the sides listed here.
namespace assetgen {

enum EdgeSide { kEdgeLeft = 1, kEdgeRight = 2, kEdgeTop = 4, kEdgeBottom = 8, kEdgeAll = 15 };

// Below this alpha a texel on the edge is too faint to read as a cut (the last breath of a glow).
constexpr int kEdgeInkAlpha = 24;

// Sides of the image whose outermost line holds ink.
int inkedSides(const Image& img);
struct EdgeAllowance {
    const char* pattern;  // a regular expression matched against the whole name
    int sides;
};
// The pictures made to touch their edges, and which edges.
const std::vector<EdgeAllowance>& edgeAllowances();
// Sides the named picture may touch.
int sidesAllowedToTouch(const std::string& name);
// "left, top" and so on.
std::string edgeSideNames(int sides);

// Makes every picture that would spill past a side it may not touch draw itself shrunk about its centre,
// just enough to keep a point clear of that side, and lists them in cat.shrunkToFit.
void fitInsideFrames(Catalogue& cat);

}  // namespace assetgen
