/*
 * Assembles finished pictures into one mock game screen of 1365 x 768 for each of the eight scenes
 * and writes them as PNG files, so layers and sprites can be judged together. Drawing order sets
 * the depth: far layers, scene objects, ground, tank, then enemies and display text. Pictures are
 * looked up by name, and one that is absent is left out, so a partial set still gives a composite.
 * Sprite positions count up from the bottom of the screen, and put turns them into cairo's
 * downward y.
 */
#include "tools/assetgen/scene_preview.h"
#include "tools/assetgen/cairo_image.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace assetgen {

namespace {

// Draws a picture centred at (x, y) in y-up screen points, scaled, optionally mirrored or turned.
void put(cairo_t* cr, const Image* img, int density, double x, double y, double sx, double sy,
         double rotDeg = 0) {
    // Accepting null here lets callers pass the result of a lookup straight in.
    if (!img) return;
    CairoImage s(*img);
    cairo_save(cr);
    // Only the position is flipped to y-up, so the picture itself stays upright. A positive angle
    // turns it clockwise on screen.
    cairo_translate(cr, x, 768 - y);
    cairo_rotate(cr, rotDeg * M_PI / 180);
    // Dividing by density turns pixels into points, and a negative sx mirrors the picture about
    // its centre. A 200 x 100 picture at density 2 covers 100 x 50 points.
    cairo_scale(cr, sx / density, sy / density);
    // Given in picture pixels, so it must follow the scale; it puts the picture's centre on the
    // origin that the rotation and mirroring use.
    cairo_translate(cr, -img->width / 2.0, -img->height / 2.0);
    cairo_set_source_surface(cr, s.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A horizontally repeating layer: the picture's left edge at screen x = -offset.
void layer(cairo_t* cr, const Image* img, int density, double scale, bool top, double offset) {
    if (!img) return;
    CairoImage s(*img);
    // Height on screen in points: a 256-point layer at scale 1.333 is about 341 high, so a
    // bottom-aligned one starts near y = 427.
    double h = img->height / double(density) * scale;
    cairo_save(cr);
    cairo_rectangle(cr, 0, top ? 0 : 768 - h, 1365, h);
    cairo_clip(cr);
    cairo_translate(cr, -offset, top ? 0 : 768 - h);
    cairo_scale(cr, scale / density, scale / density);
    // Repeat across only: a pattern repeating both ways would bleed the bottom row into the top.
    cairo_set_source_surface(cr, s.surface(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    // In picture pixels: wide enough to cover the screen at the offsets used here, and half a
    // pixel short at top and bottom. The repeat mode also wraps vertically, and smoothing at the
    // very edge would mix in the opposite row.
    cairo_rectangle(cr, -1e5, 0.5, 2e5, img->height - 1.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

bool writeSceneComposites(const std::map<std::string, const Image*>& pics, int density,
                          const std::filesystem::path& dir) {
    // Gives null for a name that is not in the map.
    auto get = [&](const std::string& n) -> const Image* {
        auto it = pics.find(n);
        return it == pics.end() ? nullptr : it->second;
    };
    const char* scenes[8] = {"haibian", "chengshi", "xueshan",  "gongchang",
                             "senlin",  "shamo",    "pingyuan", "huoshan"};
    bool ok = true;
    for (int si = 0; si < 8; ++si) {
        std::string s = scenes[si];
        cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1365, 768);
        cairo_t* cr = cairo_create(out);
        // 1365 / 1024, so one layer repeat fills the screen width exactly.
        const double k = 1.3330078;
        // Scroll a little so the seam of every layer is on screen.
        layer(cr, get("game/scene_" + s + "_bg_4.png.webp"), density, k, true, 700 * k);
        // A repeat is 1024 * k wide, so this offset puts the seam at 424 * k, about x = 565. The
        // other layers use other offsets, which keeps their seams apart.
        layer(cr, get("game/scene_" + s + "_bg_3.png.webp"), density, k, false, 600 * k);
        // In this scene the objects stand behind layer 2; in the others they are drawn in front of
        // it, further below.
        if (si == 4)
            for (int o = 1; o <= 4; ++o) {
                const Image* img = get("game/scene_" + s + "_obj_" + std::to_string(o) + ".png.webp");
                // The check is needed although put accepts null, because the height is read first.
                // Half the height as y puts the object's foot on the bottom edge of the screen.
                if (img) put(cr, img, density, 160 + (o - 1) * 340, img->height / 2.0 / density, 1, 1);
            }
        layer(cr, get("game/scene_" + s + "_bg_2.png.webp"), density, k, false, 500 * k);
        if (si != 4)
            for (int o = 1; o <= 4; ++o) {
                const Image* img = get("game/scene_" + s + "_obj_" + std::to_string(o) + ".png.webp");
                if (img) put(cr, img, density, 160 + (o - 1) * 340, img->height / 2.0 / density, 1, 1);
            }
        // Drawn after the objects, so the ground covers their feet.
        layer(cr, get("game/scene_" + s + "_bg_1.png.webp"), density, k, false, 400 * k);
        // The player's tank (type by scene so all three show up), parts as the tank code places them.
        int t = si % 3 + 1;
        // The whole tank group hangs on this picture: its height sets the position of the other
        // parts, and without it they are left out.
        const Image* body = get("tanke" + std::to_string(t) + "_body_level2.png");
        if (body) {
            // For a body 200 points high the centre is at y = 120 for type 1 and 95 for types 2
            // and 3.
            double bh = body->height / double(density), bx = 560, by = 0.6 * bh - (t > 1 ? 25 : 0);
            if (t == 1) {
                // The wheels come before the body, so the body overlaps them.
                put(cr, get("tanke1_wheel_bg.png"), density, bx, by, 1, 1);
                put(cr, get("tanke1_wheel.png"), density, bx - 54.6, by - 63, 1, 1);
                put(cr, get("tanke1_wheel.png"), density, bx + 54.6, by - 63, 1, 1);
            }
            const Image* pipe = get("tanke" + std::to_string(t) + "_body_main_weapon.png");
            if (pipe) {
                // Pivot at anchor (0.5, 0.505): shift the centre so the pivot lands on the body centre.
                double ph = pipe->height / double(density), a = 25;
                double dy = (0.5 - 0.505) * ph;
                put(cr, pipe, density, bx - std::sin(a * M_PI / 180) * dy, by - std::cos(a * M_PI / 180) * dy,
                    1, 1, a);
            }
            // Painted over the main weapon, hiding the part of it that lies behind the body.
            put(cr, body, density, bx, by, 1, 1);
            if (t == 2) {
                put(cr, get("tanke2_body_liaoji1.png"), density, bx - 150, by + 20, 1, 1);
                // Mirrored, so the two sides face opposite ways.
                put(cr, get("tanke2_body_liaoji2.png"), density, bx + 150, by + 20, -1, 1);
            }
            // Two pairs: the first at 100 points left and right and 20 below the body centre, the
            // second at 80 points and level with it.
            if (t == 3)
                for (int m = 0; m < 4; ++m)
                    put(cr, get("tanke3_body_liaoji.png"), density,
                        bx + (m % 2 ? 100 : -100) - (m / 2) * (m % 2 ? 20 : -20), by - 20 + (m / 2) * 20, 1,
                        1);
            // Lies 90 points from the body centre along the weapon's 25 degree tilt, about 38 to
            // the right and 82 up.
            put(cr, get("self_weapon_staticglow2.png"), density, bx + std::sin(25 * M_PI / 180) * 90,
                by + std::cos(25 * M_PI / 180) * 90, 1, 1);
            put(cr, get("tank" + std::to_string(t) + "_bullet_sandan.png"), density, bx + 90, by + 260, 1, 1,
                25);
            put(cr, get("tank" + std::to_string(t) + "_bullet_sandan.png"), density, bx + 130, by + 330, 1, 1,
                25);
            put(cr, get("gaming_scene_target3.png"), density, bx + 260, by + 520, 0.8, 0.8);
            // Ground line for boxes: body y - 30.
            put(cr, get("dropitems_laser.png"), density, 900, by - 30, 1, 1);
        }
        // Enemies flying left (mirrored), their shots and an explosion.
        put(cr, get("enemy_aircraft_zdj.png"), density, 1000, 560, -1, 1);
        put(cr, get("enemy_aircraft_ft.png"), density, 300, 640, 1, 1);
        put(cr, get("enemy_aircraft_zsj_1.png"), density, 1180, 420, -1, 1);
        // Placed 7 points above the picture before it and drawn over it, so the two read as one
        // aircraft.
        put(cr, get("enemy_aircraft_zsj_lxj_1.png"), density, 1180, 427, -1, 1);
        put(cr, get("item_transport_aircraft.png"), density, 760, 470, 1, 1);
        put(cr, get("dropitems_hedan.png"), density, 760, 420, 1, 1);
        put(cr, get("enemy_weapon_bomb.png"), density, 900, 380, 1, 1);
        put(cr, get("enemy_weapon_bean.png"), density, 940, 330, 1, 1);
        put(cr, get("enemy_normal_explode2.png"), density, 420, 520, 1, 1);
        const Image* car = get("enemy_panzer_zjc_body.png");
        if (car) {
            double cx = 1150, cy = 110, w = car->width / double(density), h = car->height / double(density);
            put(cr, car, density, cx, cy, -1, 1);
            // Wheel centres are measured from the body's lower left corner on screen, whichever
            // way the body is mirrored. For a body of 300 x 120 they fall at x = 1060 and 1210, y
            // = 90.
            put(cr, get("enemy_panzer_zjc_wheel1.png"), density, cx - w / 2 + 60, cy - h / 2 + 40, 1, 1);
            put(cr, get("enemy_panzer_zjc_wheel2.png"), density, cx - w / 2 + 210, cy - h / 2 + 40, 1, 1);
        }
        put(cr, get("Hitlianji_hanzi.png"), density, 1365 - 100, 768 - 150, 1, 1);
        // Ends up at x = 1125, 40 points left of the next picture at 1165.
        put(cr, get("Hitlianji1.png"), density, 1365 - 200 - 0.25 * 160, 768 - 150, 1, 1);
        put(cr, get("Hitlianji2.png"), density, 1365 - 200, 768 - 150, 1, 1);
        cairo_destroy(cr);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // The write comes before ok in the condition, so one failed scene does not stop the others
        // from being written, yet the result is still false.
        ok = cairo_surface_write_to_png(out, (dir / ("scene_" + s + ".png")).c_str()) ==
                 CAIRO_STATUS_SUCCESS &&
             ok;
        cairo_surface_destroy(out);
    }
    return ok;
}

}  // namespace assetgen
