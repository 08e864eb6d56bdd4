#include "screens/map/ui_map_info_layer.h"

#include "tests/screens/home/front_test_support.h"

namespace {

using ih_test::FrontWorld;

class UIMapInfoLayerTest : public FrontWorld {
  protected:
    // The info of a stage opened from the map as a tap on its part opens it.
    UIMapInfoLayer* openStage(int stage) {
        UIMapScene* m = showMap(stage > 8 ? 2 : 1);
        tapAt(pointOnPart(m->partOfStage(stage), true));
        seconds(0.6f);
        return info();
    }
};

TEST_F(UIMapInfoLayerTest, ReachedStagesGetTheStartButtonAndLaterOnesTheNotOpenNotice) {
    setProgress(3);
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE(stage);
        UIMapInfoLayer* i = openStage(stage);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->stage, stage);
        bool open = stage <= 3;
        EXPECT_EQ(i->startButton != nullptr, open);
        EXPECT_EQ(i->notOpenText != nullptr, !open);
        EXPECT_TRUE(shows(i->maskSprite.get(), "mask_black.png"));
        EXPECT_EQ(i->maskSprite->opacity(), 200);
        EXPECT_EQ(countFrame(i->panel.get(), "mission_map_boss_icon" + std::to_string(stage) + ".png"), 1);
        EXPECT_EQ(countFrame(i->panel.get(), "mission_map_pop_text" + std::to_string(stage) + ".png"), 1);
        EXPECT_EQ(countFrame(i->content.get(), "mission_map_part" + std::to_string(stage) + ".png"), 1);
        eng::Director::get().reset();
    }
}

TEST_F(UIMapInfoLayerTest, StartActsOnceAndStartsTheChosenStage) {
    setProgress(4);
    UIMapInfoLayer* i = openStage(2);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(flags()->m_CurrentStage, 1);
    tap(i->startButton.get());
    // Had the second press acted, its later switch (to stage 4) would win.
    flags()->m_CurrentStage = 3;
    tap(i->startButton.get());
    flags()->m_CurrentStage = 1;
    ticks(1);
    startFromUpgrade();
    ASSERT_TRUE(inGame());
    EXPECT_EQ(OrvGlobal::shared()->levelId, 2);
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3") >= 2, true) << "both presses click";
}

TEST_F(UIMapInfoLayerTest, TouchesOutsideItsButtonsStayOnThePanel) {
    setProgress(2);
    UIMapInfoLayer* i = openStage(1);
    ASSERT_NE(i, nullptr);
    UIMapScene* m = map();
    // The map's back and continue buttons and another stage's part lie under the panel's veil.
    tap(m->backButton.get());
    tap(m->continueButton.get());
    tapAt(pointOnPart(m->partOfStage(2), true));
    seconds(1);
    EXPECT_EQ(map(), m);
    EXPECT_EQ(info(), i);
    EXPECT_EQ(i->stage, 1);
    // Its close button gives the map back.
    tap(i->closeButton.get());
    EXPECT_EQ(info(), nullptr);
    EXPECT_FALSE(m->isBusy);
    tapAt(pointOnPart(m->partOfStage(2), true));
    seconds(0.6f);
    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(info()->stage, 2);
}

}  // namespace
