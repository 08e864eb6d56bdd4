/*
 * Checks where the buttons of the home screen lead, what the screen reports to the host, and which
 * layers come up over it. A test first writes progress or the new player flag to the profile, then
 * shows the home screen, taps, and runs a tick so that a requested scene change takes effect.
 * Loops reset the director after each case, so the next one starts without a scene. The last test
 * sets the clock, because the daily award depends on the day.
 */
#include "screens/home/ui_home_scene.h"

#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/home/ui_game_help_layer.h"
#include "screens/home/ui_home_about.h"
#include "screens/home/ui_home_option_layer.h"
#include "screens/rewards/ui_game_daily_award_layer.h"
#include "tests/screens/home/front_test_support.h"

namespace {

using ih_test::FrontWorld;

class UIHomeSceneTest : public FrontWorld {};

TEST_F(UIHomeSceneTest, EndlessModeIsLockedBelowProgressThree) {
    struct Case {
        int progress;
        const char* frame;
        bool opensNotice;
    };
    // Progress 2 is the last locked value and 3 the first open one; 1 and 9 stand further off on
    // either side.
    const Case cases[] = {{1, "unlimited_btn_disabled.png", true},
                          {2, "unlimited_btn_disabled.png", true},
                          {3, "unlimited_btn.png", false},
                          {9, "unlimited_btn.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        setProgress(c.progress);
        // A stage that neither outcome would set: the notice must leave the 4 alone, and a started
        // endless game must turn it into 99.
        flags()->m_CurrentStage = 4;
        UIHomeScene* h = showHome();
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(shows(h->unlimitedButton->normalImage.get(), c.frame));
        tap(h->unlimitedButton.get());
        ticks(1);
        if (c.opensNotice) {
            EXPECT_NE(find<UIDialogLayer>(running()), nullptr);
            EXPECT_EQ(home(), h) << "the lock notice stays on the home screen";
            EXPECT_EQ(flags()->m_CurrentStage, 4);
        } else {
            // An ASSERT in this helper returns only from the helper, so the checks below still run
            // and fail if no game came up.
            startFromUpgrade();
            EXPECT_TRUE(inGame());
            EXPECT_EQ(flags()->m_CurrentStage, 99);
            EXPECT_TRUE(OrvGlobal::shared()->isUnlimited);
        }
        GameScene::clear();
        eng::Director::get().reset();
    }
}

TEST_F(UIHomeSceneTest, StartOpensTheMapPageOfTheProgressWithEveryPathDrawn) {
    // A page holds eight stages, so 8 is the last progress on page 1 and 9 the first on page 2.
    const std::pair<int, int> cases[] = {{1, 1}, {8, 1}, {9, 2}, {16, 2}};
    for (auto [progress, page] : cases) {
        SCOPED_TRACE(progress);
        setProgress(progress);
        UIHomeScene* h = showHome();
        ASSERT_NE(h, nullptr);
        tap(h->startButton.get());
        ticks(1);
        ASSERT_NE(map(), nullptr);
        EXPECT_EQ(map()->currentPage, page);
        int greens = countFrame(map()->mapBackground.get(), "mission_map_spot_green.png");
        // One green spot for each stage of the page before the current one: progress 8 gives 7 on
        // page 1, progress 9 gives 0 and progress 16 gives 7 on page 2.
        EXPECT_EQ(greens, page == 1 ? progress - 1 : progress - 9);
        EXPECT_EQ(sounds().currentMusic, "music/home.mp3");
        eng::Director::get().reset();
    }
}

TEST_F(UIHomeSceneTest, ASecondTapOnStartWhileTheSceneIsReplacedDoesNothing) {
    setProgress(2);
    UIHomeScene* h = showHome();
    // No tick follows this tap, so the scene change is still pending and the home screen's button
    // can be tapped again.
    tap(h->startButton.get());
    // Had the second tap acted, its later request (page 2) would win the switch.
    setProgress(12);
    tap(h->startButton.get());
    ticks(1);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->currentPage, 1);
}

TEST_F(UIHomeSceneTest, ANewPlayerGoesStraightIntoStageZeroNotToTheMap) {
    setNewPlayer(1);
    UIHomeScene* h = showHome();
    tap(h->startButton.get());
    ticks(1);
    EXPECT_TRUE(inGame());
    EXPECT_EQ(map(), nullptr);
    EXPECT_EQ(flags()->m_CurrentStage, 0);
    // The level id counts from 1 and the stage from 0, so stage 0 is level 1.
    EXPECT_EQ(OrvGlobal::shared()->levelId, 1);
    // The map was only built on the way: it never showed.
    EXPECT_EQ(pagesOf("startPage"), (std::vector<std::string>{"UIHomeScene"}));
}

TEST_F(UIHomeSceneTest, ReportsItsPageToTheHostAndAsksToQuitFromItsButtonAndTheBackKey) {
    UIHomeScene* h = showHome();
    EXPECT_EQ(pagesOf("startPage"), std::vector<std::string>{"UIHomeScene"});
    EXPECT_EQ(sounds().currentMusic, "music/start.mp3");
    tap(h->quitButton.get());
    EXPECT_EQ(callsOf("openQuitAlert").size(), 1u);
    backKey();
    EXPECT_EQ(callsOf("openQuitAlert").size(), 2u);
    // Dropping the running scene is what makes it report the end of its page.
    eng::Director::get().reset();
    EXPECT_EQ(pagesOf("endPage"), std::vector<std::string>{"UIHomeScene"});
}

TEST_F(UIHomeSceneTest, EachLayerOverTheHomeClosesByItsButtonAndByTheBackKeyAlone) {
    // open() taps the layer up and returns the button that closes it. layer() searches the running
    // scene anew each time, so it gives null after closing and no pointer to a destroyed layer is
    // used.
    struct Case {
        const char* name;
        std::function<QalButton*(UIHomeScene*)> open;
        std::function<eng::Node*()> layer;
    };
    const Case cases[] = {
        {"options",
         [](UIHomeScene* h) {
             tap(h->settingButton.get());
             // The cast gives null if the child with this tag is missing or of another type, and
             // the ASSERT on close then stops the test.
             return dynamic_cast<QalButton*>(
                 h->optionLayer->background->getChildByTag(UIHomeOptionLayer::kCloseTag));
         },
         [] { return find<UIHomeOptionLayer>(running()); }},
        {"about",
         [](UIHomeScene* h) {
             tap(h->aboutButton.get());
             return find<UIHomeAbout>(running())->backButton.get();
         },
         [] { return find<UIHomeAbout>(running()); }},
        {"help",
         [](UIHomeScene* h) {
             tap(h->helpButton.get());
             return find<UIGameHelpLayer>(running())->backButton.get();
         },
         [] { return find<UIGameHelpLayer>(running()); }},
        {"endless lock notice",
         [](UIHomeScene* h) {
             // This case sets no progress: it relies on the fresh records being below 3, where the
             // tap opens the notice and not a game.
             tap(h->unlimitedButton.get());
             return find<UIDialogLayer>(running())->m_OkButton.get();
         },
         [] { return find<UIDialogLayer>(running()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host keeps its calls from case to case, so they are cleared for the openQuitAlert
        // check below.
        host.calls.clear();
        UIHomeScene* h = showHome();
        QalButton* close = c.open(h);
        ASSERT_NE(c.layer(), nullptr);
        ASSERT_NE(close, nullptr);
        // Touches stay on the layer: the home's own quit button below is not reached.
        tap(h->quitButton.get());
        // A single press has to close the layer. The empty list of quit alerts then covers both
        // this key and the tap on the covered quit button.
        backKey();
        EXPECT_EQ(c.layer(), nullptr) << "the back key closes the layer";
        EXPECT_TRUE(callsOf("openQuitAlert").empty()) << "and does nothing else";
        // The layer is opened a second time on the same home screen, so this also shows that
        // closing it by the key leaves its button working.
        close = c.open(h);
        ASSERT_NE(close, nullptr);
        tap(close);
        EXPECT_EQ(c.layer(), nullptr) << "its button closes it too";
        EXPECT_EQ(home(), h);
        eng::Director::get().reset();
    }
}

}  // namespace

namespace {

using UIHomeSceneAwardTest = ih_test::FrontWorld;

// The daily award comes up over the home screen on a day not yet signed, and only then.
TEST_F(UIHomeSceneAwardTest, TheDailyAwardShowsOverTheHomeScreenUntilTodayIsSigned) {
    const int64_t nextDay = ih_test::localNoon(2026, 6, 16);
    // A fixed clock keeps the same day for both showings and for SignToday(), so the test cannot
    // run across midnight.
    Common::Time::SetClock([nextDay] { return nextDay; });
    eng::Director::get().runWithScene(UIHomeScene::createScene());
    // One tick is enough for the award to be up; the two seconds that showHome() waits for the
    // panel are not needed.
    ticks(1);
    UIGameDailyAwardLayer* award = find<UIGameDailyAwardLayer>(running());
    ASSERT_NE(award, nullptr);
    eng::Director::get().reset();

    ASSERT_TRUE(profile()->SignToday());
    // A new home scene is built, so only the signature in the profile can keep the award away.
    eng::Director::get().runWithScene(UIHomeScene::createScene());
    ticks(1);
    EXPECT_EQ(find<UIGameDailyAwardLayer>(running()), nullptr);
}

}  // namespace
