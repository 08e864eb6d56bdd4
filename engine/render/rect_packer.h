#pragma once
#include <vector>

namespace eng {

// Places rectangles into a fixed area, each as low as it fits (then leftmost). It keeps every
// maximal free rectangle, so the room of a rectangle that is gone (see reserve) takes new ones again.
class RectPacker {
  public:
    RectPacker(int width, int height);
    // The top-left corner for a w x h rectangle, or false when it no longer fits.
    bool insert(int w, int h, int& outX, int& outY);
    // Marks a rectangle as taken, as insert does with the ones it places. A packer made afresh with
    // the rectangles still in use reserved has all the room of the others back.
    void reserve(int x, int y, int w, int h);
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    struct Box {
        int x, y, w, h;
    };
    int width_, height_;
    std::vector<Box> free_;
};

}  // namespace eng
