// Jungle, desert, plain and volcano scenes.
#include "tools/assetgen/scene_kit.h"

namespace assetgen {

namespace {

// Builds the bush from four overlapping circles of radius 0.45h. Even lobes rest on base and odd
// ones sit 0.1h higher, so the outline is uneven and its top is exactly h above base. Circle
// centres run from -0.33w to +0.33w, so the real width is 0.66w + 0.9h: a 30 by 14 bush comes out
// 32.4 wide.
void bush(cairo_t* cr, double x, double base, double w, double h, Rgb col) {
    for (int k = 0; k < 4; ++k) {
        double px = x + (k - 1.5) * w * 0.22, py = base - h * (0.45 + 0.1 * (k % 2));
        // cairo_arc draws a connecting line from any current point, so each lobe has to begin with
        // an empty path.
        cairo_new_path(cr);
        cairo_arc(cr, px, py, h * 0.45, 0, 2 * M_PI);
        fillBody(cr, {col, py - h * 0.45, py + h * 0.45, 1.5, 0.35, 2, 0.2});
    }
}

// Fans seven fronds out of one root at (x, base). The y axis points down, so -pi/2 is straight up,
// and the steps of 0.32 radians spread the outer fronds 0.96 radians, about 55 degrees, to either
// side.
void fern(cairo_t* cr, double x, double base, double h, Rgb col) {
    for (int k = 0; k < 7; ++k) {
        double a = -M_PI / 2 + (k - 3) * 0.32;
        double ex = x + std::cos(a) * h, ey = base + std::sin(a) * h;
        cairo_new_path(cr);
        cairo_move_to(cr, x, base);
        // The end point lies 0.15h below the ideal tip while the second control point lies above
        // it, which makes each frond arch over and droop.
        cairo_curve_to(cr, x + std::cos(a) * h * 0.4, base + std::sin(a) * h * 0.7,
                       ex - std::cos(a) * h * 0.1, ey - h * 0.05, ex, ey + h * 0.15);
        // The same path is stroked twice: a wide dark line, then a narrower one in the fern's own
        // colour, leaving a rim of 0.015h on each side. The first stroke must preserve the path or
        // the second would have nothing to draw.
        setRgb(cr, shade(col, -0.4));
        cairo_set_line_width(cr, h * 0.09);
        cairo_stroke_preserve(cr);
        setRgb(cr, col);
        cairo_set_line_width(cr, h * 0.06);
        cairo_stroke(cr);
    }
}

// ---- jungle ----
const ScenePalette kJungle{hex(0x2f8a7a), hex(0x8fd0a0), hex(0xd8f0c0), hex(0x3f7a5a), hex(0x5f9a6a),
                           hex(0x1f5a30), hex(0x2f7a3a), hex(0x5a4a2a), hex(0x7a6a3a), hex(0x3a2a18)};

// Paints one depth layer: 4 is the sky, 3 the distant hills, 2 the middle ground, and other
// numbers fall through to the ground strip. The generator is built from the scene name and layer
// number, so extra draws in one layer do not shift the picture in another. Within a layer the
// order of draws matters, since inserting one changes what follows it.
void jungleLayer(Canvas& c, int layer) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    Rng rng(fmt("senlin%d", layer));
    switch (layer) {
        case 4:
            sky(c, kJungle);
            sunDisc(cr, 520, 110, 40, hex(0xfff8c0), 0.5);
            cloudBand(c, rng, 5, 100, 300, 150, hex(0xeafff0), 0.8);
            break;
        case 3: {
            Ridge hills = makeRidge(rng, 170, {{2, 30}, {4, 18}, {9, 6}});
            fillRidge(cr, hills, W, H, kJungle.farLit, kJungle.far, hex(0x9ad0a0), 2);
            for (int i = 0; i < 20; ++i) {
                // Even spacing plus a little jitter avoids both gaps and a visible grid. Position
                // and height are drawn before wrapped is called, so a tree repeated at another dx
                // keeps the same size.
                double x = i * W / 20 + rng.range(0, 20), h = rng.range(40, 70);
                wrapped(W, [&](double dx) {
                    // The hill height is taken at x, not x + dx, so a repeated tree stands at the
                    // same level as the first. Adding 14 moves the foot down into the hill instead
                    // of leaving it balanced on the edge.
                    roundTree(cr, x + dx, hills.at(x, W) + 14, h, hex(0x4f8a5a), hex(0x3a4a30));
                });
            }
            break;
        }
        case 2: {
            Ridge canopy = makeRidge(rng, 150, {{3, 22}, {7, 10}, {13, 5}});
            // These trees stand on the bottom edge and are painted before the canopy ridge, which
            // then covers their feet. The ferns come after the ridge and so stand in front of it.
            for (int i = 0; i < 10; ++i) {
                double x = i * W / 10 + rng.range(0, 40), h = rng.range(150, 210);
                wrapped(W, [&](double dx) { roundTree(cr, x + dx, H, h, hex(0x2a6a34), hex(0x3a2a18)); });
            }
            fillRidge(cr, canopy, W, H, kJungle.midLit, kJungle.mid, hex(0x7aba5a), 3);
            for (int i = 0; i < 18; ++i) {
                double x = i * W / 18, h = rng.range(30, 50);
                wrapped(W, [&](double dx) { fern(cr, x + dx, H, h * 1.6, hex(0x3f9a3a)); });
            }
            break;
        }
        default:
            // The strip hands its own context and top edge to the callback, so drawing in here
            // goes to g and not to the outer cr. Locals are captured by reference, including rng,
            // whose draws happen when the callback runs.
            groundStrip(c, kJungle, [&](cairo_t* g, double top) {
                for (int i = 0; i < 16; ++i) {
                    // Sixteen bushes 64 apart span 1024, so the spacing stays even across the left
                    // and right seam at that width. A different canvas width needs another step or
                    // count.
                    double x = i * 64.0 + 16;
                    wrapped(W, [&](double dx) { bush(g, x + dx, top + 8, 30, 14, hex(0x3f8a2a)); });
                }
                for (int i = 0; i < 12; ++i) {
                    // The limits leave room for the pebble's vertical radius of 3: its lowest
                    // point is at most H - 3 and its highest at least top + 9.
                    double x = rng.range(0, W), y = rng.range(top + 12, H - 6);
                    wrapped(W, [&](double dx) {
                        ellipsePath(g, x + dx, y, 6, 3);
                        setRgb(g, hex(0x8a7a5a));
                        cairo_fill(g);
                    });
                }
            });
    }
}

// Paints one standalone prop, with numbers other than 1 to 3 giving the mushrooms. Props stand on
// base, 8 pixels above the bottom edge, which leaves room for outlines and for shapes that dip
// below the ground line. Most measures are fractions of W and H, but some details are fixed in
// pixels and do not scale.
void jungleObject(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), base = H - 8;
    Rng rng(fmt("senlin_obj%d", i));
    switch (i) {
        case 1: {
            // Giant tree with buttress roots and vines.
            polyPath(cr,
                     {W * 0.3, base, W * 0.42, base - H * 0.75, W * 0.58, base - H * 0.75, W * 0.7, base});
            fillBody(cr, {hex(0x6a4a2a), base - H * 0.75, base, 2, 0.3, 3, 0.3});
            // Seven circles make the crown. Centres run from 0.2W to 0.8W with radius 0.17W, so
            // the leaves stay between 0.03W and 0.97W. The sine only varies the height: on a 260
            // by 420 canvas the highest circle still ends about 19 pixels below the top.
            for (int k = 0; k < 7; ++k) {
                double px = W * (0.2 + 0.1 * k), py = base - H * (0.75 + 0.08 * std::sin(k * 1.3));
                cairo_new_path(cr);
                cairo_arc(cr, px, py, W * 0.17, 0, 2 * M_PI);
                fillBody(cr, {k % 2 ? hex(0x2f8a3a) : hex(0x3f9a3a), py - W * 0.17, py + W * 0.17, 2, 0.35, 3,
                              0.25});
            }
            // Vines are drawn after the crown because they start at 0.72H, inside the leaves. Each
            // hangs a little shorter than the one before, ending from 0.3H up to 0.45H above the
            // ground.
            for (int k = 0; k < 4; ++k) {
                double x = W * (0.25 + 0.16 * k);
                cairo_new_path(cr);
                cairo_move_to(cr, x, base - H * 0.72);
                cairo_curve_to(cr, x + 8, base - H * 0.55, x - 8, base - H * 0.45, x + 3,
                               base - H * (0.3 + 0.05 * k));
                setRgb(cr, hex(0x2a6a2a));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            break;
        }
        case 2:
            fern(cr, W / 2, base, H * 0.9, hex(0x4fb04a));
            break;
        case 3: {
            // Stone totem.
            for (int k = 0; k < 3; ++k) {
                // Blocks are stacked upwards, each 0.3H tall. Drawing them 3 pixels short leaves a
                // seam under each one, while the shading still uses the full block height.
                double y = base - k * H * 0.3, h = H * 0.3;
                roundRect(cr, W * 0.2, y - h, W * 0.6, h - 3, 6);
                fillBody(cr, {hex(0x8a8a70), y - h, y, 2, 0.4, 3, 0.3});
                for (int e = -1; e <= 1; e += 2) {
                    roundRect(cr, W / 2 + e * W * 0.14 - 8, y - h * 0.7, 16, 10, 3);
                    // Only the top block, k == 2, gets the bright eyes. The glow painted after the
                    // loop is centred at 0.8H, which is the height of those eyes, so the two must
                    // move together.
                    setRgb(cr, k == 2 ? hex(0xff5a2a) : hex(0x3a3a2a));
                    cairo_fill(cr);
                }
                cairo_rectangle(cr, W * 0.36, y - h * 0.35, W * 0.28, 6);
                setRgb(cr, hex(0x3a3a2a));
                cairo_fill(cr);
            }
            glow(cr, W / 2, base - H * 0.8, W * 0.4, hex(0xff8a3a), 0.35, 0.2);
            // Painted last so that the leaves cover the foot of the totem.
            bush(cr, W / 2, base, W * 0.9, H * 0.12, hex(0x3f8a2a));
            break;
        }
        default:
            // Mushrooms: the caps stay clear of the frame's top and sides.
            for (int k = 0; k < 4; ++k) {
                double x = W * (0.2 + 0.2 * k), r = W * rng.range(0.12, 0.18);
                // The cap radius is drawn first because the stem height depends on it. At the
                // largest factor, h = base - r - 4, so the cap top, base - h - r, is exactly 4;
                // smaller factors put it lower. Sideways, the outer stems at 0.2W and 0.8W with r
                // up to 0.18W leave at least 0.02W.
                double h = (base - r - 4) * rng.range(0.5, 1.0);
                cairo_rectangle(cr, x - 6, base - h, 12, h);
                setRgb(cr, hex(0xf0e8d0));
                cairo_fill(cr);
                cairo_new_path(cr);
                // With y pointing down, the arc from pi to 2 pi is the upper half of the circle;
                // closing the path adds the flat underside.
                cairo_arc(cr, x, base - h, r, M_PI, 2 * M_PI);
                cairo_close_path(cr);
                fillBody(cr, {k % 2 ? hex(0xd83a2a) : hex(0xe86a2a), base - h - r, base - h, 2, 0.5, 3, 0.2});
                for (int s = 0; s < 3; ++s) {
                    cairo_new_path(cr);
                    // The outer spots lie about 0.67r from the cap's centre and have radius 0.12r,
                    // so they stay inside the dome.
                    cairo_arc(cr, x + (s - 1) * r * 0.5, base - h - r * 0.45, r * 0.12, 0, 2 * M_PI);
                    setRgb(cr, {1, 1, 1});
                    cairo_fill(cr);
                }
            }
    }
}

// ---- desert ----
const ScenePalette kDesert{hex(0xf08a3a), hex(0xffc870), hex(0xfff0c0), hex(0xc8784a), hex(0xe09a5a),
                           hex(0xe8b060), hex(0xf8cc80), hex(0xe4ac60), hex(0xf6cc84), hex(0xa87030)};

// Uses the same layer numbering as the jungle: 4 for sky, 3 and 2 for the far and middle distance,
// anything else for the ground.
void desertLayer(Canvas& c, int layer) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    Rng rng(fmt("shamo%d", layer));
    switch (layer) {
        case 4:
            sky(c, kDesert);
            sunDisc(cr, 820, 170, 60, hex(0xfff2a0), 0.7);
            cloudBand(c, rng, 3, 120, 260, 180, hex(0xfff0d8), 0.5);
            break;
        case 3: {
            // Mesas: flat-topped plateaus.
            for (int i = 0; i < 5; ++i) {
                double x = i * W / 5 + rng.range(0, 60), w = rng.range(90, 170), h = rng.range(70, 120);
                wrapped(W, [&](double dx) {
                    // Each mesa is a trapezoid whose foot reaches 30 pixels further out than its
                    // top on both sides. The darker band below has the width of the flat top, so
                    // it stays within the sloping walls at 16 pixels down.
                    polyPath(cr, {x + dx - w / 2 - 30, H, x + dx - w / 2, H - h, x + dx + w / 2, H - h,
                                  x + dx + w / 2 + 30, H});
                    fillBody(cr, {kDesert.far, H - h, H, 0, 0.4, 3, 0.2});
                    cairo_rectangle(cr, x + dx - w / 2, H - h + 16, w, 4);
                    setRgb(cr, shade(kDesert.far, -0.15));
                    cairo_fill(cr);
                });
            }
            // Painted after the mesas so that their straight bottom edges disappear behind low
            // ground.
            Ridge low = makeRidge(rng, H - 40, {{3, 10}, {7, 4}});
            fillRidge(cr, low, W, H, kDesert.farLit, kDesert.far, hex(0xffd8a0), 2);
            break;
        }
        case 2: {
            Ridge dune = makeRidge(rng, 190, {{2, 20}, {3, 12}, {8, 4}});
            fillRidge(cr, dune, W, H, kDesert.midLit, kDesert.mid, hex(0xfff0c0), 3);
            // Wind ripples.
            for (int k = 0; k < 6; ++k) {
                cairo_new_path(cr);
                // Each ripple follows the dune line at a growing depth, from 14 pixels for k = 0
                // to 59 for k = 5. The loop includes x == W so that the line reaches the right
                // edge, which needs a width divisible by 4.
                for (double x = 0; x <= W; x += 4) {
                    // Twelve whole waves fit across W, so the sine has the same value at x = 0 and
                    // x = W and adds no step at the seam. Adding k shifts the phase, so
                    // neighbouring ripples are not parallel copies.
                    double y = dune.at(x, W) + 14 + k * 9 + 2 * std::sin(2 * M_PI * 12 * x / W + k);
                    if (x == 0)
                        cairo_move_to(cr, x, y);
                    else
                        cairo_line_to(cr, x, y);
                }
                setRgb(cr, hex(0xc88a40), 0.35);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            break;
        }
        default:
            groundStrip(c, kDesert, [&](cairo_t* g, double top) {
                for (int i = 0; i < 10; ++i) {
                    double x = rng.range(0, W);
                    // One seed is drawn per rock, and each repeat builds a fresh generator from
                    // it. Using rng itself inside the callback would give the copies at the two
                    // edges different shapes, and the rock would not join up across the seam.
                    uint64_t s = rng.next();
                    wrapped(W, [&](double dx) {
                        Rng local(s);
                        rock(g, x + dx, top + 6, local.range(14, 26), local.range(6, 12), hex(0xa8784a),
                             local);
                    });
                }
            });
    }
}

// Scales the whole plant from h. The trunk's corner radius is half its width, which rounds the
// ends fully. On a 160 by 260 canvas h is 247, and an arm reaches 61.75 plus half a stroke, 17.29,
// or 79.04 from the centre: just inside the 80 available, so a taller plant needs a wider canvas.
void cactus(cairo_t* cr, double x, double base, double h) {
    Rgb g = hex(0x4a9a4a);
    roundRect(cr, x - h * 0.09, base - h, h * 0.18, h, h * 0.09);
    fillBody(cr, {g, base - h, base, 2, 0.4, 3, 0.3});
    for (int s = -1; s <= 1; s += 2) {
        // The left arm leaves the trunk at 0.55h and the right at 0.65h, so the plant is not
        // symmetrical; each then turns up by 0.25h. They start at the trunk's centre line, and
        // being painted after the trunk they cover its outline at the joint.
        double ay = base - h * (s < 0 ? 0.55 : 0.65);
        cairo_new_path(cr);
        cairo_move_to(cr, x, ay);
        cairo_line_to(cr, x + s * h * 0.25, ay);
        cairo_line_to(cr, x + s * h * 0.25, ay - h * 0.25);
        setRgb(cr, shade(g, -0.6));
        cairo_set_line_width(cr, h * 0.14);
        cairo_stroke_preserve(cr);
        setRgb(cr, g);
        cairo_set_line_width(cr, h * 0.1);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + (k - 1) * h * 0.05, base - h * 0.95);
        cairo_line_to(cr, x + (k - 1) * h * 0.05, base - 4);
        setRgb(cr, shade(g, -0.3), 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// Cases 1 to 3 give the cactus, the pyramid and the skull on a rock; other numbers give the pool
// with palms. The generator is consumed only by the rock in case 3.
void desertObject(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), base = H - 8;
    Rng rng(fmt("shamo_obj%d", i));
    switch (i) {
        case 1:
            cactus(cr, W / 2, base, H * 0.95);
            break;
        case 2: {
            polyPath(cr, {W * 0.02, base, W * 0.5, base - H * 0.95, W * 0.98, base});
            fillBody(cr, {hex(0xe0b068), base - H * 0.95, base, 2.5, 0.4, 3, 0.3});
            // A translucent triangle over the right part darkens that face. It shares the apex and
            // right foot with the outline, so changing the pyramid's corners means changing both.
            polyPath(cr, {W * 0.5, base - H * 0.95, W * 0.98, base, W * 0.6, base});
            setRgb(cr, hex(0x8a5a2a), 0.35);
            cairo_fill(cr);
            for (int k = 1; k < 8; ++k) {
                // The half width shrinks in proportion to height, so each line ends on the sloping
                // sides. At k = 4 the line is at half height and half is 0.24W, half of the 0.48W
                // at the foot.
                double y = base - H * 0.95 * k / 8, half = W * 0.48 * (1 - double(k) / 8);
                cairo_new_path(cr);
                cairo_move_to(cr, W * 0.5 - half, y);
                cairo_line_to(cr, W * 0.5 + half, y);
                setRgb(cr, hex(0x9a6a3a), 0.5);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            break;
        }
        case 3: {
            rock(cr, W * 0.4, base, W * 0.7, H * 0.6, hex(0xb8885a), rng);
            // Bleached skull on the rock.
            double sx = W * 0.45, sy = base - H * 0.62;
            ellipsePath(cr, sx, sy, 22, 17);
            fillBody(cr, {hex(0xf4ecd8), sy - 17, sy + 17, 2, 0.5, 2, 0.2});
            // Taking e as -1 and then +1 mirrors one eye socket and one horn about the skull's
            // centre.
            for (int e = -1; e <= 1; e += 2) {
                ellipsePath(cr, sx + e * 8, sy - 2, 5, 6);
                setRgb(cr, hex(0x3a2a1a));
                cairo_fill(cr);
                cairo_new_path(cr);
                cairo_move_to(cr, sx + e * 18, sy - 10);
                cairo_curve_to(cr, sx + e * 34, sy - 22, sx + e * 40, sy - 12, sx + e * 44, sy - 30);
                setRgb(cr, hex(0xe8dcc0));
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
            }
            break;
        }
        default:
            palm(cr, W * 0.35, base, H * 0.9, hex(0x3f9a3a), hex(0x9a7446), -0.3);
            palm(cr, W * 0.65, base, H * 0.75, hex(0x4faa4a), hex(0x8a6a40), 0.3);
            // The pool comes last and covers the feet of both trunks. It extends from base - 12 to
            // base + 4, which uses part of the 8 pixels kept below base.
            ellipsePath(cr, W / 2, base - 4, W * 0.45, 8);
            setRgb(cr, hex(0x3aa0d0));
            cairo_fill(cr);
    }
}

// ---- plain ----
const ScenePalette kPlain{hex(0x3a8ae8), hex(0x8ccaf8), hex(0xe0f4ff), hex(0x6aa050), hex(0x8ac060),
                          hex(0x4a9a3a), hex(0x6aba4a), hex(0x6aa83a), hex(0x8ac85a), hex(0x4a6a2a)};

void plainLayer(Canvas& c, int layer) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    Rng rng(fmt("pingyuan%d", layer));
    switch (layer) {
        case 4:
            sky(c, kPlain);
            sunDisc(cr, 180, 110, 40, hex(0xfff4b0), 0.6);
            cloudBand(c, rng, 7, 80, 330, 150, hex(0xffffff), 0.95);
            break;
        case 3: {
            Ridge hills = makeRidge(rng, 200, {{2, 28}, {3, 16}, {7, 5}});
            fillRidge(cr, hills, W, H, kPlain.farLit, kPlain.far, hex(0xb8e090), 2);
            break;
        }
        case 2: {
            Ridge field = makeRidge(rng, 200, {{2, 10}, {5, 5}});
            // Trees go first, with feet 8 pixels below the field line, so the field painted next
            // hides the ends of the trunks.
            for (int i = 0; i < 9; ++i) {
                double x = i * W / 9 + rng.range(0, 50), h = rng.range(70, 110);
                wrapped(W, [&](double dx) {
                    roundTree(cr, x + dx, field.at(x, W) + 8, h, hex(0x3f8a30), hex(0x6a4a2a));
                });
            }
            fillRidge(cr, field, W, H, kPlain.midLit, kPlain.mid, hex(0xc8f090), 3);
            // Field rows.
            for (int k = 0; k < 4; ++k) {
                cairo_new_path(cr);
                for (double x = 0; x <= W; x += 4) {
                    // Rows repeat the field's own outline 16, 28, 40 and 52 pixels further down,
                    // so they follow the slope of the ground.
                    double y = field.at(x, W) + 16 + k * 12;
                    if (x == 0)
                        cairo_move_to(cr, x, y);
                    else
                        cairo_line_to(cr, x, y);
                }
                setRgb(cr, hex(0x3a7a2a), 0.4);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            break;
        }
        default:
            groundStrip(c, kPlain, [&](cairo_t* g, double top) {
                // Blades are 6 wide on a step of 8 and are not wrapped: with a width divisible by
                // 8, the last one ends 2 pixels before the edge. Their height varies between 2 and
                // 10 without using random numbers, so the flowers' draws do not depend on the
                // number of blades.
                for (double x = 0; x < W; x += 8) {
                    double h = 6 + 4 * std::sin(x * 0.7);
                    polyPath(g, {x, top + 3, x + 3, top - h, x + 6, top + 3});
                    setRgb(g, hex(0x5aa83a));
                    cairo_fill(g);
                }
                for (int i = 0; i < 14; ++i) {
                    double x = rng.range(0, W), y = rng.range(top + 8, H - 8);
                    Rgb col = i % 2 ? hex(0xffe040) : hex(0xffffff);
                    wrapped(W, [&](double dx) {
                        starPath(g, x + dx, y, 3.5, 1.5, 5);
                        setRgb(g, col);
                        cairo_fill(g);
                    });
                }
            });
    }
}

// Uses no random numbers, so these props depend on the canvas size alone.
void plainObject(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), base = H - 8;
    switch (i) {
        case 1: {
            // Windmill.
            polyPath(cr,
                     {W * 0.35, base, W * 0.42, base - H * 0.6, W * 0.58, base - H * 0.6, W * 0.65, base});
            fillBody(cr, {hex(0xf0e8d8), base - H * 0.6, base, 2, 0.4, 3, 0.3});
            roundRect(cr, W * 0.45, base - H * 0.2, W * 0.1, H * 0.2, 3);
            fillBody(cr, {hex(0x7a4a2a), base - H * 0.2, base, 1.5, 0.3, 2, 0});
            polyPath(cr, {W * 0.38, base - H * 0.6, W * 0.5, base - H * 0.7, W * 0.62, base - H * 0.6});
            fillBody(cr, {hex(0xc84a2a), base - H * 0.7, base - H * 0.6, 2, 0.5, 2, 0.2});
            // The hub sits inside the cap, which spans 0.6H to 0.7H, and the sails turn about this
            // point.
            double hx = W * 0.5, hy = base - H * 0.64;
            for (int k = 0; k < 4; ++k) {
                double a = k * M_PI / 2 + 0.4;
                // Moving the origin to the hub lets one upright rectangle serve as each sail, with
                // its shading limits given in rotated coordinates. Save and restore keep the turns
                // from adding up and return normal coordinates for the hub cap. The extra 0.4
                // radians stop the sails from standing as an upright cross.
                cairo_save(cr);
                cairo_translate(cr, hx, hy);
                cairo_rotate(cr, a);
                roundRect(cr, 6, -9, H * 0.34, 18, 2);
                fillBody(cr, {hex(0xfaf4e8), -9, 9, 1.5, 0.3, 1.5, 0.2});
                cairo_restore(cr);
            }
            cairo_new_path(cr);
            cairo_arc(cr, hx, hy, 7, 0, 2 * M_PI);
            setRgb(cr, hex(0x5a3a2a));
            cairo_fill(cr);
            break;
        }
        case 2: {
            // Red barn.
            polyPath(cr, {W * 0.1, base, W * 0.1, base - H * 0.55, W * 0.5, base - H * 0.95, W * 0.9,
                          base - H * 0.55, W * 0.9, base});
            fillBody(cr, {hex(0xc0342a), base - H * 0.95, base, 2.5, 0.4, 3, 0.3});
            // The white trim is a closed band: three points along the outer edge, then three back
            // along the inner one. At the ridge it runs from 0.98H down to 0.9H and so straddles
            // the wall's peak at 0.95H.
            polyPath(cr, {W * 0.05, base - H * 0.53, W * 0.5, base - H * 0.98, W * 0.95, base - H * 0.53,
                          W * 0.9, base - H * 0.5, W * 0.5, base - H * 0.9, W * 0.1, base - H * 0.5});
            setRgb(cr, hex(0xf4f0e8));
            cairo_fill(cr);
            roundRect(cr, W * 0.32, base - H * 0.42, W * 0.36, H * 0.42, 2);
            fillBody(cr, {hex(0x8a2a20), base - H * 0.42, base, 2, 0.3, 2, 0.2});
            cairo_new_path(cr);
            cairo_move_to(cr, W * 0.32, base - H * 0.42);
            cairo_line_to(cr, W * 0.68, base);
            // A second cairo_move_to starts a separate line within the same path, so one stroke
            // draws both diagonals of the door.
            cairo_move_to(cr, W * 0.68, base - H * 0.42);
            cairo_line_to(cr, W * 0.32, base);
            setRgb(cr, hex(0xf4f0e8));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        }
        case 3: {
            // Haystack.
            cairo_new_path(cr);
            cairo_move_to(cr, W * 0.08, base);
            // The control points are at 1.2H, but a curve of this kind rises to three quarters of
            // that, 0.9H, at its middle. That is why the shading below starts at base - 0.9H.
            cairo_curve_to(cr, W * 0.08, base - H * 1.2, W * 0.92, base - H * 1.2, W * 0.92, base);
            cairo_close_path(cr);
            fillBody(cr, {hex(0xe8c04a), base - H * 0.9, base, 2, 0.5, 3, 0.35});
            for (int k = 0; k < 9; ++k) {
                double x = W * (0.18 + k * 0.08);
                cairo_new_path(cr);
                cairo_move_to(cr, x, base - 4);
                cairo_line_to(cr, x + 6, base - H * (0.35 + 0.05 * (k % 3)));
                setRgb(cr, hex(0xb08a2a), 0.6);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            break;
        }
        default: {
            // A round tree of height h spreads 0.46 h to each side: keep it inside the picture.
            const double h = std::min(base - 2, (W - 4) / 0.92);
            roundTree(cr, W / 2, base, h, hex(0x4a9a3a), hex(0x6a4a2a));
        }
    }
}

// ---- volcano ----
const ScenePalette kVolcano{hex(0x1a0c10), hex(0x6a1e1a), hex(0xd8502a), hex(0x3a2624), hex(0x5a3430),
                            hex(0x2a1c1c), hex(0x3e2a28), hex(0x3a302e), hex(0x54463e), hex(0x1e1614)};

// Walks right in four equal steps, moving up or down by at most 4 each time, so the end may drift
// up to 16 from y. It takes four draws from the caller's generator, which moves that generator on.
// A wide orange stroke is then topped by a thin bright core along the same path.
void lavaCrack(cairo_t* cr, double x, double y, double len, Rng& rng) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    double cx = x, cy = y;
    for (int k = 0; k < 4; ++k) {
        cx += len / 4;
        cy += rng.range(-4, 4);
        cairo_line_to(cr, cx, cy);
    }
    setRgb(cr, hex(0xff6a1a), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setRgb(cr, hex(0xffe07a));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Follows the layer numbering of the other scenes, with embers added to the sky and molten rock to
// the nearer layers.
void volcanoLayer(Canvas& c, int layer) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    Rng rng(fmt("huoshan%d", layer));
    switch (layer) {
        case 4:
            sky(c, kVolcano);
            cloudBand(c, rng, 6, 80, 340, 200, hex(0x5a2a24), 0.7);
            for (int i = 0; i < 50; ++i) {
                // Each ember is drawn as a glow of three times r, so its visible radius lies
                // between 2.4 and 6.6 pixels.
                double x = rng.range(0, W), y = rng.range(200, 560), r = rng.range(0.8, 2.2);
                wrapped(W, [&](double dx) { glow(cr, x + dx, y, r * 3, hex(0xff8a3a), 0.8, 0.3); });
            }
            break;
        case 3: {
            Ridge base = makeRidge(rng, 240, {{2, 14}, {5, 6}});
            // Two volcanoes with glowing craters.
            for (int v = 0; v < 2; ++v) {
                // The centres, 256 and 768, divide a width of 1024 evenly. A foot reaches 260 to
                // each side, so the cones overlap by 8 pixels in the middle and cross both picture
                // edges by 4, which is why they are wrapped. The second is 30 taller.
                double x = 256 + v * 512, h = 200 + v * 30;
                wrapped(W, [&](double dx) {
                    // The glow goes down before its cone, which hides the lower part and leaves
                    // the light standing above the crater.
                    glow(cr, x + dx, H - h - 10, 90, hex(0xff5a1a), 0.55, 0.2);
                    polyPath(cr, {x + dx - 260, H, x + dx - 40, H - h, x + dx + 40, H - h, x + dx + 260, H});
                    fillGradient(cr, H - h, H, {kVolcano.farLit, kVolcano.far});
                    // The lava spills from just under the rim in two tongues, 60 and 90 pixels
                    // long, with a notch at 30 between them.
                    polyPath(cr, {x + dx - 30, H - h + 2, x + dx - 10, H - h + 60, x + dx + 6, H - h + 30,
                                  x + dx + 20, H - h + 90, x + dx + 34, H - h + 2});
                    setRgb(cr, hex(0xff7a2a), 0.9);
                    cairo_fill(cr);
                });
            }
            fillRidge(cr, base, W, H, kVolcano.farLit, kVolcano.far, hex(0x8a4a3a), 2);
            break;
        }
        case 2: {
            Ridge rocks = makeRidge(rng, 190, {{3, 18}, {8, 10}, {17, 5}});
            fillRidge(cr, rocks, W, H, kVolcano.midLit, kVolcano.mid, hex(0xa8503a), 3);
            // A lava river.
            cairo_new_path(cr);
            for (double x = 0; x <= W; x += 4) {
                // Three whole waves across W bring the river back to the same height at both
                // edges, so it continues across the seam.
                double y = H - 36 + 6 * std::sin(2 * M_PI * 3 * x / W);
                if (x == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            setRgb(cr, hex(0xff5a10));
            cairo_set_line_width(cr, 14);
            cairo_stroke_preserve(cr);
            setRgb(cr, hex(0xffd060));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        }
        default:
            groundStrip(c, kVolcano, [&](cairo_t* g, double top) {
                for (int i = 0; i < 12; ++i) {
                    double x = i * W / 12 + rng.range(0, 30), y = rng.range(top + 10, H - 10);
                    // lavaCrack draws its bends from the generator it is given, so each repeat
                    // restarts from a stored seed and traces the same crack.
                    uint64_t s = rng.next();
                    wrapped(W, [&](double dx) {
                        Rng local(s);
                        lavaCrack(g, x + dx, y, 40, local);
                    });
                }
            });
    }
}

void volcanoObject(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), base = H - 8;
    Rng rng(fmt("huoshan_obj%d", i));
    switch (i) {
        case 1: {
            polyPath(cr, {W * 0.2, base, W * 0.38, base - H * 0.6, W * 0.45, base - H * 0.98, W * 0.58,
                          base - H * 0.55, W * 0.8, base});
            fillBody(cr, {hex(0x4a3a36), base - H, base, 2.5, 0.4, 3, 0.35});
            // At 0.3H the spire spans roughly 0.29W to 0.68W. The crack runs from 0.36W to 0.66W,
            // so it stays on the stone; a change to the outline may push it off.
            lavaCrack(cr, W * 0.36, base - H * 0.3, W * 0.3, rng);
            break;
        }
        case 2: {
            // Dead tree.
            cairo_new_path(cr);
            // Trunk and branches are gathered as separate lines in one path, then stroked dark at
            // 12 and brown at 8. Stroking them one at a time would draw each branch's dark rim
            // across the wood already painted, leaving seams at the forks.
            cairo_move_to(cr, W * 0.5, base);
            cairo_curve_to(cr, W * 0.45, base - H * 0.4, W * 0.55, base - H * 0.6, W * 0.5, base - H * 0.75);
            cairo_move_to(cr, W * 0.5, base - H * 0.5);
            cairo_curve_to(cr, W * 0.35, base - H * 0.6, W * 0.25, base - H * 0.7, W * 0.15, base - H * 0.9);
            cairo_move_to(cr, W * 0.5, base - H * 0.62);
            cairo_curve_to(cr, W * 0.65, base - H * 0.7, W * 0.75, base - H * 0.8, W * 0.88, base - H * 0.85);
            cairo_move_to(cr, W * 0.5, base - H * 0.75);
            cairo_line_to(cr, W * 0.45, base - H * 0.98);
            setRgb(cr, hex(0x120c0a));
            cairo_set_line_width(cr, 12);
            cairo_stroke_preserve(cr);
            setRgb(cr, hex(0x3a2a22));
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            break;
        }
        case 3: {
            // Smoking vent.
            rock(cr, W / 2, base, W * 0.9, H * 0.35, hex(0x3e302c), rng);
            glow(cr, W / 2, base - H * 0.36, W * 0.3, hex(0xff7a2a), 0.9, 0.3);
            // Five puffs rise from 0.45H to 0.89H while their radius grows from 0.14W to 0.26W and
            // their strength falls from 0.65 to 0.25, so the smoke widens and thins. The sine
            // sways them by up to 0.1W.
            for (int k = 0; k < 5; ++k)
                glow(cr, W / 2 + std::sin(k * 1.7) * W * 0.1, base - H * (0.45 + k * 0.11),
                     W * (0.14 + k * 0.03), hex(0x6a5a54), 0.65 - k * 0.1, 0.35);
            break;
        }
        default: {
            // Glowing crystals.
            for (int k = 0; k < 4; ++k) {
                // Crystals are 0.14W wide and 0.19W apart, so they never touch and stay between
                // 0.15W and 0.86W. On a canvas 220 high the tallest is 209, which leaves 3 pixels
                // above it.
                double x = W * (0.22 + 0.19 * k), h = H * rng.range(0.5, 0.95), w = W * 0.14;
                glow(cr, x, base - h * 0.5, w * 1.4, hex(0xff3a8a), 0.45, 0.2);
                polyPath(cr, {x - w / 2, base, x - w / 2, base - h * 0.8, x, base - h, x + w / 2,
                              base - h * 0.8, x + w / 2, base});
                fillBody(cr, {hex(0xd83a8a), base - h, base, 2, 0.6, 3, 0.25});
            }
            // Drawn after the crystals to hide their flat bases, and also after their height
            // draws, so changing the number of crystals reshapes this rock.
            rock(cr, W / 2, base, W * 0.95, H * 0.15, hex(0x3a302e), rng);
        }
    }
}

}  // namespace

// Makes the four scenes available outside this namespace as rows of name, layer function, object
// function and object sizes, width first. Each object function has four branches to go with the
// four sizes, so cases and sizes must be reordered together. Several props are fitted to these
// proportions, the cactus above all. The names also appear in the seed strings above, so renaming
// a row here alone leaves the artwork as it was.
std::vector<ScenePainter> jungleVolcanoPainters() {
    return {
        {"senlin", jungleLayer, jungleObject, {{260, 420}, {320, 200}, {140, 330}, {220, 170}}},
        {"shamo", desertLayer, desertObject, {{160, 260}, {300, 190}, {220, 190}, {310, 300}}},
        {"pingyuan", plainLayer, plainObject, {{240, 340}, {260, 230}, {180, 130}, {220, 300}}},
        {"huoshan", volcanoLayer, volcanoObject, {{180, 330}, {200, 280}, {180, 300}, {240, 220}}},
    };
}

}  // namespace assetgen
