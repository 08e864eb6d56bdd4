#include "game/fx/lianji_con.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "game/enemies/enemy_con.h"
#include "tests/app/game_fixture.h"
#include "ui/kit/qal_label_png.h"
#include "ui/kit/qal_plist_loader.h"

namespace {

// The combo counter of a game that is being played; the scene ages it every frame.
class LianJiConScenario : public ih_test::GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        // Another suite may have emptied the frame cache behind the loader's back: load afresh.
        Common::QalPlistLoader::GetInstance()->RemoveAll();
        game = startGame(1);
        ticksWhile(gsStart);
        ticksWhile(gsIntro);
        ASSERT_EQ(gameState, gsPlaying);
        combo = LianJiCon::shared();
    }
    // The level director keeps sending enemies that the tank shoots down, which would add kills of
    // their own: clear them before every tick so only the test's kills count.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            EnemyCon::clearAll();
            GameWorld::ticks(1);
        }
    }
    GameScene* game = nullptr;
    LianJiCon* combo = nullptr;
};

TEST_F(LianJiConScenario, StartsHiddenInTheUpperRightCorner) {
    eng::Size win = eng::Director::get().winSize();
    EXPECT_EQ(combo->getLIanJICount(), 0);
    EXPECT_FLOAT_EQ(combo->getLianjiTimeLimit(), 3.0f);
    EXPECT_EQ(combo->caption->parent(), game);
    EXPECT_EQ(combo->countLabel->parent(), game);
    EXPECT_EQ(combo->caption->localZ(), 99);
    EXPECT_EQ(combo->caption->position(), Vec2(win.width - 100, win.height - 150));
    EXPECT_EQ(combo->countLabel->position(), Vec2(win.width - 200, win.height - 150));
    EXPECT_EQ(combo->countLabel->getLabelType(), labelPng_right);
    EXPECT_FALSE(combo->caption->isVisible());
    EXPECT_FALSE(combo->countLabel->isVisible());
}

TEST_F(LianJiConScenario, KillsWithinThreeSecondsCountUpAndTheComboEndsAfterThem) {
    combo->killEnemy();  // 0 s
    ticks(1);
    EXPECT_EQ(combo->countLabel->getCurrentNum(), 1);
    EXPECT_TRUE(combo->caption->isVisible());
    EXPECT_TRUE(combo->countLabel->isVisible());
    ticks(59);  // 1 s
    combo->killEnemy();
    ticks(1);
    EXPECT_EQ(combo->countLabel->getCurrentNum(), 2);
    ticks(89);  // 2.5 s
    combo->killEnemy();
    ticks(1);
    EXPECT_EQ(combo->countLabel->getCurrentNum(), 3);
    ticks(175);  // just under 3 s after the last kill
    EXPECT_EQ(combo->getLIanJICount(), 3);
    EXPECT_TRUE(combo->countLabel->isVisible());
    ticks(10);  // past 5.5 s
    EXPECT_EQ(combo->getLIanJICount(), 0);
    EXPECT_FALSE(combo->caption->isVisible());
    EXPECT_FALSE(combo->countLabel->isVisible());
    ticks(24);  // 6 s
    combo->killEnemy();
    ticks(1);
    EXPECT_EQ(combo->countLabel->getCurrentNum(), 1);
    EXPECT_TRUE(combo->caption->isVisible());
}

TEST_F(LianJiConScenario, TwoKillsInOneFrameCountTwoAndPopTwice) {
    combo->killEnemy();
    combo->killEnemy();
    EXPECT_EQ(combo->getLIanJICount(), 2);
    EXPECT_EQ(combo->caption->runningActionCount(), 2);
    EXPECT_EQ(combo->countLabel->runningActionCount(), 2);
    ticks(6);
    // The pop swells past its mark, then settles at full size.
    EXPECT_GT(combo->caption->scale(), 1.0f);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(combo->caption->scale(), 1.0f);
    EXPECT_EQ(combo->caption->runningActionCount(), 0);
}

TEST_F(LianJiConScenario, ClearRemovesTheNodesAndTheNextGameGetsAFreshCounter) {
    combo->killEnemy();
    eng::RefPtr<eng::Sprite> caption = combo->caption;
    LianJiCon::clear();
    EXPECT_FALSE(LianJiCon::exists());
    EXPECT_EQ(caption->parent(), nullptr);
    LianJiCon* fresh = LianJiCon::shared();
    EXPECT_EQ(fresh->getLIanJICount(), 0);
    EXPECT_NE(fresh->caption.get(), caption.get());
}

TEST_F(LianJiConScenario, LeavingTheGameClearsTheCounter) {
    eng::Director::get().replaceScene(eng::Scene::create());
    ticks(1);
    EXPECT_FALSE(LianJiCon::exists());
}

}  // namespace
