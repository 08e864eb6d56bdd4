#pragma once
#include <array>
#include <cstdint>
#include <vector>

// Silhouettes of the stage-map regions and their touch masks. The art generator paints each region
// inside the alpha computed here and the map's touch test reads the mask sampled from that same alpha,
// so what the player sees and what a touch hits cannot drift apart. Pure arithmetic: no engine, no files.
namespace mapparts {

constexpr int kSilhouettes = 8;  // stage s and stage s + 8 share silhouette s - 1
constexpr int kCanvasW = 504;    // part picture size in points
constexpr int kCanvasH = 459;    // the touch test's row formula counts down from this height
constexpr int kMaskRows = 49;
constexpr int kMaskCols = 58;
constexpr int kCell = 8;                  // points per mask cell
constexpr int kMaskLeft = 20;             // canvas x of column 0's sample, from the left
constexpr int kMaskTop = 40;              // canvas y of row 0's sample, from the top
constexpr float kSampleClearance = 2.0f;  // the edge stays this far from every sample point

using Mask = std::array<uint8_t, kMaskRows * kMaskCols>;  // row-major, row 0 at the top, 1 = touchable

struct Pt {
    float x = 0, y = 0;  // canvas points, origin top-left, y down
};

// A closed outline with the lookups the rasteriser needs.
class Outline {
  public:
    explicit Outline(std::vector<Pt> points);
    const std::vector<Pt>& points() const { return pts_; }
    bool inside(float x, float y) const;
    // Distance to the nearest edge, negative inside.
    float signedDistance(float x, float y) const;
    // Coverage of texel (tx, ty) at `density` texels per point, 0..255.
    uint8_t alphaAt(int tx, int ty, int density) const;
    // Every texel of the kCanvasW x kCanvasH picture at `density`, rows from the top.
    std::vector<uint8_t> rasterise(int density) const;

  private:
    float edgeDistance(float x, float y, const std::vector<int>& edges) const;
    void crossings(float y, std::vector<float>& xs) const;
    uint8_t coverage(float x, float y, bool in, float distance, int density) const;

    std::vector<Pt> pts_;
    std::vector<int> all_;
    // Edges near each tile of the canvas, for the whole-picture rasteriser.
    static constexpr int kTile = 16;
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<std::vector<int>> tileEdges_;
    std::vector<bool> sampleIn_;  // whether each mask sample point lies inside the outline
};

// Closed Catmull-Rom curve through the control points, `steps` segments per span.
std::vector<Pt> smoothLoop(const std::vector<Pt>& controls, int steps);

// The outline of silhouette s (0..7); null for any other index.
const Outline* silhouette(int s);
// Silhouette of the part with map tag t (0..15), or -1.
int silhouetteOfTag(int tag);

// Samples an alpha picture of the part canvas at `density`: cell (r, c) is 1 when the texel under
// canvas point (kMaskLeft + 8c, kMaskTop + 8r) is not clear. Cells outside the picture stay 0.
Mask sampleMask(const std::vector<uint8_t>& alpha, int texelW, int texelH, int density);
// The touch mask of silhouette s, sampled from its alpha at density 1; all zero for a bad index.
const Mask& mask(int s);

}  // namespace mapparts
