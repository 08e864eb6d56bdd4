// Pictures that stand on their own (scenery, aircraft, bosses, pickups, effects, UI pieces) must fit
// inside their frame: ink on the outermost row or column is a shape cut off by the frame's edge, which
// the eye catches at once on screen. Only pictures made to continue past their edge may touch it.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace assetgen
