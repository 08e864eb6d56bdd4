/*
 * Drives the stage map through taps, the back key and simulated time, and checks what it draws and
 * which stage's info it opens. setProgress takes the next stage to play, counted from 1, while
 * m_CurrentStage counts from 0, so stage 5 is stored as 4. A page holds eight stages, and list k
 * of its way points is the path leading on from the page's stage k + 1. Turning the page replaces
 * the scene, so the tests ask map() again after a switch.
 */
#include "screens/map/ui_map_scene.h"

#include "screens/hud/ingame_flow.h"
#include "screens/map/map_paths.h"
#include "tests/screens/home/front_test_support.h"

namespace {

using ih_test::FrontWorld;

// Tells dots by sprite frame and position, because the background holds other sprites, such as the
// flash, among the same children.
class UIMapSceneTest : public FrontWorld {
  protected:
    // Dots drawn at the points of list k of the page.
    static int dotsOnList(UIMapScene* m, int k) {
        const auto& pts = map_paths::wayPoints(m->currentPage, k);
        int n = 0;
        for (eng::Node* c : m->mapBackground->children()) {
            if (!shows(dynamic_cast<eng::Sprite*>(c), "map_point.png")) continue;
            for (const auto& p : pts)
                if (c->position() == eng::Vec2(float(p.x), float(p.y))) {
                    ++n;
                    // Leaving the loop here counts a dot once even if the list named its point
                    // twice.
                    break;
                }
        }
        return n;
    }
    static int allDots(UIMapScene* m) { return countFrame(m->mapBackground.get(), "map_point.png"); }
};

TEST_F(UIMapSceneTest, SpotsShowWhatIsClearedNextAndClosed) {
    struct Case {
        int progress, page, green, red, grey, dots;
    };
    // Page 1 lists hold 13 + 15 + 26 + 11 + 9 + 30 + 15 + 1 points.
    const Case cases[] = {{1, 1, 0, 1, 7, 0},
                          {4, 1, 3, 1, 4, 13 + 15 + 26},
                          {9, 1, 8, 0, 0, 120},
                          {9, 2, 0, 1, 7, 0},
                          {17, 2, 8, 0, 0, 12 + 22 + 12 + 14 + 10 + 15 + 28 + 1}};
    // Progress 4 on page 1 means stages 1 to 3 are cleared (green), 4 is next (red) and 5 to 8 are
    // closed (grey), with the first three lists drawn: 13 + 15 + 26 = 54 dots. Progress 9 clears
    // the whole page, so the red spot and its flash are found on page 2 instead, at stage 9.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "progress " << c.progress << " page " << c.page);
        setProgress(c.progress);
        UIMapScene* m = showMap(c.page);
        ASSERT_NE(m, nullptr);
        eng::Node* bg = m->mapBackground.get();
        EXPECT_EQ(countFrame(bg, "mission_map_spot_green.png"), c.green);
        EXPECT_EQ(countFrame(bg, "mission_map_spot_red.png"), c.red);
        EXPECT_EQ(countFrame(bg, "mission_map_spot_grey.png"), c.grey);
        EXPECT_EQ(countFrame(bg, "mission_map_spot_flash.png"), c.red);
        EXPECT_EQ(allDots(m), c.dots);
        eng::Director::get().reset();
    }
    // The flash pulses on the red spot of stage 1.
    setProgress(1);
    UIMapScene* m = showMap(1);
    EXPECT_EQ(m->currentSpotPos, eng::Vec2(356, 249));
    eng::Node* flash = nullptr;
    for (eng::Node* c : m->mapBackground->children())
        if (shows(dynamic_cast<eng::Sprite*>(c), "mission_map_spot_flash.png")) flash = c;
    ASSERT_NE(flash, nullptr);
    seconds(0.5f);
    EXPECT_NEAR(flash->scale(), 1.0f, 0.1f);
    EXPECT_LT(flash->opacity(), 200);
}

TEST_F(UIMapSceneTest, ATouchInsideAPartsRectangleButOutsideItsMaskIsNotClaimed) {
    setProgress(3);
    UIMapScene* m = showMap(1);
    // Below everything: catches whatever the parts let through.
    int fellThrough = 0;
    eng::Node* floor = eng::Node::create();
    // Order -10 puts the node under the parts, so its listener hears a touch only after they have
    // let it pass.
    m->addChild(floor, -10);
    eng::TouchListener* l = eng::TouchListener::create();
    l->onBegan = [&](eng::Touch&) {
        ++fellThrough;
        return true;
    };
    eng::Director::get().input().addTouchListener(l, floor);

    eng::Sprite* part = m->partOfStage(5);
    ASSERT_NE(part, nullptr);
    // Inside the picture of stage 5, where neither its mask nor any other part's is set.
    eng::Vec2 outside = pointOnPart(part, false);
    eng::Vec2 local = part->convertToNodeSpace(outside);
    ASSERT_TRUE(local.x >= 0 && local.y >= 0 && local.x <= part->contentSize().width &&
                local.y <= part->contentSize().height);
    tapAt(outside);
    seconds(1);
    EXPECT_EQ(fellThrough, 1);
    EXPECT_FALSE(m->isBusy);
    EXPECT_EQ(info(), nullptr);

    tapAt(pointOnPart(part, true));
    EXPECT_EQ(fellThrough, 1);
    EXPECT_TRUE(m->isBusy);
    EXPECT_EQ(flags()->m_CurrentStage, 4);
    seconds(0.6f);
    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(info()->stage, 5);
    // While it is open the map's parts take nothing, even on their masks.
    eng::Touch t;
    t.location = pointOnPart(m->partOfStage(1), true);
    // Calls the handler itself: a tap would be stopped by the open panel and would not show
    // whether the scene refuses it.
    EXPECT_FALSE(m->OnTouchBegan(m->partOfStage(1), t));
}

TEST_F(UIMapSceneTest, AfterAWinFromFiveToSixThePathGrowsOneDotATenthThenStageSixOpens) {
    setProgress(6);
    // The state after a win of stage 5: index 4 is still the current one, stage 6 is reached and
    // the flag is up. One tick into the map the flag must be down and the index moved on to 5,
    // before the new path has its first dot.
    flags()->m_CurrentStage = 4;
    flags()->m_NewStageUnlocked = true;
    IngameFlow::GoMap();
    ticks(1);
    UIMapScene* m = map();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->currentPage, 1);
    EXPECT_TRUE(m->isAnimating);
    EXPECT_FALSE(flags()->m_NewStageUnlocked);
    EXPECT_EQ(flags()->m_CurrentStage, 5);
    // The earlier paths are there at once; the one from stage 5 is empty.
    EXPECT_EQ(dotsOnList(m, 3), 11);
    EXPECT_EQ(dotsOnList(m, 4), 0);
    std::vector<int> grown;
    // Each round runs a tenth of a second. List 4 holds 9 points, but the growing path puts down 7
    // dots, so the eighth round adds none and the animation is over by its end.
    for (int tenth = 1; tenth <= 8; ++tenth) {
        ticks(6);
        grown.push_back(dotsOnList(m, 4));
    }
    EXPECT_EQ(grown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7}));
    EXPECT_FALSE(m->isAnimating);
    EXPECT_EQ(UIMapScene::wayPointCounter, 1);
    EXPECT_EQ(info(), nullptr) << "the zoom is still flying";
    seconds(0.6f);
    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(info()->stage, 6);
    EXPECT_NE(info()->startButton.get(), nullptr);
}

TEST_F(UIMapSceneTest, ContinueOpensTheNextStageSwitchingPageWhenItLiesOnTheOther) {
    struct Case {
        int progress, page, endPage;
    };
    // Progress 12 lies on page 2 (stages 9 to 16), so page 1 has to switch to it, while progress
    // 10 is already on the page shown.
    const Case cases[] = {{3, 1, 1}, {12, 1, 2}, {5, 2, 1}, {10, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "progress " << c.progress << " page " << c.page);
        setProgress(c.progress);
        UIMapScene* m = showMap(c.page);
        tap(m->continueButton.get());
        seconds(1.5f);
        ASSERT_NE(map(), nullptr);
        EXPECT_EQ(map()->currentPage, c.endPage);
        ASSERT_NE(info(), nullptr);
        EXPECT_EQ(info()->stage, c.progress);
        EXPECT_EQ(flags()->m_CurrentStage, c.progress - 1);
        eng::Director::get().reset();
    }
}

TEST_F(UIMapSceneTest, PageButtonsTurnToTheOtherPageOnlyFromTheirOwn) {
    struct Case {
        int page;
        bool next;
        int endPage;
    };
    const Case cases[] = {{1, true, 2}, {1, false, 1}, {2, false, 1}, {2, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << (c.next ? " next" : " previous"));
        setProgress(12);
        UIMapScene* m = showMap(c.page);
        tap(c.next ? m->nextPageButton.get() : m->prevPageButton.get());
        seconds(0.5f);
        ASSERT_NE(map(), nullptr);
        EXPECT_EQ(map()->currentPage, c.endPage);
        // Next on page 2 and previous on page 1 must leave the very same scene running. After a
        // real turn m is no longer the running scene, so it is only compared here.
        EXPECT_EQ(map() == m, c.page == c.endPage);
        EXPECT_EQ(info(), nullptr);
        eng::Director::get().reset();
    }
}

TEST_F(UIMapSceneTest, BackLeavesForHomeButWithTheInfoOpenOnlyClosesIt) {
    setProgress(2);
    UIMapScene* m = showMap(1);
    EXPECT_EQ(pagesOf("startPage"), std::vector<std::string>{"UIMapScene"});
    tap(m->continueButton.get());
    seconds(1);
    ASSERT_NE(info(), nullptr);
    backKey();
    ticks(1);
    EXPECT_EQ(info(), nullptr);
    EXPECT_EQ(map(), m);
    EXPECT_FALSE(m->isBusy);
    backKey();
    ticks(1);
    EXPECT_EQ(map(), nullptr);
    EXPECT_NE(home(), nullptr);
    // A single entry: closing the info with the first back key must not count as leaving the page.
    EXPECT_EQ(pagesOf("endPage"), std::vector<std::string>{"UIMapScene"});
    // The back button does the same.
    UIMapScene* again = showMap(1);
    tap(again->backButton.get());
    ticks(1);
    EXPECT_NE(home(), nullptr);
}

}  // namespace

namespace {

TEST_F(UIMapSceneTest, APathWithNoStageToOpenOnItsPageLeavesTheMapUsable) {
    // The last stage won: the path has no further stage on the page to open.
    setProgress(17);
    UIMapScene::wayPointCounter = 5;  // left by a map that was closed while its path grew
    UIMapScene* m = showMap(2, true);
    // The counter is static and outlives a scene, so a new map has to put it back to 1 or the old
    // value would carry over into the next path.
    EXPECT_EQ(UIMapScene::wayPointCounter, 1);
    // With stage 16 won there is no stage 17 on the page, so no info comes up at the end of the
    // path; both flags still have to clear for the map to take the tap below.
    seconds(1);
    EXPECT_FALSE(m->isAnimating);
    EXPECT_FALSE(m->isBusy);
    EXPECT_EQ(info(), nullptr);
    tapAt(pointOnPart(m->partOfStage(16), true));
    seconds(0.6f);
    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(info()->stage, 16);
}

}  // namespace
