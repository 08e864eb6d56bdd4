#pragma once
#include <vector>

namespace assetgen {

// Where one rectangle went: (x, y) is the top-left of the space it occupies (its padding excluded);
// a rotated rectangle occupies h x w.
struct Placement {
    int x = 0, y = 0;
    bool rotated = false;
};

struct PackRequest {
    int w = 0, h = 0;
};

// Maximal-rectangles packer (best short side fit). Every rectangle keeps `padding` free texels on each
// side inside the page, so two pictures are at least 2 x padding apart.
class MaxRectsPacker {
  public:
    MaxRectsPacker(int pageW, int pageH, int padding, bool allowRotate);
    // False when it does not fit; the packer is then unchanged.
    bool insert(int w, int h, Placement* out);

  private:
    struct R {
        int x, y, w, h;
    };
    void splitFree(const R& used);
    void pruneFree();
    std::vector<R> free_;
    int padding_;
    bool allowRotate_;
};

// Packs all requests into one page, trying page sizes from small to `maxSide` (powers of two, then
// rectangular halves) and inserting the largest rectangles first. False when they do not fit.
bool packPage(const std::vector<PackRequest>& reqs, int padding, bool allowRotate, int maxSide,
              std::vector<Placement>* out, int* pageW, int* pageH);

}  // namespace assetgen
