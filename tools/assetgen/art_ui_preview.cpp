/*
 * Lays the generated pictures out as mock game screens and writes each one to a PNG, so the art
 * can be judged in place. writeUiScreens gives every shot a fresh Screen, runs one layout function
 * on it and saves the result. The layouts work in points on a 1365 x 768 area with y up, and
 * Screen converts to cairo's y-down pixels and divides out the picture density. The order of the
 * calls is the stacking order, so backdrops come first. A picture absent from the map measures 0
 * and is skipped.
 */
#include "tools/assetgen/art_ui_preview.h"
#include "tools/assetgen/cairo_image.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "screens/upgrade/upgrade_slots.h"
#include "tools/assetgen/art_common.h"

namespace assetgen {

namespace {

constexpr double kW = 1365, kH = 768;

// Owns the surface and the context but only borrows the picture map, which must outlive it.
// Copying is off because two destructors would release the same surface.
class Screen {
  public:
    Screen(const std::map<std::string, const Image*>& pics, int density) : pics_(pics), density_(density) {
        out_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kW), int(kH));
        cr_ = cairo_create(out_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
    ~Screen() {
        cairo_destroy(cr_);
        cairo_surface_destroy(out_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const Image* get(const std::string& n) const {
        auto it = pics_.find(n);
        return it == pics_.end() ? nullptr : it->second;
    }
    // Sizes are in points, texels divided by density: 220 texels at density 2 give 110. A missing
    // picture counts as 0, so the layouts below still run without it.
    double w(const std::string& n) const { return get(n) ? get(n)->width / double(density_) : 0; }
    double h(const std::string& n) const { return get(n) ? get(n)->height / double(density_) : 0; }

    // Draws a picture with its anchor point at (x, y) in y-up screen points.
    void put(const std::string& n, double x, double y, double ax = 0.5, double ay = 0.5, double sx = 1,
             double sy = 1, double alpha = 1, double rotDeg = 0) {
        const Image* img = get(n);
        if (!img) return;
        CairoImage s(*img);
        cairo_save(cr_);
        // Cairo applies these steps to the picture in reverse: the anchor moves to the origin,
        // then come scaling to points, rotation and the move to (x, y). Scaling therefore works
        // about the anchor, and an sx of -1, as in hud, mirrors in place. Picture rows run
        // downwards, hence 1 - ay: an ay of 1 pins the top edge, as for the upgrade banner.
        cairo_translate(cr_, x, kH - y);
        cairo_rotate(cr_, rotDeg * M_PI / 180);
        cairo_scale(cr_, sx / density_, sy / density_);
        cairo_translate(cr_, -img->width * ax, -img->height * (1 - ay));
        cairo_set_source_surface(cr_, s.surface(), 0, 0);
        cairo_paint_with_alpha(cr_, alpha);
        cairo_restore(cr_);
    }
    // Darkens whatever has been drawn so far, so it has to come after the backdrop and before the
    // dialog on top.
    void dim(double alpha) {
        cairo_set_source_rgba(cr_, 0, 0, 0, alpha);
        cairo_paint(cr_);
    }
    // Character-map digits (24 x 32 cells from '0'), centred on (x, y).
    void digits(const std::string& font, const std::string& text, double x, double y, double scale = 1,
                double ax = 0.5) {
        const Image* img = get(font);
        if (!img) return;
        CairoImage s(*img);
        // With ax 0.5 the text is centred on x, with 0 it starts there: 12450 at scale 1 is 120
        // wide and, when centred, starts at x - 60.
        double cw = 24 * scale, total = cw * double(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            int d = text[i] - '0';
            if (d < 0 || d > 9) continue;
            cairo_save(cr_);
            double left = x - total * ax + cw * double(i), top = kH - y - 16 * scale;
            cairo_rectangle(cr_, left, top, cw, 32 * scale);
            cairo_clip(cr_);
            // The clip shows one cell, and the strip is shifted so that digit d falls into it, 72
            // to the left for a 3 at scale 1. The restore below lifts the clip, otherwise the next
            // digit would be cut away.
            cairo_translate(cr_, left - d * cw, top);
            cairo_scale(cr_, scale / density_, scale / density_);
            cairo_set_source_surface(cr_, s.surface(), 0, 0);
            cairo_paint(cr_);
            cairo_restore(cr_);
        }
    }
    bool save(const std::filesystem::path& file) {
        std::error_code ec;
        // The error code keeps this call from throwing; the result depends on the PNG write below.
        std::filesystem::create_directories(file.parent_path(), ec);
        return cairo_surface_write_to_png(out_, file.c_str()) == CAIRO_STATUS_SUCCESS;
    }

  private:
    const std::map<std::string, const Image*>& pics_;
    int density_;
    cairo_surface_t* out_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// The same centres as kCentres in art_ui_map.cpp, which places the shallow water by them. Both
// tables have to change together, or regions and water drift apart.
const double kPart[2][8][2] = {
    {{318, 250}, {488, 382}, {472, 545}, {599, 237}, {835, 380}, {914, 257}, {742, 501}, {944, 543}},
    {{333, 295}, {497, 159}, {499, 401}, {481, 525}, {747, 497}, {847, 377}, {979, 545}, {815, 265}}};
// First points (spots) and a few path dots of each list, enough to show the paths.
const double kSpots[2][8][2] = {
    {{356, 249}, {482, 374}, {518, 536}, {695, 276}, {841, 327}, {928, 256}, {735, 499}, {935, 524}},
    {{323, 282}, {524, 221}, {424, 385}, {422, 553}, {652, 497}, {789, 378}, {878, 608}, {857, 235}}};

void home(Screen& s) {
    s.put("ui/home_scene_bg.jpg.webp", kW / 2, kH / 2);
    double lw = s.w("home_logo.png");
    for (int i = 5; i >= 1; --i) s.put(fmt("homelogo_left%d.png", i), kW / 2 - lw / 2 + 100, 0.8 * kH);
    for (int i = 4; i >= 1; --i) s.put(fmt("homelogo_right%d.png", i), kW / 2 + lw / 2 - 80, 0.8 * kH);
    s.put("home_logo.png", kW / 2, 0.8 * kH);
    // g is a fifth of the space left of the start button. With a button 365 wide it is 100, so the
    // help button is centred at 400 and the about button mirrors it at 965.
    double sw = s.w("startgame_btn.png"), g = (kW / 2 - sw / 2) / 5;
    s.put("startgame_btn.png", kW / 2, s.h("startgame_btn.png") + 20);
    s.put("unlimited_btn_disabled.png", kW / 2, s.h("unlimited_btn_disabled.png") / 2);
    double hx = g * 4, hy = s.h("home_help_btn.png");
    double setx = hx - g - s.w("home_setting_btn.png") / 2;
    s.put("home_help_btn.png", hx, hy);
    s.put("home_setting_btn.png", setx, hy);
    s.put("home_about_btn.png", kW - hx, hy);
    s.put("home_quit_btn.png", kW - setx, hy);
}

void map(Screen& s, int page) {
    s.put(fmt("ui/mission_map_bg%d.jpg.webp", page), kW / 2, kH / 2);
    for (int k = 0; k < 8; ++k)
        s.put(fmt("mission_map_part%d.png", (page - 1) * 8 + k + 1), kPart[page - 1][k][0],
              kPart[page - 1][k][1]);
    // Progress 4 on page 1: three cleared stages, the fourth is next.
    for (int k = 0; k < 8; ++k) {
        // Page 2 starts at stage 9, so with progress at 4 every spot there is grey and no dots or
        // flash appear.
        int stage = (page - 1) * 8 + k + 1;
        const char* spot = stage < 4    ? "mission_map_spot_green.png"
                           : stage == 4 ? "mission_map_spot_red.png"
                                        : "mission_map_spot_grey.png";
        // The last region of a page has no next spot, so k < 7 keeps k + 1 inside the table.
        if (k < 7 && stage < 4) {
            const double* a = kSpots[page - 1][k];
            const double* b = kSpots[page - 1][k + 1];
            // Seven dots at the eighths between two spots, leaving out the ends. From (356, 249)
            // to (482, 374) the step is 15.75 by 15.625.
            for (int d = 1; d < 8; ++d)
                s.put("map_point.png", a[0] + (b[0] - a[0]) * d / 8, a[1] + (b[1] - a[1]) * d / 8);
        }
        if (stage == 4)
            s.put("mission_map_spot_flash.png", kSpots[page - 1][k][0], kSpots[page - 1][k][1], 0.5, 0.5, 1.4,
                  1.4, 0.5);
        s.put(spot, kSpots[page - 1][k][0], kSpots[page - 1][k][1]);
    }
    s.put("back_btn.png", kW / 20, kH * 9 / 10 + 30);
    s.put(page == 1 ? "mission_map_previous_btn_disabled.png" : "mission_map_previous_btn.png", kW / 2 - 400,
          s.h("mission_map_previous_btn.png") / 2);
    s.put(page == 1 ? "mission_map_next_btn.png" : "mission_map_next_btn_disabled.png", kW / 2 + 400,
          s.h("mission_map_next_btn.png") / 2);
    s.put("mission_map_continue_btn.png", kW / 2, s.h("mission_map_continue_btn.png") / 2);
}

void stageInfo(Screen& s, int stage) {
    map(s, stage > 8 ? 2 : 1);
    s.dim(200 / 255.0);
    std::string part = fmt("mission_map_part%d.png", stage);
    s.put(part, kW / 2 - (s.w(part) / 2 + 80), kH / 2);
    double pw = s.w("mission_map_pop_infor_bg.png"), ph = s.h("mission_map_pop_infor_bg.png");
    double px = kW / 2 + pw / 2 + 15 - pw / 2, py = kH / 2 - ph / 2;  // panel's bottom-left
    s.put("mission_map_pop_infor_bg.png", kW / 2 + pw / 2 + 15, kH / 2);
    std::string icon = fmt("mission_map_boss_icon%d.png", stage),
                text = fmt("mission_map_pop_text%d.png", stage);
    // Measured up from the panel's bottom edge. With a panel 620 high and a portrait 230 high, iy
    // is 465, so the portrait runs from 350 to 580 and a text 150 high is centred at 265.
    double ih = s.h(icon), iy = ph / 2 + ih / 2 + 40;
    s.put(icon, px + pw / 2, py + iy);
    s.put(text, px + pw / 2, py + iy - (ih / 2 + s.h(text) / 2 + 10));
    s.put("mission_map_start_btn.png", px + pw / 2, py + 65);
    s.put("close_btn.png", kW - 40, kH - 80);
}

void loseDialog(Screen& s) {
    s.put("ui/menu_bg.jpg.webp", kW / 2, kH / 2);
    s.dim(0.5);
    double bw = s.w("pop_up_fancy_box_bg1.png"), bh = s.h("pop_up_fancy_box_bg1.png");
    s.put("pop_up_fancy_box_bg1.png", kW / 2, kH / 2);
    double bx = kW / 2 - bw / 2, by = kH / 2 - bh / 2;
    s.put("gamepass_title_text_mission_failure.png", bx + bw / 2, by + bh - 70);
    s.put("gamepass_text_mission_failure.png", kW / 2, kH / 2 + 30);
    s.put("mission_map_upgrade_btn.png", kW / 2, by - bh / 4 + bh / 2 - 40);
    s.put("mission_map_quit_btn.png", kW / 2 - 350, by + 70);
    s.put("mission_map_tryagain_btn.png", kW / 2 + 350, by + 70);
    s.put("mission_map_upgrade_btn.png", kW / 2, by + 70);
}

void hud(Screen& s) {
    const char* scene = "haibian";
    // Back to front, from layer 4 to layer 1. Layer 4 hangs from the top edge and the others stand
    // on the bottom, each centred half its scaled height from that edge.
    for (int l = 4; l >= 1; --l) {
        std::string n = std::string("game/scene_") + scene + "_bg_" + std::to_string(l) + ".png.webp";
        double k = 1.3330078, h = s.h(n) * k;
        s.put(n, kW / 2, l == 4 ? kH - h / 2 : h / 2, 0.5, 0.5, k, k);
    }
    s.put("tanke1_body_level1.png", 560, 0.6 * s.h("tanke1_body_level1.png"));
    s.put("enemy_aircraft_zdj.png", 1000, 560, 0.5, 0.5, -1, 1);
    s.put("enemy_aircraft_ft.png", 300, 620);
    double fw = s.w("gaming_scene_index_hp1_lv1.png");
    s.put("gaming_scene_index_hp1_lv1.png", 10, kH - 25, 0, 0.5);
    s.put("ui/gaming_scene_index_hp2_lv1.png.webp", 10 + fw / 2 + 20, kH - 25);
    // Scaling to 0.7 works about the centre and takes 0.15 of the width off each end. Moving left
    // by that much keeps the left end where the full bar would have it. The bar in the row below
    // does the same with 0.4 and 0.3.
    s.put("ui/gaming_scene_index_hp3_lv1.png.webp",
          10 + fw / 2 + 20 - s.w("ui/gaming_scene_index_hp3_lv1.png.webp") * 0.15, kH - 25, 0.5, 0.5, 0.7, 1);
    double pwx = 10, pwy = kH - 25 - 35, pfw = s.w("gaming_scene_index_pw1.png");
    s.put("gaming_scene_index_pw1.png", pwx, pwy, 0, 0.5);
    s.put("ui/gaming_scene_index_pw2.png.webp", pwx + pfw / 2 + 20, pwy);
    s.put("ui/gaming_scene_index_pw3.png.webp",
          pwx + pfw / 2 + 20 - s.w("ui/gaming_scene_index_pw3.png.webp") * 0.3, pwy, 0.5, 0.5, 0.4, 1);
    double cy = pwy - 45;
    s.put("coins_sign.png", 40, cy, 0.5, 0.5, 0.8, 0.8);
    s.digits("ui/labelatlasimg.png.webp", "12450", 40 + s.w("coins_sign.png") - 40, cy - 15 + 15, 1, 0);
    double bx = kW - 350, bw = s.w("gaming_progress_bar.png");
    s.put("gaming_progress_bar.png", bx, 15);
    s.put("gaming_progress_dot_red.png", bx + bw / 2, 15);
    s.put("gaming_progress_boss_text.png", bx + bw / 2 + 50, 15);
    s.put("gaming_progress_dot_green.png", bx - bw / 2 + bw * 0.45, 15);
    s.put("gaming_scene_upgrade_btn.png", kW - 215, kH - 55);
    s.put("pause_btn.png", kW - 55, kH - 55);
    double x = s.w("skill_btn1.png") * 0.5;
    for (int k = 1; k <= 3; ++k) {
        std::string n = fmt("skill_btn%d.png", k);
        double y = s.h(n) * 0.5 - 25;
        s.put(n, x, y, 0.5, 0.5, 0.7, 0.7, 179 / 255.0);
        s.digits("ui/labelatlasimg.png.webp", std::to_string(k + 1), x, y - s.h(n) * 0.7 / 2 + 35 * 0.7, 0.7);
        x += s.w(n) - 30;
    }
}

void lottery(Screen& s) {
    s.put("ui/menu_bg.jpg.webp", kW / 2, kH / 2);
    double bw = s.w("lottery_background.png"), bh = s.h("lottery_background.png");
    double cx = kW / 2 + 50, cy = kH / 2, ox = cx - bw / 2, oy = cy - bh / 2;
    s.put("lottery_background.png", cx, cy);
    // The three boards share this centre and stack in the order of the calls.
    double kx = ox + bw / 5 + 20, ky = oy + bh / 2;
    s.put("lottery_circle_board.png", kx, ky);
    s.put("lottery_board1.png", kx, ky);
    s.put("lottery_board_start.png", kx, ky);
    s.put("lottery_triangle.png", kx, oy + bh - 10);
    s.digits("ui/labelatlasimg.png.webp", "1", ox + bw - 150, oy + 150);
    s.digits("ui/labelatlasimg.png.webp", "3", ox + bw - 150, oy + 70);
    s.put("back_btn.png", kW / 20, kH * 9 / 10);
}

void daily(Screen& s) {
    s.put("ui/home_scene_bg.jpg.webp", kW / 2, kH / 2);
    s.dim(200 / 255.0);
    double pw = s.w("pop_up_slim_box_bg.png"), ph = s.h("pop_up_slim_box_bg.png");
    double ox = kW / 2 - pw / 2, oy = kH / 2 - ph / 2;
    s.put("pop_up_slim_box_bg.png", kW / 2, kH / 2);
    s.put("dailyaward_title_text.png", ox + pw / 2, oy + ph - 60);
    double cw = s.w("dailyaward_award_day3.png"), ch = s.h("dailyaward_award_day3.png");
    const char* amounts[5] = {"2000", "10000", "11000", "12000", "13000"};
    for (int d = 1; d <= 5; ++d) {
        // Day 3 is in the middle and the others step out by one card width, so day 1 is two widths
        // to the left. The width of the day 3 card is used for all.
        double x = ox + pw / 2 + (d - 3) * cw, y = oy + ph / 2 - 30;
        s.put(fmt("dailyaward_award_day%d.png", d), x, y);
        s.digits("ui/labelatlasimg.png.webp", amounts[d - 1], x, y - ch / 2 + ch / 2 - 70, 0.9);
        if (d == 2) {
            s.put("dailyaward_frame.png", x, y);
            s.put("dailyaward_claimed_sign.png", x - cw / 2 + cw - 20, y - ch / 2 + ch - 10);
        }
    }
    s.put("claim_award_btn.png", ox + pw / 2, oy - s.h("claim_award_btn.png") / 2 + 40);
}

void upgrade(Screen& s) {
    s.put("ui/menu_bg.jpg.webp", kW / 2, kH / 2);
    s.put("upgrade_scene_top_banner.png", kW / 2, kH, 0.5, 1);
    s.put("coins_box_big.png", kW / 2, kH * 9 / 10 + 40);
    s.digits("ui/labelatlasimg.png.webp", "40250", kW / 2, kH * 9 / 10 + 40 - 15);
    s.put("back_btn.png", kW / 20, kH * 9 / 10);
    s.put("lottery_btn.png", kW - kW / 20, kH * 9 / 10 + 30 - 60);
    double ph = s.h("upgrade_platform.png");
    s.put("upgrade_platform.png", kW / 2, ph + 150);
    s.put("tanke2_body_level1.png", kW / 2, ph / 2 + 150 + ph / 2 + 60);
    for (int t = 1; t <= 3; ++t) {
        double y = kH / 2 - 20 + (2 - t) * 240;
        s.put(t == 2 ? "upgrade_scene_tank_box_selected.png" : "upgrade_scene_tank_box_normal.png",
              kW / 4 - 80, y);
        s.put(fmt("upgrade_scene_tank%d.png", t), kW / 4 - 80, y);
        s.digits("ui/labelatlasimg_green.png.webp", t == 2 ? "8420" : "5600",
                 kW / 4 - 80 - s.w("upgrade_scene_tank1.png") / 2 + s.w("upgrade_scene_tank1.png") / 2,
                 y - s.h("upgrade_scene_tank1.png") / 2 + 20, 0.75, 0.5);
        if (t == 2)
            s.put("upgrade_scene_tank_box_currentsign.png", kW / 4 - 80, y + upgrade_slots::kSignRise, 0.5,
                  0.5, 0.92, 0.92);
    }
    for (int slot = 1; slot <= 3; ++slot) {
        double x = kW * 3 / 4 + 100, y = kH / 2 + 210 - (slot - 1) * 180;
        std::string b = fmt("upgrade_items2_%d.png", slot);
        s.put(b, x, y);
        for (int k = 1; k <= slot; ++k) s.put(fmt("upgrade_energy_index%d.png", k), x, y);
        // The MAX word goes in the card's slot for the power gain.
        const upgrade_slots::Box& g = upgrade_slots::kGainSlot;
        // The slot box is measured from the card's lower left corner. Taking half the card size
        // off the card's centre reaches that corner, and adding half the box size to the offset
        // gives the middle of the slot.
        if (slot == 3)
            s.put("upgrade_max_title.png", x - s.w(b) / 2 + g.x + g.w / 2, y - s.h(b) / 2 + g.y + g.h / 2);
    }
    // sy works out at ph / 2 + 150, the lower edge of the platform, and the buttons are centred 40
    // below it.
    double sx = kW / 2, sy = ph + 150 - ph / 2, bw = s.w("skill_btn1.png");
    for (int k = 0; k < 3; ++k) s.put(fmt("skill_btn%d.png", k + 1), sx + (k - 1) * (bw + 10), sy - 40);
    s.put("auto_upgrade_btn.png", kW / 2 - 300, 60);
    s.put("startgame_btn.png", kW - 200, 70);
}

}  // namespace

// Returns false if any PNG could not be written. A picture missing from the map is no failure; it
// just leaves a gap in the screen.
bool writeUiScreens(const std::map<std::string, const Image*>& pictures, int density,
                    const std::filesystem::path& dir) {
    struct Shot {
        const char* file;
        std::function<void(Screen&)> draw;
    };
    const std::vector<Shot> shots = {
        {"ui_home.png", home},
        {"ui_map_page1.png", [](Screen& s) { map(s, 1); }},
        {"ui_map_page2.png", [](Screen& s) { map(s, 2); }},
        {"ui_stage_info.png", [](Screen& s) { stageInfo(s, 3); }},
        {"ui_dialog_lose.png", loseDialog},
        {"ui_hud.png", hud},
        {"ui_lottery.png", lottery},
        {"ui_daily_award.png", daily},
        {"ui_upgrade.png", upgrade},
    };
    bool ok = true;
    for (const Shot& shot : shots) {
        Screen s(pictures, density);
        shot.draw(s);
        // save stands first so that a failed shot does not stop the later ones from being written;
        // a single failure still makes the result false.
        ok = s.save(dir / shot.file) && ok;
    }
    return ok;
}

}  // namespace assetgen
