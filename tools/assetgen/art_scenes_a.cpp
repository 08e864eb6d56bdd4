// Seaside, city, snow mountain and factory scenes.
#include "tools/assetgen/scene_kit.h"

namespace assetgen {

namespace {

// ---- seaside ----
const ScenePalette kSea{hex(0x2a86de), hex(0x79c6f4), hex(0xd4f1ff), hex(0x2a6fb0), hex(0x5fc0e0),
                        hex(0xe8c57a), hex(0xf6dea0), hex(0xe9c47c), hex(0xf7dda0), hex(0xb8894a)};

// Layer 4 is the sky, 3 the sea with islands, 2 the dunes with palms, and any other number falls
// to the ground strip. rng is built from the scene name and layer number, so a change to one
// layer's random calls leaves the other layers alone. Within a layer, an added call shifts the
// values that all later calls get.
void seasideLayer(Canvas& c, int layer) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    Rng rng(fmt("haibian%d", layer));
    switch (layer) {
        case 4:
            sky(c, kSea);
            sunDisc(cr, 770, 130, 42, hex(0xfff0a0), 0.55);
            cloudBand(c, rng, 6, 90, 330, 150, hex(0xf4fbff), 0.95);
            break;
        case 3: {
            double horizon = 170;
            Ridge isl = makeRidge(rng, horizon + 4, {{3, 10}, {5, 6}, {11, 3}});
            // The islands stand at 150, 490 and 830 and dip 1 below the horizon. The sea is
            // painted after them and trims their feet to a straight waterline.
            for (int i = 0; i < 3; ++i) {
                double x = 150 + i * 340;
                // Each x in the lambda adds dx, the shift that wrapped passes in for the copy
                // being drawn. A shape that left it out would not follow its copy across the seam.
                wrapped(W, [&](double dx) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, x + dx - 90, horizon + 1);
                    cairo_curve_to(cr, x + dx - 50, horizon - 40, x + dx + 40, horizon - 46, x + dx + 100,
                                   horizon + 1);
                    cairo_close_path(cr);
                    setRgb(cr, hex(0x5f8fb0));
                    cairo_fill(cr);
                });
            }
            cairo_rectangle(cr, 0, horizon, W, H - horizon);
            fillGradient(cr, horizon, H, {hex(0x3f9fd8), hex(0x1f6fb8), hex(0x145c9c)});
            for (int row = 0; row < 9; ++row) {
                // The gaps between wave lines widen towards the viewer: row 0 lies at 180, row 1
                // at 188.2, and row 8 at 368.8, which is 39 below row 7.
                double y = horizon + 10 + row * row * 2.2 + row * 6;
                // k is a whole number of waves, from 8 to 24, so the line has the same height at x
                // = 0 and x = W and the layer repeats without a step.
                int k = 8 + row * 2;
                cairo_new_path(cr);
                for (double x = 0; x <= W; x += 4) {
                    // Adding row shifts the phase, so the crests of neighbouring rows do not line
                    // up.
                    double yy = y + 2 * std::sin(2 * M_PI * k * x / W + row);
                    if (x == 0)
                        cairo_move_to(cr, x, yy);
                    else
                        cairo_line_to(cr, x, yy);
                }
                setRgb(cr, hex(0xbfeaff), 0.35);
                cairo_set_line_width(cr, 1.5 + row * 0.2);
                cairo_stroke(cr);
            }
            (void)isl;
            break;
        }
        case 2: {
            Ridge dune = makeRidge(rng, 200, {{2, 14}, {5, 6}, {9, 3}});
            for (int i = 0; i < 5; ++i) {
                // Both random values are drawn outside the lambda, so a palm that wraps round the
                // edge has the same place and height in each copy.
                double x = 60 + i * 205 + rng.range(-30, 30), h = rng.range(120, 170);
                wrapped(W, [&](double dx) {
                    // The height is looked up at x, not x + dx, so all copies stand equally high.
                    // The foot lies 6 below the ridge line, where the dune painted afterwards
                    // covers it.
                    palm(cr, x + dx, dune.at(x, W) + 6, h, hex(0x3f8f3a), hex(0x8a6a40), 0.15);
                });
            }
            fillRidge(cr, dune, W, H, kSea.midLit, kSea.mid, hex(0xfff2c8), 3);
            break;
        }
        default:
            // groundStrip supplies the context and top, the height at which the ground starts.
            // Shells are scattered between top + 8 and H - 6, while the grass grows up from the
            // edge itself.
            groundStrip(c, kSea, [&](cairo_t* g, double top) {
                for (int i = 0; i < 14; ++i) {
                    double x = rng.range(0, W), y = rng.range(top + 8, H - 6);
                    wrapped(W, [&](double dx) {
                        ellipsePath(g, x + dx, y, 4, 2.5);
                        setRgb(g, hex(0xfff4e0));
                        cairo_fill(g);
                    });
                }
                for (int i = 0; i < 16; ++i) {
                    // The tufts run from 20 to 980 at a fixed step and do not go through wrapped,
                    // so they have to stay clear of both side edges.
                    double x = i * 64.0 + 20;
                    cairo_new_path(g);
                    cairo_move_to(g, x, top + 2);
                    cairo_curve_to(g, x + 4, top - 10, x + 10, top - 12, x + 6, top - 18);
                    setRgb(g, hex(0x6a9a3a));
                    cairo_set_line_width(g, 2.5);
                    cairo_stroke(g);
                }
            });
    }
}

// base is the ground line, 8 above the bottom edge, on which the objects stand. Cases 1 to 3 and
// the default match the four sizes listed for this scene in seasideCityPainters, in that order.
void seasideObject(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), base = H - 8;
    Rng rng(fmt("haibian_obj%d", i));
    switch (i) {
        case 1:
            palm(cr, W * 0.45, base, H * 0.98, hex(0x2f9a3a), hex(0x9a7446), 0.35);
            break;
        case 2: {
            // Beach hut on stilts.
            for (double x : {W * 0.2, W * 0.8}) {
                cairo_rectangle(cr, x - 4, base - 70, 8, 70);
                setRgb(cr, hex(0x6a4a2a));
                cairo_fill(cr);
            }
            // The walls end at base - 64 while the stilts reach base - 70, so the overlap hides
            // the joint.
            roundRect(cr, W * 0.12, base - 140, W * 0.76, 76, 4);
            fillBody(cr, {hex(0xd87a4a), base - 140, base - 64, 2, 0.4, 3, 0.3});
            for (int s = 0; s < 6; ++s) {
                // Stripes start every 0.127 W and are 0.06 W wide. The last one ends at 0.815 W,
                // inside the wall's right side at 0.88 W.
                cairo_rectangle(cr, W * 0.12 + s * W * 0.127, base - 140, W * 0.06, 76);
                setRgb(cr, hex(0xfff0d8), 0.6);
                cairo_fill(cr);
            }
            // The hut's heights are fixed pixels, not shares of H. In its 210 high picture base is
            // 202 and the ridge lands at 6, so a lower picture would cut off the roof.
            polyPath(cr, {W * 0.04, base - 136, W * 0.5, base - 196, W * 0.96, base - 136});
            fillBody(cr, {hex(0xe8c060), base - 196, base - 136, 2, 0.5, 3, 0.3});
            roundRect(cr, W * 0.42, base - 124, W * 0.16, 60, 3);
            fillBody(cr, {hex(0x5a3a22), base - 124, base - 64, 1.5, 0.3, 2, 0.2});
            break;
        }
        case 3: {
            // Lighthouse.
            polyPath(cr,
                     {W * 0.28, base, W * 0.38, base - H * 0.72, W * 0.62, base - H * 0.72, W * 0.72, base});
            fillBody(cr, {hex(0xf4f4f0), base - H * 0.72, base, 2, 0.4, 3, 0.3});
            // The tower outline is built a second time as a clip, so the full-width bands below
            // are cut to its taper. A cairo clip can only shrink, so the save and restore are what
            // free the lamp room and roof from it.
            cairo_save(cr);
            polyPath(cr,
                     {W * 0.28, base, W * 0.38, base - H * 0.72, W * 0.62, base - H * 0.72, W * 0.72, base});
            cairo_clip(cr);
            for (int s = 0; s < 4; ++s) {
                // The bands start 0.10, 0.28, 0.46 and 0.64 H above the ground, all below the
                // tower's top at 0.72 H.
                cairo_rectangle(cr, 0, base - H * (0.1 + s * 0.18), W, H * 0.08);
                setRgb(cr, hex(0xd8342a));
                cairo_fill(cr);
            }
            cairo_restore(cr);
            roundRect(cr, W * 0.34, base - H * 0.84, W * 0.32, H * 0.12, 4);
            fillBody(cr, {hex(0x3a3a44), base - H * 0.84, base - H * 0.72, 2, 0.4, 2, 0.2});
            // The light goes over the lamp room but under the roof, which is painted next and
            // stays solid. A reach of 0.45 W from the middle keeps it off the side edges.
            glow(cr, W * 0.5, base - H * 0.78, W * 0.45, hex(0xfff4a0), 0.8, 0.2);
            polyPath(cr, {W * 0.3, base - H * 0.84, W * 0.5, base - H * 0.97, W * 0.7, base - H * 0.84});
            fillBody(cr, {hex(0xd8342a), base - H * 0.97, base - H * 0.84, 2, 0.5, 2, 0.2});
            break;
        }
        default: {
            rock(cr, W * 0.35, base, W * 0.55, H * 0.45, hex(0x8a8478), rng);
            rock(cr, W * 0.7, base, W * 0.4, H * 0.3, hex(0x9a9284), rng);
            // Parasol: a flattened canopy, so it stays inside the picture.
            const double cx = W * 0.55, cy = base - H * 0.6, r = W * 0.4, flat = 0.55;
            cairo_new_path(cr);
            cairo_move_to(cr, W * 0.62, base - H * 0.25);
            // The pole ends where the canopy's segments meet: their common point at -r * 0.3
            // becomes r * flat * 0.3 above cy once squashed. Being painted first, it disappears
            // behind the canopy.
            cairo_line_to(cr, cx, cy - r * flat * 0.3);
            setRgb(cr, hex(0x5a4a3a));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            for (int s = 0; s < 6; ++s) {
                // Six segments of 30 degrees run from 180 to 360, which is the upper half because
                // y grows downwards.
                double a0 = M_PI + s * M_PI / 6, a1 = a0 + M_PI / 6;
                cairo_new_path(cr);
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_scale(cr, 1, flat);
                cairo_move_to(cr, 0, -r * 0.3);
                cairo_arc(cr, 0, 0, r, a0, a1);
                cairo_close_path(cr);
                cairo_restore(cr);
                setRgb(cr, s % 2 ? hex(0xffffff) : hex(0x2a8ae0));
                // The preserving fill leaves the path in place for the outline that follows.
                cairo_fill_preserve(cr);
                outlinePath(cr, hex(0x1a3a5a), 1.5);
            }
        }
    }
}

// ---- city at dusk ----
const ScenePalette kCity{hex(0x2a1f5a), hex(0xc2587e), hex(0xffb46a), hex(0x5a3f78), hex(0x7a5a98),
                         hex(0x35284e), hex(0x4a3a66), hex(0x3c3c48), hex(0x5a5a68), hex(0x26262e)};

// Layers 3 and 2 share one skyline routine that differs in colour, sizes and haze; the sky and the
// street have their own branches.
void cityLayer(Canvas& c, int layer) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    Rng rng(fmt("chengshi%d", layer));
    switch (layer) {
        case 4:
            sky(c, kCity);
            sunDisc(cr, 300, 440, 70, hex(0xffa050), 0.6);
            cloudBand(c, rng, 5, 120, 360, 170, hex(0xd07890), 0.6);
            for (int i = 0; i < 40; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, rng.range(0, W), rng.range(5, 160), rng.range(0.6, 1.6), 0, 2 * M_PI);
                setRgb(cr, {1, 1, 1}, rng.range(0.4, 0.9));
                cairo_fill(cr);
            }
            break;
        case 3:
        case 2: {
            // The near row has wider, lower houses, 60 to 120 by 90 to 200. The far row has 40 to
            // 90 by 120 to 260, so its roofs can show above the near ones.
            bool near = layer == 2;
            Rgb wall = near ? kCity.mid : kCity.far;
            double x = 0;
            while (x < W) {
                double w = rng.range(near ? 60 : 40, near ? 120 : 90),
                       h = rng.range(near ? 90 : 120, near ? 200 : 260);
                if (x + w > W) w = W - x;  // the last building meets the first at the seam
                // One seed is drawn per building, and each wrapped copy starts a fresh Rng from
                // it. Drawing from rng inside the lambda would give the two halves of a house at
                // the seam different shades and windows.
                uint64_t seed = rng.next();
                double bx = x;
                wrapped(W, [&](double dx) {
                    Rng local(seed);
                    // The foot is set 2 below the picture so that no bottom edge shows, and w - 4
                    // leaves a narrow gap between neighbours.
                    building(cr, bx + dx, H + 2, w - 4, h, shade(wall, local.range(-0.08, 0.08)),
                             hex(0xffd86a), local, true);
                });
                x += w;
            }
            // A thin veil over the whole far layer, gaps included, pushes it back into the dusk.
            // It repeats the second colour of kCity by value, so a new palette needs a change here
            // too.
            if (!near) {
                cairo_rectangle(cr, 0, 0, W, H);
                setRgb(cr, hex(0xc2587e), 0.18);
                cairo_fill(cr);
            }
            break;
        }
        default:
            groundStrip(c, kCity, [&](cairo_t* g, double top) {
                cairo_rectangle(g, 0, top, W, 6);
                setRgb(g, hex(0x8a8a96));
                cairo_fill(g);
                // The kerb joint and lane dash repeat every 64, so the strip joins up with itself
                // only if W is a multiple of 64. The dash covers x + 10 to x + 44 and never
                // touches a tile border.
                for (double x = 0; x < W; x += 64) {
                    cairo_rectangle(g, x + 10, top + 20, 34, 4);
                    setRgb(g, hex(0xf0e070));
                    cairo_fill(g);
                    cairo_rectangle(g, x, top, 2, 6);
                    setRgb(g, hex(0x5a5a66));
                    cairo_fill(g);
                }
            });
    }
}

// Nothing here is random, so unlike the other scenes with scattered parts it needs no Rng. Objects
// stand on base, 8 above the bottom edge.
void cityObject(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), base = H - 8;
    switch (i) {
        case 1: {
            // Street lamp; its glow stays inside the picture, or the cut edge would show.
            const double poleX = W * 0.3, top = base - H * 0.78, headX = W * 0.62, headY = base - H * 0.72;
            roundRect(cr, poleX - 5, top, 10, base - top, 4);
            fillBody(cr, {hex(0x3a4a5a), top, base, 1.5, 0.4, 2, 0.2});
            cairo_new_path(cr);
            cairo_move_to(cr, poleX, top);
            // The arm ends at headY - 6, the top of the lamp housing, which is painted later and
            // covers the open end of the line.
            cairo_curve_to(cr, poleX, top - H * 0.06, headX - W * 0.05, top - H * 0.06, headX, headY - 6);
            setRgb(cr, hex(0x3a4a5a));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            // headX is 0.62 W and the reach 0.36 W, so the light ends at 0.98 W, just inside the
            // right edge. Moving the head outwards means shrinking the glow.
            glow(cr, headX, headY + 6, W * 0.36, hex(0xffe08a), 0.7, 0.2);
            roundRect(cr, headX - W * 0.14, headY - 6, W * 0.28, 10, 4);
            fillBody(cr, {hex(0x2a3440), headY - 6, headY + 4, 1.5, 0.4, 2, 0});
            break;
        }
        case 2: {
            // Billboard.
            for (double x : {W * 0.3, W * 0.7}) {
                // The posts rise to 0.5 H while the board's lower edge is at 0.47 H, so the board
                // hides their tops.
                cairo_rectangle(cr, x - 5, base - H * 0.5, 10, H * 0.5);
                setRgb(cr, hex(0x4a4a56));
                cairo_fill(cr);
            }
            roundRect(cr, W * 0.04, base - H * 0.95, W * 0.92, H * 0.48, 6);
            fillBody(cr, {hex(0x1f6fd0), base - H * 0.95, base - H * 0.47, 3, 0.4, 3, 0.3});
            TextStyle st;
            st.size = 64;
            st.top = hex(0xffffff);
            st.bottom = hex(0xffe070);
            st.outline = hex(0x0a2a5a);
            st.outlineW = 3;
            // 64 is the size offered at first; the style that fitText returns for the given width
            // and height limits is the one drawn with.
            st = fitText(cr, "IRONHAIL", st, W * 0.8, H * 0.3);
            // 0.71 H is halfway between the board's edges at 0.95 H and 0.47 H.
            drawText(cr, "IRONHAIL", W / 2, base - H * 0.71, st);
            break;
        }
        case 3: {
            // Traffic light.
            roundRect(cr, W / 2 - 4, base - H * 0.6, 8, H * 0.6, 3);
            fillBody(cr, {hex(0x3a3a44), base - H * 0.6, base, 1.5, 0.4, 2, 0.2});
            roundRect(cr, W / 2 - 18, base - H * 0.95, 36, H * 0.36, 8);
            fillBody(cr, {hex(0x2a2a30), base - H * 0.95, base - H * 0.59, 2, 0.4, 2, 0.3});
            const uint32_t cols[3] = {0xff3a2a, 0x5a4a20, 0x204a2a};
            for (int k = 0; k < 3; ++k) {
                // The lamps sit 0.89, 0.78 and 0.67 H above the ground, within the housing that
                // spans 0.95 to 0.59 H. Only the first has a bright colour, and the glow below
                // uses the same 0.89, so the two have to move together.
                double y = base - H * (0.89 - k * 0.11);
                cairo_new_path(cr);
                cairo_arc(cr, W / 2, y, 10, 0, 2 * M_PI);
                setRgb(cr, hex(cols[k]));
                cairo_fill(cr);
            }
            glow(cr, W / 2, base - H * 0.89, 26, hex(0xff3a2a), 0.6, 0.3);
            break;
        }
        default: {
            // Bus stop shelter.
            for (double x : {W * 0.1, W * 0.9}) {
                cairo_rectangle(cr, x - 4, base - H * 0.8, 8, H * 0.8);
                setRgb(cr, hex(0x5a6070));
                cairo_fill(cr);
            }
            roundRect(cr, W * 0.04, base - H * 0.88, W * 0.92, 14, 4);
            fillBody(cr, {hex(0xd84a2a), base - H * 0.88, base - H * 0.88 + 14, 2, 0.5, 2, 0.2});
            // The pane is mostly see-through, and the bench painted after it stands in front of
            // the glass.
            cairo_rectangle(cr, W * 0.14, base - H * 0.74, W * 0.72, H * 0.5);
            setRgb(cr, hex(0xa8e0ff), 0.35);
            cairo_fill(cr);
            roundRect(cr, W * 0.2, base - H * 0.3, W * 0.6, 10, 3);
            fillBody(cr, {hex(0x8a6a4a), base - H * 0.3, base - H * 0.3 + 10, 1.5, 0.4, 2, 0.2});
        }
    }
}

// ---- snow mountain ----
const ScenePalette kSnow{hex(0x4f96dc), hex(0xb4dcfa), hex(0xeaf6ff), hex(0x7088b0), hex(0xa8b8d8),
                         hex(0x3d6a70), hex(0x5a8a8a), hex(0xe4eef8), hex(0xffffff), hex(0xa8bcd8)};

// Layer 3 holds the peaks, layer 2 a snow bank with pines, layer 4 the sky, and any other number
// the ground.
void snowLayer(Canvas& c, int layer) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    Rng rng(fmt("xueshan%d", layer));
    switch (layer) {
        case 4:
            sky(c, kSnow);
            sunDisc(cr, 240, 120, 34, hex(0xfff8d8), 0.5);
            cloudBand(c, rng, 5, 80, 300, 160, hex(0xffffff), 0.9);
            break;
        case 3: {
            Ridge peaks = makeRidge(rng, 190, {{3, 55}, {5, 30}, {9, 14}, {17, 5}});
            fillRidge(cr, peaks, W, H, kSnow.farLit, kSnow.far, hex(0xffffff), 2);
            // Snow caps above a line.
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, W, 150);
            cairo_clip(cr);
            // The same ridge is filled again in white, but only above y = 150. The caps therefore
            // follow the mountain outline exactly and end at a level snow line; a summit lower
            // than that stays bare.
            fillRidge(cr, peaks, W, H, hex(0xffffff), hex(0xdce8f8), hex(0xffffff), 0);
            cairo_restore(cr);
            break;
        }
        case 2: {
            Ridge bank = makeRidge(rng, 205, {{2, 10}, {7, 4}});
            for (int i = 0; i < 26; ++i) {
                // The pines are spaced W / 26 apart and each is pushed up to 20 to the right,
                // which breaks the regular row without leaving large holes.
                double x = i * W / 26 + rng.range(0, 20), h = rng.range(70, 130);
                wrapped(W, [&](double dx) {
                    // The trunks start 10 below the bank's line, so the bank has to be filled
                    // after the trees to bury their feet.
                    pine(cr, x + dx, bank.at(x, W) + 10, h, kSnow.mid, hex(0xf4fbff), true);
                });
            }
            fillRidge(cr, bank, W, H, hex(0xffffff), hex(0xcfdff0), hex(0xffffff), 2);
            break;
        }
        default:
            groundStrip(c, kSnow, [&](cairo_t* g, double top) {
                for (int i = 0; i < 16; ++i) {
                    double x = i * 64.0 + 30;
                    // The mounds are 44 wide on a step of 64 and span 8 to 1012 overall. They are
                    // not wrapped, so a wider mound or another offset could be cut at the seam.
                    ellipsePath(g, x, top + 1, 22, 5);
                    setRgb(g, hex(0xffffff));
                    cairo_fill(g);
                }
                for (int i = 0; i < 10; ++i) {
                    double x = rng.range(0, W), y = rng.range(top + 10, H - 8);
                    wrapped(W, [&](double dx) {
                        polyPath(g, {x + dx - 6, y, x + dx, y - 5, x + dx + 7, y});
                        setRgb(g, hex(0x9fc8f0));
                        cairo_fill(g);
                    });
                }
            });
    }
}

// Cases 1 to 3 and the default follow this scene's size list in seasideCityPainters. rng is used
// only for the ice crystals' heights.
void snowObject(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), base = H - 8;
    Rng rng(fmt("xueshan_obj%d", i));
    switch (i) {
        case 1: {
            // A pine of height h reaches 1.07 h up and 0.36 h to each side: the whole tree in the picture.
            const double h = std::min((base - 2) / 1.07, (W - 4) / 0.72);
            // In the 180 by 340 picture the height would allow 308 but the width only 244, so the
            // width decides.
            pine(cr, W / 2, base, h, hex(0x2f6a5a), hex(0xffffff), true);
            break;
        }
        case 2: {
            // Snowman.
            const double rs[3] = {H * 0.22, H * 0.16, H * 0.11};
            double y = base;
            for (int k = 0; k < 3; ++k) {
                // y is the centre of the current ball. The first rests on the ground; the others
                // rise by only 1.7 radii, so they sink into the ball below. At H = 200 the centres
                // are 148, 93.6 and 56.2.
                y -= rs[k] * (k == 0 ? 1 : 1.7);
                cairo_new_path(cr);
                cairo_arc(cr, W / 2, y, rs[k], 0, 2 * M_PI);
                fillBody(cr, {hex(0xf4f8ff), y - rs[k], y + rs[k], 2, 0.5, 3, 0.25});
            }
            // After the loop y is the centre of the head, and the nose, eyes, hat and scarf are
            // all placed from it.
            polyPath(cr, {W / 2, y, W / 2 + 26, y + 4, W / 2, y + 8});
            setRgb(cr, hex(0xff8a1a));
            cairo_fill(cr);
            for (int e = -1; e <= 1; e += 2) {
                cairo_new_path(cr);
                cairo_arc(cr, W / 2 + e * 7, y - 6, 3, 0, 2 * M_PI);
                setRgb(cr, hex(0x1a1a1a));
                cairo_fill(cr);
            }
            // The hat's 26 are fixed pixels above the head. At H = 200 its top lies at about 8, so
            // little room is left for a larger head.
            roundRect(cr, W / 2 - 20, y - rs[2] - 26, 40, 26, 3);
            fillBody(cr, {hex(0x2a2a30), y - rs[2] - 26, y - rs[2], 1.5, 0.4, 2, 0.2});
            cairo_rectangle(cr, W / 2 - 28, y - rs[2] - 4, 56, 6);
            setRgb(cr, hex(0x2a2a30));
            cairo_fill(cr);
            cairo_rectangle(cr, W / 2 - 22, y + rs[2] - 6, 44, 8);
            setRgb(cr, hex(0xd82a2a));
            cairo_fill(cr);
            break;
        }
        case 3: {
            // Ice crystals.
            for (int k = 0; k < 5; ++k) {
                // Crystals stand 0.15 W apart and are 0.12 W wide, so they never touch. Only the
                // height is random, at most 0.95 H.
                double x = W * (0.2 + 0.15 * k), h = H * rng.range(0.45, 0.95), w = W * 0.12;
                polyPath(cr, {x - w / 2, base, x - w / 2, base - h * 0.8, x, base - h, x + w / 2,
                              base - h * 0.8, x + w / 2, base});
                fillBody(cr, {hex(0x8fd8ff), base - h, base, 2, 0.6, 3, 0.2});
                // The light strip starts at the shoulders, 0.8 h up, and stops 0.2 h above the
                // ground, so it stays inside the straight part of the crystal.
                cairo_rectangle(cr, x - w * 0.15, base - h * 0.8, w * 0.12, h * 0.6);
                setRgb(cr, {1, 1, 1}, 0.6);
                cairo_fill(cr);
            }
            break;
        }
        default: {
            // Log cabin with a snowy roof.
            roundRect(cr, W * 0.12, base - H * 0.5, W * 0.76, H * 0.5, 3);
            fillBody(cr, {hex(0x8a5a32), base - H * 0.5, base, 2, 0.3, 2, 0.3});
            for (int k = 1; k < 6; ++k) {
                cairo_rectangle(cr, W * 0.12, base - H * 0.5 + k * H * 0.083, W * 0.76, 2);
                setRgb(cr, hex(0x5a3a1a));
                cairo_fill(cr);
            }
            roundRect(cr, W * 0.2, base - H * 0.36, W * 0.18, H * 0.16, 2);
            fillBody(cr, {hex(0xffd86a), base - H * 0.36, base - H * 0.2, 2, 0.4, 2, 0});
            roundRect(cr, W * 0.55, base - H * 0.38, W * 0.18, H * 0.38, 2);
            fillBody(cr, {hex(0x5a3a1a), base - H * 0.38, base, 2, 0.3, 2, 0.2});
            // The eaves reach 0.02 W and 0.98 W, well past the walls, and hang 0.04 H below their
            // top, which hides the upper wall edge.
            polyPath(cr, {W * 0.02, base - H * 0.46, W * 0.5, base - H * 0.92, W * 0.98, base - H * 0.46});
            fillBody(cr, {hex(0xf4f8ff), base - H * 0.92, base - H * 0.46, 2.5, 0.5, 4, 0.3});
            cairo_rectangle(cr, W * 0.7, base - H * 0.98, W * 0.1, H * 0.25);
            setRgb(cr, hex(0x7a5040));
            cairo_fill(cr);
        }
    }
}

// ---- factory ----
const ScenePalette kFactory{hex(0x5f5a52), hex(0xb8a070), hex(0xe6d6a4), hex(0x5a5650), hex(0x7a7468),
                            hex(0x443f3a), hex(0x5e5850), hex(0x6a6a6e), hex(0x8a8a8e), hex(0x3a3a3e)};

// Draws a shaft centred on x that stands on base and narrows from w to 0.76 w at the top. The
// factory's far layer and its first object both use it.
void chimney(cairo_t* cr, double x, double base, double w, double h, Rgb col, bool stripes) {
    polyPath(cr, {x - w / 2, base, x - w * 0.38, base - h, x + w * 0.38, base - h, x + w / 2, base});
    fillBody(cr, {col, base - h, base, 1.5, 0.3, 2, 0.2});
    if (stripes)
        for (int k = 0; k < 2; ++k) {
            // The bands start at 0.9 h and 0.78 h. At 0.84 w they are slightly wider than the
            // shaft at that height, so they stand out like collars.
            cairo_rectangle(cr, x - w * 0.42, base - h * (0.9 - k * 0.12), w * 0.84, h * 0.05);
            setRgb(cr, hex(0xd8402a));
            cairo_fill(cr);
        }
}

// Layer 3 is a row of sheds with chimneys, layer 2 tanks in front of pipes, layer 4 a hazy sky,
// and any other number the ground.
void factoryLayer(Canvas& c, int layer) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    Rng rng(fmt("gongchang%d", layer));
    switch (layer) {
        case 4:
            sky(c, kFactory);
            sunDisc(cr, 620, 200, 50, hex(0xffd890), 0.4);
            cloudBand(c, rng, 6, 100, 380, 200, hex(0xa89878), 0.5);
            break;
        case 3: {
            for (int i = 0; i < 8; ++i) {
                // All random sizes, ch below included, are fixed before wrapped is called, so a
                // shed cut by the seam matches its other half.
                double x = i * 128.0 + rng.range(0, 40), h = rng.range(80, 140), w = rng.range(70, 110);
                double ch = rng.range(100, 170);
                wrapped(W, [&](double dx) {
                    cairo_rectangle(cr, x + dx, H - h, w, h);
                    setRgb(cr, kFactory.far);
                    cairo_fill(cr);
                    // Saw-tooth roof.
                    for (int t = 0; t < 3; ++t) {
                        // Each tooth takes a third of the roof, with an upright left side 16 high
                        // and a slope falling to the right.
                        polyPath(cr, {x + dx + t * w / 3, H - h, x + dx + t * w / 3, H - h - 16,
                                      x + dx + (t + 1) * w / 3, H - h});
                        setRgb(cr, kFactory.far);
                        cairo_fill(cr);
                    }
                    // The chimney starts 2 below the roof line so that no gap shows. Its top is at
                    // H - h + 2 - ch, and the smoke is centred 16 above that with a reach of 28,
                    // so it touches the mouth.
                    chimney(cr, x + dx + w * 0.8, H - h + 2, 16, ch, kFactory.farLit, true);
                    glow(cr, x + dx + w * 0.8, H - h - ch - 14, 28, hex(0x9a9080), 0.5, 0.3);
                });
            }
            break;
        }
        case 2: {
            // Pipes and storage tanks.
            for (int k = 0; k < 2; ++k) {
                // The pipes lie at H - 70 and H - 104 across the full width, so they need no
                // wrapping. The tanks come later and stand in front of them.
                double y = H - 70 - k * 34;
                cairo_rectangle(cr, 0, y, W, 12);
                fillGradient(cr, y, y + 12, {hex(0xa89a80), hex(0x6a5e50)});
            }
            for (int i = 0; i < 6; ++i) {
                double x = i * W / 6 + 40, r = rng.range(40, 60), h = rng.range(70, 110);
                wrapped(W, [&](double dx) {
                    roundRect(cr, x + dx - r, H - h, 2 * r, h, 8);
                    fillBody(cr, {kFactory.mid, H - h, H, 2, 0.35, 3, 0.3});
                    cairo_rectangle(cr, x + dx - r, H - h + 16, 2 * r, 5);
                    setRgb(cr, hex(0xe0a020));
                    cairo_fill(cr);
                    glow(cr, x + dx, H - h - 4, 6, hex(0xff6a2a), 0.9, 0.3);
                });
            }
            break;
        }
        default:
            groundStrip(c, kFactory, [&](cairo_t* g, double top) {
                // A yellow and a dark slanted stripe fill each step of 32. Starting at -32 and
                // running past W covers both edges, where the slant would otherwise leave a bare
                // corner; the pattern meets at the seam only if W is a multiple of 32.
                for (double x = -32; x < W + 32; x += 32) {
                    polyPath(g, {x, top + 8, x + 16, top + 8, x + 8, top, x - 8, top});
                    setRgb(g, hex(0xf0c020));
                    cairo_fill(g);
                    polyPath(g, {x + 16, top + 8, x + 32, top + 8, x + 24, top, x + 8, top});
                    setRgb(g, hex(0x2a2a2a));
                    cairo_fill(g);
                }
                for (double x = 0; x < W; x += 128) {
                    cairo_rectangle(g, x, top + 8, 2, H - top);
                    setRgb(g, hex(0x4a4a4e));
                    cairo_fill(g);
                    // The rivets leave 10 free at either end of a 128 wide plate, so none falls on
                    // a joint.
                    rivets(g, x + 10, x + 118, top + 20, 4, 2, hex(0x8a8a8e));
                }
            });
    }
}

// Cases 1 to 3 and the default follow this scene's size list in seasideCityPainters. Objects stand
// on base, 8 above the bottom edge.
void factoryObject(Canvas& c, int i) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h(), base = H - 8;
    switch (i) {
        case 1:
            chimney(cr, W / 2, base, W * 0.6, H * 0.86, hex(0x9a5a42), true);
            glow(cr, W / 2, base - H * 0.9, W * 0.5, hex(0x8a8478), 0.7, 0.3);
            break;
        case 2: {
            roundRect(cr, W * 0.08, base - H * 0.75, W * 0.84, H * 0.75, 20);
            fillBody(cr, {hex(0xb8c0c8), base - H * 0.75, base, 2.5, 0.4, 4, 0.3});
            cairo_rectangle(cr, W * 0.08, base - H * 0.5, W * 0.84, 10);
            setRgb(cr, hex(0x2a78c8));
            cairo_fill(cr);
            for (int k = 0; k < 6; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, W * (0.2 + k * 0.12), base - H * 0.75);
                cairo_line_to(cr, W * (0.2 + k * 0.12), base);
                setRgb(cr, hex(0x7a828a), 0.5);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, W * 0.15, base);
            for (int k = 0; k < 8; ++k)
                cairo_line_to(cr, W * 0.15 + (k % 2) * 16, base - H * 0.75 * (k + 1) / 8);
            setRgb(cr, hex(0x4a4a50));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        }
        case 3: {
            // Tower crane.
            double mx = W * 0.3;
            // Mast, braces, jib and cable are collected in one path and stroked once. Each bar
            // begins with its own cairo_move_to, without which cairo would join it to the end of
            // the bar before.
            cairo_new_path(cr);
            for (int k = 0; k < 10; ++k) {
                // Ten sections of 0.09 H each get two crossing braces, which together reach the
                // jib at 0.9 H.
                double y0 = base - H * 0.9 * k / 10, y1 = base - H * 0.9 * (k + 1) / 10;
                cairo_move_to(cr, mx - 10, y0);
                cairo_line_to(cr, mx + 10, y1);
                cairo_move_to(cr, mx + 10, y0);
                cairo_line_to(cr, mx - 10, y1);
            }
            cairo_move_to(cr, mx - 10, base);
            cairo_line_to(cr, mx - 10, base - H * 0.9);
            cairo_move_to(cr, mx + 10, base);
            cairo_line_to(cr, mx + 10, base - H * 0.9);
            cairo_move_to(cr, W * 0.05, base - H * 0.9);
            cairo_line_to(cr, W * 0.98, base - H * 0.9);
            cairo_move_to(cr, W * 0.9, base - H * 0.9);
            cairo_line_to(cr, W * 0.9, base - H * 0.5);
            setRgb(cr, hex(0xe8b020));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            roundRect(cr, W * 0.03, base - H * 0.94, W * 0.14, H * 0.08, 3);
            fillBody(cr, {hex(0x5a5a60), base - H * 0.94, base - H * 0.86, 1.5, 0.4, 2, 0.2});
            // The load spans 0.84 to 0.96 W with its top at 0.5 H, so it hangs centred under the
            // cable at 0.9 W. Move the two together.
            roundRect(cr, W * 0.84, base - H * 0.5, W * 0.12, H * 0.08, 3);
            fillBody(cr, {hex(0x7a5a3a), base - H * 0.5, base - H * 0.42, 1.5, 0.4, 2, 0.2});
            break;
        }
        default: {
            // Barrel stack.
            const double pos[6][2] = {{0.2, 0}, {0.5, 0}, {0.8, 0}, {0.35, 1}, {0.65, 1}, {0.5, 2}};
            for (auto& p : pos) {
                // p[0] is the share of the width and p[1] the row, counted from the ground. Rows
                // are 42 high in fixed pixels: with H = 140 base is 132 and the third row tops out
                // at 6, so a fourth would not fit.
                double x = W * p[0], y = base - p[1] * 42;
                roundRect(cr, x - 22, y - 42, 44, 42, 6);
                fillBody(cr, {p[1] == 2 ? hex(0xd83a2a) : hex(0x2a7ac0), y - 42, y, 2, 0.4, 3, 0.3});
                cairo_rectangle(cr, x - 22, y - 30, 44, 3);
                cairo_rectangle(cr, x - 22, y - 14, 44, 3);
                setRgb(cr, hex(0x1a1a1a), 0.5);
                cairo_fill(cr);
            }
        }
    }
}

}  // namespace

// Each row ties a scene name to its layer painter, its object painter and four object sizes as
// width and height. The sizes are in the order of cases 1, 2, 3 and default, so swapping two cases
// means swapping their sizes. Check the beach hut, snowman and barrels when a size shrinks, as
// parts of them use fixed pixels.
std::vector<ScenePainter> seasideCityPainters() {
    return {
        {"haibian", seasideLayer, seasideObject, {{300, 360}, {240, 210}, {140, 380}, {220, 190}}},
        {"chengshi", cityLayer, cityObject, {{110, 300}, {260, 260}, {70, 260}, {230, 190}}},
        {"xueshan", snowLayer, snowObject, {{180, 340}, {140, 200}, {200, 200}, {260, 230}}},
        {"gongchang", factoryLayer, factoryObject, {{120, 400}, {260, 220}, {280, 380}, {170, 140}}},
    };
}

}  // namespace assetgen
