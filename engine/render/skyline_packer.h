#pragma once
#include <cstddef>
#include <vector>

namespace eng {

// Places rectangles into a fixed area, each as low as it fits (then leftmost), keeping only the
// skyline of what is placed: fast, and good enough for images that arrive one at a time.
class SkylinePacker {
  public:
    SkylinePacker(int width, int height);
    // The top-left corner for a w x h rectangle, or false when it no longer fits.
    bool insert(int w, int h, int& outX, int& outY);
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    struct Segment {
        int x, y, w;  // y: the lowest free row above this run of columns
    };
    // The row a w-wide rectangle starting at segment i would sit on, or -1 when it sticks out.
    int fitAt(std::size_t i, int w, int h) const;
    int width_, height_;
    std::vector<Segment> sky_;
};

}  // namespace eng
