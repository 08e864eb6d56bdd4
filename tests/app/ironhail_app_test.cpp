/*
 * Launches the app with a stage already chosen and checks that the game starts without the home
 * screen, and that closing the app saves coins still held by the running game. Both tests go
 * through didFinishLaunching() and then one tick before they look at the game or the profile.
 */
#include "app/ironhail_app.h"

#include "tests/screens/home/front_test_support.h"

namespace {

using ih_test::FrontWorld;

class IronhailAppTest : public FrontWorld {};

TEST_F(IronhailAppTest, AChosenStageOrTheEndlessModeStartsAtOnceWithoutTheHomeScreen) {
    struct Case {
        LaunchChoice choice;
        int stored, levelId;
    };
    // Stage 5 is stored as index 4 and plays as level 5; the endless mode stores 99 whatever the
    // stage, and plays as level 100.
    const Case cases[] = {{{5, false}, 4, 5}, {{1, true}, 99, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        IronhailApp app(c.choice);
        ASSERT_TRUE(app.didFinishLaunching());
        ticks(1);
        EXPECT_TRUE(inGame());
        EXPECT_EQ(home(), nullptr);
        EXPECT_EQ(flags()->m_CurrentStage, c.stored);
        EXPECT_EQ(OrvGlobal::shared()->levelId, c.levelId);
        // The next case launches a new app in the same process, so it must not find this game or
        // its scene.
        GameScene::clear();
        eng::Director::get().reset();
    }
}

TEST_F(IronhailAppTest, ClosingTheWindowKeepsTheCoinsOfTheGameInProgress) {
    IronhailApp app(LaunchChoice{2, false});
    ASSERT_TRUE(app.didFinishLaunching());
    ticks(1);
    profile()->m_Money = 100;
    profile()->SaveMoney();
    // Coins picked up in a game are held until the game ends.
    profile()->AddMoneyWithoutSace(PlayerInfoData::SafeInt(250));
    EXPECT_EQ(int(stored()->m_Money), 100);
    app.willTerminate();
    // Reopening the store makes the check read what was written out: the 100 saved earlier plus
    // the 250 held back give 350.
    eng::UserDefaults::reopenShared();
    EXPECT_EQ(int(stored()->m_Money), 350);
}

}  // namespace
