#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/ironhail_app.h"
#include "engine/app/headless.h"
#include "tests/screens/home/front_test_support.h"

namespace {

// The game as a player starts it: the launch without a chosen stage, then taps at the screen places
// where the buttons are drawn.
class FrontScenario : public ih_test::FrontWorld {
  protected:
    void SetUp() override {
        FrontWorld::SetUp();
        driver_ = std::make_unique<eng::HeadlessDriver>();
        ASSERT_TRUE(driver_->ok());
    }
    void TearDown() override {
        driver_.reset();
        FrontWorld::TearDown();
    }
    // The drawn colour under a point changes when the button there is pressed and let go: the
    // touches land where the player sees the button.
    void tapDrawn(eng::Vec2 p) {
        driver_->render();
        driver_->tap(p);
    }
    std::unique_ptr<eng::HeadlessDriver> driver_;
};

TEST_F(FrontScenario, APlayerTapsFromHomeThroughTheMapAndStageInfoIntoAGameOfTheChosenStage) {
    setProgress(4);
    IronhailApp app;
    ASSERT_TRUE(app.didFinishLaunching());
    driver_->step(2 * 60);
    UIHomeScene* h = home();
    ASSERT_NE(h, nullptr) << "the launch opens the home screen";
    EXPECT_FALSE(inGame());

    // The start button sits in the middle of the slid-in panel.
    eng::Size v = eng::Director::get().visibleSize();
    eng::Vec2 start(v.width / 2, h->startButton->contentSize().height + 20);
    EXPECT_EQ(worldPosOf(h->startButton.get()), start);
    tapDrawn(start);
    driver_->step(1);
    UIMapScene* m = map();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->currentPage, 1);

    // Stage 3's region, where its mask takes the touch.
    eng::Vec2 part = pointOnPart(m->partOfStage(3), true);
    tapDrawn(part);
    driver_->step(40);
    UIMapInfoLayer* i = info();
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->stage, 3);

    tapDrawn(worldPosOf(i->startButton.get()));
    driver_->step(1);
    // The weapon upgrade scene comes first; its start button begins the game.
    UIWeaponUpgradeScene* up = upgrade();
    ASSERT_NE(up, nullptr);
    driver_->step(int((UIWeaponUpgradeLayer::kOpeningTime + 0.1f) * 60));
    tapDrawn(worldPosOf(up->layer->m_StartButton.get()));
    driver_->step(1);
    ASSERT_TRUE(inGame());
    EXPECT_EQ(flags()->m_CurrentStage, 2);
    EXPECT_EQ(OrvGlobal::shared()->levelId, 3);
    // It runs: past the start banner into play.
    driver_->step(5 * 60);
    EXPECT_EQ(gameState, gsPlaying);
    const std::vector<std::string> pages{"UIHomeScene", "UIMapScene", "UIWeaponUpgradeScene"};
    EXPECT_EQ(pagesOf("startPage"), pages);
    EXPECT_EQ(pagesOf("endPage"), pages);
}

}  // namespace
