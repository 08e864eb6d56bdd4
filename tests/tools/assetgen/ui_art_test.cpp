// Layout rules the screens rely on, checked on the drawn UI pictures.
#include <gtest/gtest.h>

#include "tests/tools/assetgen/asset_names.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/assetgen/art_ui_kit.h"
#include "tools/assetgen/catalogue.h"

namespace assetgen {
namespace {

const Picture* findPicture(const std::string& name) {
    const Catalogue& cat = gameCatalogue();
    for (const SheetEntry& s : cat.sheets)
        for (const Picture& p : s.frames)
            if (p.name == name) return &p;
    for (const ImageEntry& i : cat.images)
        if (i.picture.name == name) return &i.picture;
    return nullptr;
}

const Picture& pic(const std::string& name) {
    static const Picture kNone{"", 1, 1, nullptr};
    const Picture* p = findPicture(name);
    EXPECT_NE(p, nullptr) << name;
    return p ? *p : kNone;
}

Image draw(const Picture& p, int density = 1) {
    Canvas c(p.w, p.h, density);
    if (p.draw) p.draw(c);
    return c.finish();
}

using Row = test::AssetName;
std::vector<Row> readNames() {
    return test::readAssetNames();
}

TEST(UiArt, EveryScreenNameIsInTheCatalogueInItsSheet) {
    const Catalogue& cat = gameCatalogue();
    int frames = 0, files = 0;
    for (const Row& r : readNames()) {
        if (r.kind == "frame" && r.sheet.rfind("ui/", 0) == 0) {
            const SheetEntry* s = cat.sheetOfFrame(r.name);
            ASSERT_NE(s, nullptr) << r.name;
            EXPECT_EQ(s->path, r.sheet) << r.name;
            ++frames;
        } else if ((r.kind == "image" || r.kind == "sheet") && r.name.rfind("ui/", 0) == 0) {
            EXPECT_TRUE(cat.hasFile(r.name)) << r.name;
            ++files;
        }
    }
    EXPECT_EQ(frames, 202);
    EXPECT_EQ(files, 12 + 17);
}

TEST(UiArt, WordingTableAndTextImagesMatch) {
    for (const std::string& n : ui::wordedNames()) {
        EXPECT_FALSE(ui::words(n).empty()) << n;
        for (const std::string& l : ui::words(n)) EXPECT_FALSE(l.empty()) << n;
        // Entries named like frames belong to a frame that is drawn.
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) {
            EXPECT_NE(findPicture(n), nullptr) << n;
        }
    }
    // Texts shown next to code-drawn amounts carry no number of their own.
    for (const char* n : {"gamepass_text_mission_complete.png", "unlimited_description_text.png",
                          "lottery_description_text.png", "pop_up_text_autoupgrade_coins.png",
                          "gaming_scene_highest_score.png", "unlimited_coins_display.png"})
        for (const std::string& l : ui::words(n))
            EXPECT_EQ(l.find_first_of("0123456789"), std::string::npos) << n << ": " << l;
    EXPECT_TRUE(ui::words("no_such_frame.png").empty());
}

TEST(UiArt, FullScreenPicturesCoverTheScreen) {
    // Map pages place regions and path dots in their own points, so they are exactly the design size.
    for (const char* n : {"ui/mission_map_bg1.jpg.webp", "ui/mission_map_bg2.jpg.webp"}) {
        EXPECT_EQ(pic(n).w, 1365) << n;
        EXPECT_EQ(pic(n).h, 768) << n;
    }
    for (const char* n :
         {"ui/home_scene_bg.jpg.webp", "ui/menu_bg.jpg.webp", "ui/help_scene_content.jpg.webp"}) {
        EXPECT_GE(pic(n).w, 1365 * 20 / 9 * 768 / 1365) << n << " should reach a 20:9 screen's width";
        EXPECT_EQ(pic(n).h, 768) << n;
        Image img = draw(pic(n));
        for (int y : {0, img.height / 2, img.height - 1})
            for (int x : {0, img.width / 2, img.width - 1})
                EXPECT_EQ(Image::alphaOf(img.at(x, y)), 255) << n << " is not opaque at " << x << "," << y;
    }
}

TEST(UiArt, DigitFontsHoldTenGlyphsInTheirCells) {
    for (const char* n : {"ui/labelatlasimg.png.webp", "ui/labelatlasimg_green.png.webp"}) {
        const Picture& p = pic(n);
        ASSERT_EQ(p.w, 240) << n;
        ASSERT_EQ(p.h, 32) << n;
        Image img = draw(p);
        for (int d = 0; d < 10; ++d) {
            int ink = 0, borderInk = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = d * 24; x < d * 24 + 24; ++x) {
                    bool on = Image::alphaOf(img.at(x, y)) > 0;
                    ink += on;
                    // A glyph touching its cell's side would bleed into the neighbour when drawn.
                    if (x == d * 24 || x == d * 24 + 23) borderInk += Image::alphaOf(img.at(x, y)) > 40;
                }
            EXPECT_GT(ink, 60) << n << " digit " << d;
            EXPECT_EQ(borderInk, 0) << n << " digit " << d;
        }
    }
}

TEST(UiArt, GaugeBarsFitTheSlotsOfTheirFrames) {
    struct Gauge {
        std::string frame, background, fill;
    };
    std::vector<Gauge> gauges;
    for (int lv = 0; lv <= 3; ++lv)
        gauges.push_back({fmt("gaming_scene_index_hp1_lv%d.png", lv),
                          fmt("ui/gaming_scene_index_hp2_lv%d.png.webp", lv),
                          fmt("ui/gaming_scene_index_hp3_lv%d.png.webp", lv)});
    gauges.push_back({"gaming_scene_index_pw1.png", "ui/gaming_scene_index_pw2.png.webp",
                      "ui/gaming_scene_index_pw3.png.webp"});
    for (const Gauge& g : gauges) {
        const Picture &f = pic(g.frame), &b = pic(g.background), &k = pic(g.fill);
        EXPECT_EQ(b.w, k.w) << g.fill;
        EXPECT_EQ(b.h, k.h) << g.fill;
        // The bar is centred at (w/2 + 20, h/2) of the frame.
        double x0 = f.w / 2.0 + 20 - b.w / 2.0, x1 = x0 + b.w;
        EXPECT_GE(x0, 0) << g.frame;
        EXPECT_LE(x1, f.w) << g.frame;
        EXPECT_LE(b.h, f.h) << g.frame;
        // The frame's slot under the bar is dark and opaque, so an emptied bar reads as empty.
        Image img = draw(f);
        uint32_t px = img.at(int(x0 + 4), f.h / 2);
        EXPECT_EQ(Image::alphaOf(px), 255) << g.frame;
        EXPECT_LT(((px >> 16) & 255u) + ((px >> 8) & 255u) + (px & 255u), 60u) << g.frame;
        // The fill is cropped from the right: its right end must be as solid as its left.
        Image fill = draw(k);
        EXPECT_EQ(Image::alphaOf(fill.at(0, k.h / 2)), 255) << g.fill;
        EXPECT_EQ(Image::alphaOf(fill.at(k.w - 1, k.h / 2)), 255) << g.fill;
    }
}

TEST(UiArt, PanelsHoldWhatTheScreensPutOnThem) {
    // Five cards side by side, centred on the slim panel.
    const Picture& slim = pic("pop_up_slim_box_bg.png");
    for (const char* card :
         {"dailyaward_award_day1.png", "dailyaward_award_day5.png", "flipaward_card_back.png",
          "flipaward_card_awarded.png", "flipaward_card_front.png", "dailyaward_frame.png"}) {
        EXPECT_LE(5 * pic(card).w, slim.w) << card;
        // Amount label at half height - 70 must land on the card; cards sit at ph/2 - 30 under the title.
        EXPECT_GT(pic(card).h, 150) << card;
        EXPECT_LE(slim.h / 2 - 30 + pic(card).h / 2, slim.h - 60 - pic("flipaward_title_text.png").h / 2)
            << card << " runs into the title";
    }
    for (int d = 2; d <= 5; ++d) {
        EXPECT_EQ(pic(fmt("dailyaward_award_day%d.png", d)).w, pic("dailyaward_award_day1.png").w);
        EXPECT_EQ(pic(fmt("dailyaward_award_day%d.png", d)).h, pic("dailyaward_award_day1.png").h);
    }
    // The loss dialog puts its outer buttons at the box centre +- 350.
    const Picture& fancy = pic("pop_up_fancy_box_bg1.png");
    for (const char* b : {"mission_map_quit_btn.png", "mission_map_tryagain_btn.png"})
        EXPECT_LE(350 + pic(b).w / 2, fancy.w / 2) << b;
    // Stage info: the region left of centre and the panel right of it share a 1365-point screen.
    const Picture& info = pic("mission_map_pop_infor_bg.png");
    EXPECT_LE(1365 / 2 + 15 + info.w, 1365);
    const Picture& icon = pic("mission_map_boss_icon1.png");
    const Picture& text = pic("mission_map_pop_text1.png");
    double iconTop = info.h / 2.0 + icon.h + 40,
           textBottom = info.h / 2.0 + icon.h / 2.0 + 40 - icon.h / 2.0 - 10 - text.h;
    EXPECT_LE(iconTop, info.h);
    EXPECT_GE(textBottom, 65 + pic("mission_map_start_btn.png").h / 2.0)
        << "description runs into the start button";
    for (int s = 2; s <= 16; ++s) {
        EXPECT_EQ(pic(fmt("mission_map_boss_icon%d.png", s)).h, icon.h);
        EXPECT_EQ(pic(fmt("mission_map_pop_text%d.png", s)).h, text.h);
    }
    // Upgrade scene: weapon buttons 180 apart, tank buttons 240 apart, pips laid over a button.
    for (int t = 1; t <= 3; ++t) {
        EXPECT_LT(pic(fmt("upgrade_scene_tank%d.png", t)).h, 240);
        for (int s = 1; s <= 3; ++s) EXPECT_LT(pic(fmt("upgrade_items%d_%d.png", t, s)).h, 180);
    }
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(pic(fmt("upgrade_energy_index%d.png", k)).w, pic("upgrade_items1_1.png").w);
        EXPECT_EQ(pic(fmt("upgrade_energy_index%d.png", k)).h, pic("upgrade_items1_1.png").h);
    }
    // The home layout spaces its small buttons by the start button's width.
    double g = (1365 / 2.0 - pic("startgame_btn.png").w / 2.0) / 5;
    double helpToSettings = g + pic("home_setting_btn.png").w / 2.0;
    EXPECT_GE(helpToSettings, (pic("home_help_btn.png").w + pic("home_setting_btn.png").w) / 2.0);
    // Help stands at 4g and the start button's left edge at 5g.
    EXPECT_LE(4 * g + pic("home_help_btn.png").w / 2.0, 5 * g) << "help button runs into the start button";
    EXPECT_LE(pic("unlimited_btn.png").h, 20 + pic("startgame_btn.png").h / 2) << "unlimited runs into start";
}

TEST(UiArt, BackdropMaskIsSolidBlack) {
    Image img = draw(pic("mask_black.png"));
    ASSERT_GT(img.px.size(), 0u);
    for (uint32_t p : img.px) EXPECT_EQ(p, 0xff000000u);
}

TEST(UiArt, LotteryWheelShowsEachPrizeAtItsAngle) {
    // Skill sectors are blue; coin sectors warm. The prize at angle A sits A degrees counter-clockwise from
    // the top of the unturned wheel.
    struct Sector {
        int angle;
        bool skill;
    };
    const Picture& p = pic("lottery_circle_board.png");
    Image img = draw(p);
    double cx = p.w / 2.0, cy = p.h / 2.0, r = p.w / 2.0 * 0.72;
    for (Sector s : {Sector{0, false}, Sector{45, true}, Sector{90, false}, Sector{135, false},
                     Sector{180, true}, Sector{225, false}, Sector{270, true}, Sector{315, false}}) {
        // Just off the sector's centre line so the picture on it does not decide.
        double a = (s.angle + 15) * M_PI / 180;
        int x = int(cx - std::sin(a) * r), y = int(cy - std::cos(a) * r);
        uint32_t px = img.at(x, y);
        int red = int((px >> 16) & 255u), blue = int(px & 255u);
        EXPECT_EQ(blue > red, s.skill) << "sector at " << s.angle << " degrees";
    }
    // The wheel and its pointer fit on the board around the wheel centre (bw/5 + 20, bh/2).
    const Picture& board = pic("lottery_background.png");
    double kx = board.w / 5.0 + 20;
    EXPECT_GE(kx - p.w / 2.0, 0);
    EXPECT_LE(p.h, board.h);
    double tip = board.h - 10 - pic("lottery_triangle.png").h / 2.0, rim = board.h / 2.0 + p.h / 2.0;
    EXPECT_GT(tip, rim - 30) << "pointer reaches into the prizes";
    EXPECT_LT(tip, rim + 20) << "pointer hangs clear of the wheel";
}

TEST(UiArt, LogoWingPiecesShareOneCanvasPerSide) {
    for (const char* side : {"homelogo_left%d.png", "homelogo_right%d.png"}) {
        int n = side[9] == 'l' ? 5 : 4;
        for (int i = 2; i <= n; ++i) {
            EXPECT_EQ(pic(fmt(side, i)).w, pic(fmt(side, 1)).w);
            EXPECT_EQ(pic(fmt(side, i)).h, pic(fmt(side, 1)).h);
        }
        // Each piece reaches out past the logo's edge from the shared anchor at the canvas centre.
        const Picture& p = pic(fmt(side, 1));
        Image img = draw(p);
        bool left = side[9] == 'l';
        int reach = 0;
        for (int x = 0; x < img.width; ++x)
            for (int y = 0; y < img.height; ++y)
                if (Image::alphaOf(img.at(x, y)) > 0)
                    reach = std::max(reach, left ? img.width / 2 - x : x - img.width / 2);
        EXPECT_GT(reach, left ? 100 + 60 : 80 + 60) << side;
    }
}

}  // namespace
}  // namespace assetgen
