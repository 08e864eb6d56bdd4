// Pictures that stand on their own (scenery, aircraft, bosses, pickups, effects, UI pieces) must fit
// inside their frame: ink on the outermost row or column is a shape cut off by the frame's edge, which
// the eye catches at once on screen. Only pictures made to continue past their edge may touch it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <regex>
#include <sstream>

#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/edge_rule.h"
#include "tools/assetgen/generator.h"

namespace assetgen {
namespace {

// Every picture the generator writes: sheet frames, loose images and particle textures.
std::vector<const Picture*> everyPicture() {
    std::vector<const Picture*> all;
    const Catalogue& cat = gameCatalogue();
    for (const SheetEntry& s : cat.sheets)
        for (const Picture& p : s.frames) all.push_back(&p);
    for (const ImageEntry& i : cat.images) all.push_back(&i.picture);
    for (const ParticleEntry& p : cat.particles) all.push_back(&p.texture);
    return all;
}

Image draw(const Picture& p, int density) {
    Canvas c(p.w, p.h, density);
    p.draw(c);
    return c.finish();
}

// "name: sides" for every picture cut by an edge it may not touch.
std::vector<std::string> cutPictures(const std::vector<const Picture*>& pictures, int density) {
    std::vector<std::string> cut;
    std::mutex m;
    parallelFor(pictures.size(), 0, [&](size_t i) {
        const Picture& p = *pictures[i];
        int bad = inkedSides(draw(p, density)) & ~sidesAllowedToTouch(p.name);
        if (!bad) return;
        std::lock_guard<std::mutex> lock(m);
        cut.push_back(p.name + ": " + edgeSideNames(bad));
    });
    std::sort(cut.begin(), cut.end());
    return cut;
}

std::string joined(const std::vector<std::string>& lines) {
    std::ostringstream s;
    for (const std::string& l : lines) s << "\n  " << l;
    return s.str();
}

TEST(AssetgenEdgeRule, NoPictureIsCutByItsFrame) {
    std::vector<const Picture*> all = everyPicture();
    ASSERT_GT(all.size(), 500u);
    for (int density : {1, 2}) {
        std::vector<std::string> cut = cutPictures(all, density);
        EXPECT_TRUE(cut.empty()) << "density " << density << ", cut by the frame:" << joined(cut);
    }
}

TEST(AssetgenEdgeRule, EveryAllowanceNamesPicturesThatReachTheirEdge) {
    // A listed picture that no longer touches any edge should leave the list, so it is held to the rule.
    std::vector<const Picture*> all = everyPicture();
    for (const EdgeAllowance& a : edgeAllowances()) {
        std::regex re(a.pattern);
        int matched = 0, touching = 0;
        for (const Picture* p : all) {
            if (!std::regex_match(p->name, re)) continue;
            ++matched;
            touching += inkedSides(draw(*p, 1)) != 0;
        }
        EXPECT_GT(matched, 0) << a.pattern << " matches nothing";
        EXPECT_EQ(touching, matched) << a.pattern
                                     << " holds pictures inside their frame: hold them to the rule";
    }
}

// The rule itself, on small pictures made for it: a disc inside its frame passes, the same disc moved
// so the frame cuts it fails on exactly the cut side, and a faint glow on the edge passes.
TEST(AssetgenEdgeRule, FindsTheSideAShapeIsCutOn) {
    struct Case {
        const char* what;
        double cx, cy, r, alpha;
        int sides;
    };
    const Case cases[] = {
        {"inside", 20, 20, 15, 1.0, 0},
        {"cut on the right", 30, 20, 15, 1.0, kEdgeRight},
        {"cut on the top", 20, 8, 15, 1.0, kEdgeTop},
        {"cut in a corner", 2, 38, 15, 1.0, kEdgeLeft | kEdgeBottom},
        {"a faint glow", 20, 20, 30, 0.05, 0},
        {"touching with one texel", 20, 20, 20.2, 1.0, kEdgeAll},
    };
    for (const Case& c : cases) {
        Picture p{"test_disc.png", 40, 40, [c](Canvas& cv) {
                      cairo_t* cr = cv.cr();
                      cairo_set_source_rgba(cr, 1, 0.5, 0, c.alpha);
                      cairo_arc(cr, c.cx, c.cy, c.r, 0, 2 * M_PI);
                      cairo_fill(cr);
                  }};
        for (int density : {1, 2}) EXPECT_EQ(inkedSides(draw(p, density)), c.sides) << c.what;
        std::vector<std::string> cut = cutPictures({&p}, 1);
        EXPECT_EQ(cut.empty(), c.sides == 0) << c.what;
    }
}

// A real picture drawn a quarter of its size off to one side, as a slip in its drawing would leave it,
// is caught on that side; drawn in place it passes.
TEST(AssetgenEdgeRule, CatchesACataloguePictureDrawnPastItsFrame) {
    const Picture* body = nullptr;
    for (const Picture* p : everyPicture())
        if (p->name == "tanke1_body_level0.png") body = p;
    ASSERT_NE(body, nullptr);
    struct Case {
        double dx, dy;
        int sides;
    };
    for (Case c :
         {Case{0, 0, 0}, Case{0.25, 0, kEdgeRight}, Case{-0.25, 0, kEdgeLeft}, Case{0, -0.4, kEdgeTop}}) {
        Picture clipped{body->name, body->w, body->h, [body, c](Canvas& cv) {
                            cairo_translate(cv.cr(), c.dx * body->w, c.dy * body->h);
                            body->draw(cv);
                        }};
        std::vector<std::string> cut = cutPictures({&clipped}, 1);
        if (c.sides == 0) {
            EXPECT_TRUE(cut.empty()) << joined(cut);
        } else {
            ASSERT_EQ(cut.size(), 1u) << "shifted by " << c.dx << ", " << c.dy;
            EXPECT_EQ(cut[0], body->name + ": " + edgeSideNames(c.sides));
        }
    }
}

// The automatic shrink is a safety net, not a way to draw: a picture shrunk far looks squashed or too
// small beside its neighbours, and frames of one animation shrunk by different amounts jump in size.
TEST(AssetgenEdgeRule, PicturesAreDrawnToFitRatherThanShrunk) {
    constexpr double kLeast = 0.9;
    const Catalogue& cat = gameCatalogue();
    std::vector<std::string> far;
    for (const FitShrink& f : cat.shrunkToFit)
        if (std::min(f.sx, f.sy) < kLeast)
            far.push_back(f.name + ": " + std::to_string(f.sx) + " x " + std::to_string(f.sy));
    EXPECT_TRUE(far.empty()) << "shrunk below " << kLeast << ", redraw them to fit:" << joined(far);
    // Pictures redrawn to stand inside their frames, animations whose frames must keep one size among them.
    const std::regex drawnToFit(
        R"(tank2_transform\d+\.png|(missile|track)_ejection\d\.png|enemy_weapon_(bomb\d|track)\.png|)"
        R"(self_weapon_(track|rocket)\.png|shandian\d\.png|enemy_aircraft_(zsj_lxj_\d|hyzsj(_\d)?)\.png|)"
        R"(lottery_each_item\d\.png|game/scene_senlin_obj_4\.png\.webp|gaming_progress_bar\.png|)"
        R"(gaming_scene_explode_cloud_red2\.png|upgrade_scene_tank_box_\w+\.png|boss_shamo_body_1\.png|)"
        R"(game/warningsign\.png)");
    std::vector<std::string> shrunk;
    for (const FitShrink& f : cat.shrunkToFit)
        if (std::regex_match(f.name, drawnToFit)) shrunk.push_back(f.name);
    EXPECT_TRUE(shrunk.empty()) << "drawn past their frames again:" << joined(shrunk);
}

// What the shrink records: the factor on the axis that spilled, none on the other, smallest first.
TEST(AssetgenEdgeRule, RecordsHowFarEachPictureWasShrunk) {
    auto disc = [](const char* name, double cx, double cy) {
        return Picture{name, 40, 40, [cx, cy](Canvas& cv) {
                           cairo_set_source_rgba(cv.cr(), 1, 0.5, 0, 1);
                           cairo_arc(cv.cr(), cx, cy, 15, 0, 2 * M_PI);
                           cairo_fill(cv.cr());
                       }};
    };
    Catalogue cat;
    cat.addFrame("test/sheet.plist", disc("inside.png", 20, 20));
    cat.addFrame("test/sheet.plist", disc("past_right.png", 30, 20));
    cat.addImage(disc("past_top.png", 20, 3));
    fitInsideFrames(cat);
    ASSERT_EQ(cat.shrunkToFit.size(), 2u);
    EXPECT_EQ(cat.shrunkToFit[0].name, "past_top.png");  // spilled further, so shrunk more
    EXPECT_EQ(cat.shrunkToFit[0].sx, 1);
    EXPECT_LT(cat.shrunkToFit[0].sy, cat.shrunkToFit[1].sx);
    EXPECT_EQ(cat.shrunkToFit[1].name, "past_right.png");
    EXPECT_LT(cat.shrunkToFit[1].sx, 1);
    EXPECT_EQ(cat.shrunkToFit[1].sy, 1);
    // Drawn at the recorded factors, both now pass the rule.
    std::vector<const Picture*> fitted = {&cat.sheets[0].frames[1], &cat.images[0].picture};
    EXPECT_TRUE(cutPictures(fitted, 1).empty()) << joined(cutPictures(fitted, 1));
}

}  // namespace
}  // namespace assetgen
