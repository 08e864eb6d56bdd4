#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/app/headless.h"
#include "screens/map/map_paths.h"
#include "screens/map/ui_map_info_layer.h"
#include "screens/map/ui_map_scene.h"
#include "tests/screens/home/front_test_support.h"
#include "ui/kit/qal_focus.h"
#include "ui/kit/qal_focus_point.h"

namespace {

using ih_test::FrontWorld;

struct Step {
    int dx, dy;
};
constexpr Step kArrows[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

class MapFocusTest : public FrontWorld {
  protected:
    static eng::Node* root() { return eng::Director::get().runningScene(); }

    static QalFocusPoint* pointOf(eng::Node* part) {
        for (eng::Node* c : part->children())
            if (auto* p = dynamic_cast<QalFocusPoint*>(c)) return p;
        return nullptr;
    }

    // Replays a walk of arrow presses on a fresh focus, as a player starting on the screen would.
    static void replay(QalFocus& focus, const std::vector<Step>& walk) {
        focus.Clear();
        focus.Move(root(), 0, 0);
        for (Step s : walk) focus.Move(root(), s.dx, s.dy);
    }

    // Every target the arrows can reach from the first focus, with a walk that gets there.
    static std::map<eng::Node*, std::vector<Step>> walks() {
        std::map<eng::Node*, std::vector<Step>> found;
        QalFocus focus;
        replay(focus, {});
        if (!focus.Focused()) return found;
        found[focus.Focused()] = {};
        std::vector<eng::Node*> frontier{focus.Focused()};
        while (!frontier.empty()) {
            eng::Node* from = frontier.back();
            frontier.pop_back();
            for (Step s : kArrows) {
                std::vector<Step> walk = found[from];
                replay(focus, walk);
                focus.Move(root(), s.dx, s.dy);
                eng::Node* to = focus.Focused();
                if (!to || found.count(to)) continue;
                walk.push_back(s);
                found[to] = walk;
                frontier.push_back(to);
            }
        }
        return found;
    }
};

// Every region of a page can be reached with the arrows, shows that it has the focus, and Confirm opens
// the info of that very stage, reached or closed, as a tap on it does.
TEST_F(MapFocusTest, TheArrowsReachEveryStageRegionAndConfirmOpensThatStagesInfo) {
    struct Case {
        int page, stage;
    };
    const Case cases[] = {{1, 1}, {1, 3}, {1, 5}, {1, 6}, {1, 8}, {2, 9}, {2, 12}, {2, 16}};
    setProgress(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << " stage " << c.stage);
        UIMapScene* m = showMap(c.page);
        ASSERT_NE(m, nullptr);
        const auto found = walks();
        std::vector<eng::Node*> reachable = QalFocus::Reachable(root());
        for (int k = 0; k < map_paths::kStagesPerPage; ++k) {
            eng::Sprite* part = m->partOfStage(map_paths::kStagesPerPage * (c.page - 1) + k + 1);
            ASSERT_NE(part, nullptr);
            QalFocusPoint* point = pointOf(part);
            ASSERT_NE(point, nullptr);
            EXPECT_NE(std::find(reachable.begin(), reachable.end(), point), reachable.end()) << "part " << k;
            EXPECT_TRUE(found.count(point)) << "the arrows reach part " << k;
            // The focus taps where the region itself takes the touch, not just its box.
            EXPECT_TRUE(m->PartTakes(part, QalFocus::Centre(point))) << "part " << k;
        }
        eng::Sprite* part = m->partOfStage(c.stage);
        QalFocusPoint* point = pointOf(part);
        ASSERT_TRUE(found.count(point));
        QalFocus focus;
        replay(focus, found.at(point));
        ASSERT_EQ(focus.Focused(), point);
        EXPECT_TRUE(point->IsFocused());
        // The mark shows on the focused region only.
        int lit = 0;
        for (eng::Node* n : part->children()) lit += n != point && n->isVisible();
        EXPECT_EQ(lit, 1) << "the focused region is lit";
        const int clicks = sounds().effectPlayCount("wav/click.mp3");
        ASSERT_TRUE(focus.Press(root()));
        EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), clicks + 1);
        seconds(1.0f);
        ASSERT_TRUE(m->infoLayer);
        EXPECT_EQ(m->infoLayer->stage, c.stage);
        EXPECT_EQ(bool(m->infoLayer->startButton), c.stage <= 5);
        // Behind the info panel the regions are out of reach.
        reachable = QalFocus::Reachable(root());
        for (int k = 0; k < map_paths::kStagesPerPage; ++k) {
            eng::Sprite* other = m->partOfStage(map_paths::kStagesPerPage * (c.page - 1) + k + 1);
            EXPECT_EQ(std::find(reachable.begin(), reachable.end(), pointOf(other)), reachable.end());
        }
        eng::Director::get().reset();
    }
}

// The focused region is drawn lit up, and only it: the player sees where Enter will go.
TEST_F(MapFocusTest, TheFocusedRegionIsDrawnBrighter) {
    eng::HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    setProgress(5);
    UIMapScene* m = showMap(1);
    ASSERT_NE(m, nullptr);
    eng::Director& d = eng::Director::get();
    auto brightness = [&](eng::Node* point) {
        eng::Vec2 px = d.pointToPixel(QalFocus::Centre(point));
        eng::Color4B c = driver.pixel(int(px.x), int(px.y));
        return int(c.r) + c.g + c.b;
    };
    QalFocusPoint* city = pointOf(m->partOfStage(2));
    QalFocusPoint* snow = pointOf(m->partOfStage(3));
    driver.render();
    const int cityBefore = brightness(city), snowBefore = brightness(snow);
    const auto found = walks();
    ASSERT_TRUE(found.count(city));
    QalFocus focus;
    replay(focus, found.at(city));
    driver.render();
    if (const char* dir = std::getenv("IRONHAIL_SHOT_DIR"); dir && *dir) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(driver.savePng(std::string(dir) + "/map_focus.png"));
    }
    EXPECT_GT(brightness(city), cityBefore + 30);
    EXPECT_EQ(brightness(snow), snowBefore);
}

}  // namespace
