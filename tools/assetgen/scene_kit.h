#pragma once
#include <functional>
#include <vector>

#include "tools/assetgen/art_common.h"

// Helpers for the scrolling scenes. Layers are 1024 points wide and repeat horizontally, so everything
// drawn on them is either periodic over the width or drawn three times (at x - W, x, x + W).
namespace assetgen {

constexpr int kLayerW = 1024;
constexpr int kSkyH = 580;      // layer 4: top-aligned, x1.333 covers the full 768-point height
constexpr int kFarH = 320;      // layer 3
constexpr int kMidH = 256;      // layer 2
constexpr int kGroundH = 64;    // layer 1: the strip the tank drives on
constexpr int kGroundTop = 30;  // layer 1 is solid from here down (texels from its top at density 1)

struct ScenePalette {
    Rgb skyTop, skyMid, skyLow;
    Rgb far, farLit;  // layer 3
    Rgb mid, midLit;  // layer 2
    Rgb ground, groundLit, groundDark;
};

// Calls fn(dx) for dx = -W, 0, W so a shape crossing an edge shows on the other side too.
void wrapped(double W, const std::function<void(double)>& fn);
// Periodic height profile: y(x) = base - sum a_k * sin(2 pi k x / W + phase_k), whole k.
struct Ridge {
    double base = 0;
    std::vector<std::pair<int, double>> waves;  // (k, amplitude)
    std::vector<double> phases;
    double at(double x, double W) const;
};
Ridge makeRidge(Rng& rng, double base, std::vector<std::pair<int, double>> waves);
// Fills from the ridge down to `bottom`, with a lit edge along the top.
void fillRidge(cairo_t* cr, const Ridge& r, double W, double bottom, Rgb top, Rgb low, Rgb edge,
               double edgeW = 2);

void sky(Canvas& c, const ScenePalette& p);
void sunDisc(cairo_t* cr, double x, double y, double r, Rgb col, double glowAlpha = 0.6);
void cloud(cairo_t* cr, double x, double y, double s, Rgb col, double alpha, Rng& rng);
void cloudBand(Canvas& c, Rng& rng, int n, double y0, double y1, double s, Rgb col, double alpha);
// Layer 1 ground strip: solid below kGroundTop with a shaded top edge; `detail` decorates it.
void groundStrip(Canvas& c, const ScenePalette& p,
                 const std::function<void(cairo_t*, double surface)>& detail);

// Scenery.
void pine(cairo_t* cr, double x, double base, double h, Rgb col, Rgb snow, bool snowy);
void roundTree(cairo_t* cr, double x, double base, double h, Rgb leaf, Rgb trunk);
void palm(cairo_t* cr, double x, double base, double h, Rgb leaf, Rgb trunk, double lean);
void building(cairo_t* cr, double x, double base, double w, double h, Rgb wall, Rgb window, Rng& rng,
              bool lit);
void rock(cairo_t* cr, double x, double base, double w, double h, Rgb col, Rng& rng);

// The eight scenes' layers and objects.
void drawSceneLayer(Canvas& c, const char* scene, int layer);
void drawSceneObject(Canvas& c, const char* scene, int index);
struct ObjectSize {
    int w, h;
};
ObjectSize sceneObjectSize(const char* scene, int index);

// One scene's painter: fills a layer (1..4) or an object (1..4).
struct ScenePainter {
    const char* name;
    std::function<void(Canvas&, int)> layer;
    std::function<void(Canvas&, int)> object;
    ObjectSize sizes[4];
};
const std::vector<ScenePainter>& scenePainters();
std::vector<ScenePainter> seasideCityPainters();    // haibian, chengshi, xueshan, gongchang
std::vector<ScenePainter> jungleVolcanoPainters();  // senlin, shamo, pingyuan, huoshan

}  // namespace assetgen
