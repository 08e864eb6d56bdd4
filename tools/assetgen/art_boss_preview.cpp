// Full-screen pictures of the seven sheet bosses, assembled from their frames the way the game places
// them (offsets, anchors, flips, z-order) over the scene they are fought in, with the hit bar; a small
// wrecked copy (every damage overlay shown, broken parts gone) sits in the corner.
#include "tools/assetgen/boss_preview.h"
#include "tools/assetgen/cairo_image.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace assetgen {

namespace {

// Builds one picture per entry of the bossScenes() table and saves them as PNGs.
// composeBossPreview paints four background layers, then runs the entry's draw function twice
// through a Stage, once whole and once wrecked, and finally adds the hit bar. Stage keeps the node
// position in the cairo context's save stack, so pushes and pops have to balance. Callers refer to
// a boss by its index in the table, which bossPreviewScenes, bossPreviewSpot and
// composeBossPreview share.
constexpr double kW = 1365, kH = 768;

// Draws nodes in the engine's terms: y up, clockwise degrees, anchors as fractions.
class Stage {
  public:
    // Keeps only a reference to `pics`, so the map must outlive the Stage. `density` is the number
    // of image pixels per layout unit.
    Stage(cairo_t* cr, const BossPictures& pics, int density) : cr_(cr), pics_(pics), density_(density) {}

    const Image* get(const std::string& n) const {
        // An absent name gives null, and the drawing methods then skip the picture silently: a
        // misspelt frame shows up as a missing part, not as an error.
        auto it = pics_.find(n);
        return it == pics_.end() ? nullptr : it->second;
    }
    // Enters a node at (x, y) of the current node, turned by `rot`, scaled by `scale`.
    void push(double x, double y, double rot = 0, double scale = 1) {
        cairo_save(cr_);
        // Cairo's y runs down, so y is negated here. That also makes a positive angle turn
        // clockwise on screen. Translating before rotating keeps the turn about the node's own
        // origin.
        cairo_translate(cr_, x, -y);
        cairo_rotate(cr_, rot * M_PI / 180);
        cairo_scale(cr_, scale, scale);
    }
    void pop() { cairo_restore(cr_); }
    // The screen as the root node: origin bottom-left.
    void pushScreen() {
        cairo_save(cr_);
        // Moves the origin to the bottom edge. With the negated y of push, a node at y 470 then
        // lands 768 - 470 = 298 pixels below the top.
        cairo_translate(cr_, 0, kH);
    }
    // A sprite of a frame at (x, y) of the current node.
    void sprite(const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5,
                bool flip = false, double rot = 0) {
        const Image* img = get(name);
        if (!img) return;
        CairoImage s(*img);
        double w = img->width / double(density_), h = img->height / double(density_);
        push(x, y, rot);
        // Puts the anchor on the node's origin. `ay` counts from the bottom while the image is
        // painted downward from its top, hence 1 - ay: a frame 96 units tall with ay 0.85 starts
        // 14.4 above the pivot, the same 15 % that drawGun leaves above its mount.
        cairo_translate(cr_, -ax * w, -(1 - ay) * h);
        // Mirrors the picture inside the rectangle it already occupies, so the anchor still counts
        // from the left edge of that rectangle. The rotation was applied outside the mirror and is
        // not reversed by it.
        if (flip) {
            cairo_translate(cr_, w, 0);
            cairo_scale(cr_, -1, 1);
        }
        cairo_scale(cr_, 1.0 / density_, 1.0 / density_);
        cairo_set_source_surface(cr_, s.surface(), 0, 0);
        cairo_paint(cr_);
        pop();
    }
    // A horizontally repeating scene layer scaled like the game's background.
    void layer(const std::string& name, bool top, double offset) {
        const Image* img = get(name);
        if (!img) return;
        CairoImage s(*img);
        const double k = 1.3330078;
        double h = img->height / double(density_) * k;
        cairo_save(cr_);
        // Layers ignore the current node and work in output pixels. The clip limits the strip to
        // the layer's own height, as the repeat pattern would otherwise tile vertically too.
        cairo_identity_matrix(cr_);
        cairo_rectangle(cr_, 0, top ? 0 : kH - h, kW, h);
        cairo_clip(cr_);
        cairo_translate(cr_, -offset, top ? 0 : kH - h);
        cairo_scale(cr_, k / density_, k / density_);
        cairo_set_source_surface(cr_, s.surface(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_REPEAT);
        // Coordinates are source pixels here. Leaving out half a pixel at top and bottom keeps the
        // filter from blending the opposite edge in through the repeat; the huge width covers the
        // screen whatever the offset.
        cairo_rectangle(cr_, -1e5, 0.5, 2e5, img->height - 1.0);
        cairo_fill(cr_);
        cairo_restore(cr_);
    }
    // A cropped bar image, anchor (0, 0.5), showing the left `fraction` of it.
    void bar(const std::string& name, double x, double y, double fraction) {
        const Image* img = get(name);
        if (!img) return;
        double w = img->width / double(density_);
        cairo_save(cr_);
        // Only the width crops: the clip reaches 100 units above and below the centre line, so a
        // bar up to 200 tall keeps its full height.
        cairo_rectangle(cr_, x, -y - 100, w * fraction, 200);
        cairo_clip(cr_);
        sprite(name, x, y, 0, 0.5);
        cairo_restore(cr_);
    }

  private:
    cairo_t* cr_;
    const BossPictures& pics_;
    int density_;
};

// Each boss: where it is fought, where it stands, and how its nodes are laid out.
struct BossScene {
    // Names both the background pictures and the output file; the boss itself is chosen by `draw`
    // alone.
    const char* scene;
    double x, y;
    std::function<void(Stage&, bool wrecked)> draw;
};

void plainBoss(Stage& s, bool wrecked) {
    // Gun positions repeat kGunX of the plain boss and must follow it. The barrels point down at
    // angle 0, so 45 swings the left gun outward to the left and -45 the right one to the right.
    const double gx[3] = {-227, -118, -20}, rest[3] = {45, 0, -45};
    s.sprite("boss_chengshi_body_1.png", 0, 0);
    if (!wrecked)
        for (int g = 0; g < 3; ++g)
            s.sprite("boss_chengshi_weapon.png", gx[g], -105, 0.5, 0.85, false, rest[g]);
    if (wrecked)
        for (int g = 1; g <= 3; ++g) s.sprite("boss_chengshi_body_1_dirt" + std::to_string(g) + ".png", 0, 0);
    // Frames 1 and 3 hold the blades at 0 and 45 degrees, so the two rotors do not look identical.
    s.sprite("boss_chengshi_helicopter1.png", -140, 50);
    s.sprite("boss_chengshi_helicopter3.png", 215, 115);
}

void factoryBoss(Stage& s, bool wrecked) {
    // The side parts come before the main body, which therefore covers them where they overlap.
    // When wrecked, one damage picture replaces both of them.
    for (int side = -1; side <= 1; side += 2) {
        s.push(side * 205, 37);
        if (wrecked) {
            s.sprite("boss_gongchang_body_3_dirt_2.png", 0, 0);
        } else {
            s.sprite("boss_gongchang_body_3.png", 0, 0, 0.5, 0.5, false, side * 25);
            s.sprite("boss_gongchang_body_4.png", side < 0 ? 8 : -8, 0, 0.5, 0.5, side > 0);
        }
        s.pop();
    }
    s.sprite("boss_gongchang_body_1.png", 0, 0);
    const double gears[4][2] = {{-72, 80}, {75, 80}, {-31, 104}, {34, 104}};
    for (int i = 0; i < 4; ++i)
        s.sprite("boss_gongchang_body_2.png", gears[i][0], gears[i][1], 0.5, 0.5, false, i * 11);
    if (!wrecked) {
        s.sprite("boss_gongchang_weapon_2.png", -100, -130);
        s.sprite("boss_gongchang_weapon_3.png", 100, -130);
    }
    if (wrecked) {
        s.sprite("boss_gongchang_body_3_dirt_1.png", 0, 0);
        // The overlay is drawn a second time mirrored about the body's centre, so one picture
        // serves both sides.
        s.sprite("boss_gongchang_body_3_dirt_1.png", 0, 0, 0.5, 0.5, true);
        s.sprite("boss_gongchang_body_1_dirt.png", 0, 0);
        s.sprite("boss_gongchang_body_1_dirt.png", 0, 0, 0.5, 0.5, true);
    }
    // Both parts hang in one node with the same anchor, so they tilt together about a common
    // pivot.
    s.push(0, 38.75, wrecked ? 0 : 18);
    s.sprite("boss_gongchang_weapon_1_1.png", 0, 0, 0.5, 0.75);
    s.sprite("boss_gongchang_weapon_1_2.png", 0, 0, 0.5, 0.75);
    s.pop();
}

void seasideBoss(Stage& s, bool wrecked) {
    s.sprite("boss_4_body.png", 0, 0);
    if (wrecked)
        for (int d = 1; d <= 3; ++d) s.sprite("boss_4_body_dirt" + std::to_string(d) + ".png", 0, 0);
}

void volcanoBoss(Stage& s, bool wrecked) {
    s.sprite("boss_huoshan_body1.png", 0, 0);
    if (wrecked) {
        s.sprite("boss_huoshan_body_dirt1.png", 0, 0);
        s.sprite("boss_huoshan_body_dirt2.png", 0, 0);
        // Overlays 3 and 4 carry damage on the right half only; the flipped pass supplies the
        // left.
        for (bool flip : {true, false}) {
            s.sprite("boss_huoshan_body_dirt4.png", 0, 0, 0.5, 0.5, flip);
            s.sprite("boss_huoshan_body_dirt3.png", 0, 0, 0.5, 0.5, flip);
        }
    }
    s.sprite("boss_huoshan_body2.png", -200, 64);
    s.sprite("boss_huoshan_body2.png", 200, 64, 0.5, 0.5, true);
}

void snowBoss(Stage& s, bool wrecked) {
    s.sprite("boss_xueshan_body_1.png", 0, 0);
    if (wrecked) {
        s.sprite("boss_xueshan_body_1_dirt1.png", 0, 0);
        s.sprite("boss_xueshan_body_1_dirt2.png", 0, 0);
    }
}

void desertBoss(Stage& s, bool wrecked) {
    s.sprite("boss_shamo_body_1.png", 0, 0);
    s.sprite("boss_shamo_body_2.png", -98, 74);
    s.sprite("boss_shamo_body_2.png", 98, 74, 0.5, 0.5, true);
    if (wrecked) {
        s.sprite("boss_shamo_body_1_dirt1.png", 0, 0);
        s.sprite("boss_shamo_body_1_dirt1.png", 0, 0, 0.5, 0.5, true);
        s.sprite("boss_shamo_body_1_dirt2.png", 0, 0);
    }
}

void jungleBoss(Stage& s, bool wrecked) {
    if (!wrecked)
        for (int side = -1; side <= 1; side += 2)
            s.sprite("boss_senlin_weapon_3.png", side * 100, -55, 0.5, 0.75, side < 0);
    s.sprite("boss_senlin_body_1.png", 0, 0);
    s.sprite("boss_senlin_body_2.png", -83, 104, 0.5, 0.5, false, -20);
    s.sprite("boss_senlin_body_2.png", 85, 104, 0.5, 0.5, false, 40);
    if (wrecked) s.sprite("boss_senlin_weapon_1_dirt.png", 0, 0);
    if (!wrecked) {
        // Since flipping leaves the angle alone, a mirrored pair needs opposite signs: 47 swings
        // the left part's lower end outward to the left, -47 the right one's to the right.
        s.sprite("boss_senlin_weapon_4.png", -100, 32, 0.5, 1, true, 47);
        s.sprite("boss_senlin_weapon_4.png", 100, 32, 0.5, 1, false, -47);
    }
    s.sprite("boss_senlin_weapon_1.png", 1, -48, 0.5, 0.75, false, wrecked ? 0 : -15);
    if (!wrecked) {
        s.sprite("boss_senlin_weapon_2.png", -48, -95, 0.5, 0.75, true);
        s.sprite("boss_senlin_weapon_2.png", 51, -95, 0.5, 0.75, false);
    }
    if (wrecked) {
        s.sprite("boss_senlin_weapon_4_dirt.png", 100, 0);
        s.sprite("boss_senlin_weapon_4_dirt.png", -100, 0, 0.5, 0.5, true);
    }
}

const std::vector<BossScene>& bossScenes() {
    static const std::vector<BossScene> v = {
        // A little below where they fight, so the hit bar leaves their tops in view.
        {"senlin", 683, 470, plainBoss},       {"pingyuan", 683, 440, factoryBoss},
        {"gongchang", 1000, 450, seasideBoss}, {"huoshan", 683, 450, volcanoBoss},
        {"xueshan", 683, 430, snowBoss},       {"shamo", 683, 450, desertBoss},
        {"haibian", 683, 440, jungleBoss},
    };
    return v;
}

}  // namespace

const std::vector<std::string>& bossPreviewScenes() {
    // Built once, in table order, so a position in this list is a valid index for
    // composeBossPreview and bossPreviewSpot.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const BossScene& b : bossScenes()) n.push_back(b.scene);
        return n;
    }();
    return names;
}

// `index` is not range-checked and must be below bossPreviewScenes().size(). Without the boss, the
// hit bar is left out as well.
Image composeBossPreview(const BossPictures& pics, int density, size_t index, bool withBoss) {
    const BossScene& b = bossScenes()[index];
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kW), int(kH));
    cairo_t* cr = cairo_create(out);
    Stage s(cr, pics, density);
    std::string scene = b.scene;
    // Must equal the scale in Stage::layer. It turns shifts given in the layer's own units into
    // pixels: 300 becomes about 400.
    const double k = 1.3330078;
    s.layer("game/scene_" + scene + "_bg_4.png.webp", true, 300 * k);
    s.layer("game/scene_" + scene + "_bg_3.png.webp", false, 200 * k);
    s.layer("game/scene_" + scene + "_bg_2.png.webp", false, 100 * k);
    s.layer("game/scene_" + scene + "_bg_1.png.webp", false, 0);
    if (withBoss) {
        s.pushScreen();
        s.push(b.x, b.y);
        b.draw(s, false);
        s.pop();
        // Scaling the node shrinks offsets and sprites alike, so the same draw function serves: a
        // body 680 wide becomes about 286.
        s.push(230, 250, 0, 0.42);
        b.draw(s, true);
        s.pop();
        // The hit bar at (W/2, H - 130): surface at 62 %, the lagging middle at 78 %.
        const Image* surface = s.get("game/gaming_scene_boss_blood2.png.webp");
        // The bars are anchored at their left edge but the frame at its centre, so they start half
        // a bar width left of the middle.
        double half = surface ? surface->width / 2.0 / density : 0;
        s.sprite("game/gaming_scene_boss_blood1.png.webp", kW / 2, kH - 130);
        // Painted before the shorter bar, so only the stretch from 62 % to 78 % stays visible.
        s.bar("game/gaming_scene_boss_blood_middle.png.webp", kW / 2 - half, kH - 130, 0.78);
        s.bar("game/gaming_scene_boss_blood2.png.webp", kW / 2 - half, kH - 130, 0.62);
        s.sprite("game/gaming_scene_boss_blood3.png.webp", kW / 2, kH - 130);
        s.pop();
    }
    cairo_destroy(cr);
    cairo_surface_flush(out);
    Image img(static_cast<int>(kW), static_cast<int>(kH));
    int stride = cairo_image_surface_get_stride(out);
    const unsigned char* d = cairo_image_surface_get_data(out);
    // Copied row by row because cairo's stride may be longer than the pixels of a row. No
    // conversion takes place: `px` receives cairo's 32-bit pixels as they are.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.px[size_t(y) * size_t(img.width)], d + size_t(y) * size_t(stride),
                    size_t(img.width) * 4);
    cairo_surface_destroy(out);
    return img;
}

BossSpot bossPreviewSpot(size_t index) {
    return {bossScenes()[index].x, bossScenes()[index].y};
}

bool writeBossPreviews(const BossPictures& pics, int density, const std::filesystem::path& dir) {
    // The error code overload keeps a folder failure from throwing.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (size_t i = 0; i < bossScenes().size(); ++i) {
        Image img = composeBossPreview(pics, density, i, true);
        // savePng stands before `&& ok` so that one failed picture does not stop the remaining
        // ones from being written.
        ok = savePng(img, (dir / ("boss_" + std::string(bossScenes()[i].scene) + ".png")).string()) && ok;
    }
    return ok;
}

}  // namespace assetgen
