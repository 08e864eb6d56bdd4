#pragma once
#include <cairo.h>

#include <functional>

#include "tools/assetgen/image.h"

namespace assetgen {

// A drawing surface measured in points; at density d every point is d x d texels. Drawing code works in
// points with the origin at the top-left and y down (cairo's convention).
class Canvas {
  public:
    Canvas(int wPoints, int hPoints, int density);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    double w() const { return w_; }
    double h() const { return h_; }
    int density() const { return density_; }
    int texelW() const { return tw_; }
    int texelH() const { return th_; }

    // Shrinks everything drawn afterwards about the frame's centre by (sx, sy), blurred layers included:
    // how a picture that would spill past its frame is drawn to fit inside it.
    void shrinkAboutCentre(double sx, double sy);

    // Draws `shape` on a clear layer, blurs it by `radius` points and lays it under/over what is there.
    void blurred(double radius, const std::function<void(cairo_t*)>& shape, bool under = false);
    Image finish();

  private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    double w_, h_;
    int density_, tw_, th_;
    cairo_matrix_t base_;  // points to texels, as the picture's own drawing starts with it
};

// Box blur (three passes, close to a gaussian) of a premultiplied image, in place.
void blurImage(Image& img, int radius);

}  // namespace assetgen
