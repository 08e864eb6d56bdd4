/*
 * Plays the daily sign-in panel against a fixed calendar and reads each result from the live
 * profile and from the store. signOn runs one whole day: it sets the date, opens the panel through
 * ShowIfSignable, claims and checks the gain. The table tests chain such days in calendar order,
 * because the record left by one claim decides which card the next day frames. The other tests
 * open the panel on the bare screen and look at repeated claims, the paused loop, blocked input
 * and the layout.
 */
#include "screens/rewards/ui_game_daily_award_layer.h"

#include <gtest/gtest.h>

#include "tests/screens/rewards/rewards_test_support.h"

namespace {

using DailyAwardScenario = ih_test::RewardsWorld;

// One sign-in and what it must give. tag counts from 0, so the fifth day in a row has tag 4; coins
// is the gain of that claim alone, not a running total.
struct Day {
    int y, m, d;
    int tag;    // the framed card
    int coins;  // granted by the claim
};

// Holds no state of its own: the streak lives in the profile, so signOn calls within one test
// build on each other.
class DailyAwardDays : public ih_test::RewardsWorld {
  protected:
    // Shows the panel on the day, checks the framed card, claims it and checks what the claim gave.
    void signOn(const Day& day) {
        // The tables call this in a loop, so a failure has to name its day.
        SCOPED_TRACE(testing::Message() << day.y << "-" << day.m << "-" << day.d);
        setDate(day.y, day.m, day.d);
        int closed = 0;
        ASSERT_TRUE(UIGameDailyAwardLayer::ShowIfSignable(screen, [&closed] { ++closed; }));
        auto* layer = childOf<UIGameDailyAwardLayer>(screen);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->m_Frame);
        EXPECT_EQ(layer->m_Frame->position(), layer->m_Cards[size_t(day.tag)]->position());
        // Money from earlier days stays in the profile, so the gain is measured as a difference.
        const int before = profile()->m_Money;
        // With the count at zero, the 1 expected after the claim cannot be a spin left over from
        // the day before.
        profile()->SetFreeLottery(PlayerInfoData::SafeInt(0));

        tap(layer->m_ClaimButton.get());
        EXPECT_EQ(childOf<UIGameDailyAwardLayer>(screen), nullptr) << "the panel goes once claimed";
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(profile()->m_Money, before + day.coins);
        // A claim that changed the live profile without saving it would pass the check above and
        // fail on this copy.
        auto disk = stored();
        EXPECT_EQ(int(disk->m_Money), before + day.coins);
        EXPECT_EQ(disk->GetFreeLottery(), 1) << "a sign-in brings a free spin";
        // The last sign-in is kept as a day within its year, so the year has to be stored beside
        // it.
        EXPECT_EQ(int(disk->m_LastSignYear), day.y);
        EXPECT_FALSE(UIGameDailyAwardLayer::ShowIfSignable(screen)) << "not twice on one day";
    }
};

TEST_F(DailyAwardDays, ConsecutiveDaysWalkTheFiveCardsThenStartAgain) {
    // The sixth day in a row is back at card 0: 15 March pays 2000, as 10 March did.
    const Day inMarch[] = {{2025, 3, 10, 0, 2000},  {2025, 3, 11, 1, 10000}, {2025, 3, 12, 2, 11000},
                           {2025, 3, 13, 3, 12000}, {2025, 3, 14, 4, 13000}, {2025, 3, 15, 0, 2000},
                           {2025, 3, 16, 1, 10000}};
    for (const Day& d : inMarch) signOn(d);
}

TEST_F(DailyAwardDays, TheCycleRunsOnOverTheNewYear) {
    // 31 December 2024 is the 366th day of a leap year and 1 January the first of the next. Day
    // numbers alone would show a gap, yet the streak must go on from card 2 to card 3.
    const Day overNewYear[] = {{2024, 12, 29, 0, 2000}, {2024, 12, 30, 1, 10000}, {2024, 12, 31, 2, 11000},
                               {2025, 1, 1, 3, 12000},  {2025, 1, 2, 4, 13000},   {2025, 1, 3, 0, 2000}};
    for (const Day& d : overNewYear) signOn(d);
}

TEST_F(DailyAwardDays, AMissedDayStartsAgainAtDayOne) {
    // 13 March is left out, so 14 March pays 2000 on card 0 and not 12000 on card 3.
    const Day days[] = {{2025, 3, 10, 0, 2000},
                        {2025, 3, 11, 1, 10000},
                        {2025, 3, 12, 2, 11000},
                        {2025, 3, 14, 0, 2000},
                        {2025, 3, 15, 1, 10000}};
    for (const Day& d : days) signOn(d);
    // Counts the present run, 14 and 15 March, not all five sign-ins.
    EXPECT_EQ(int(stored()->m_TotalSignTimes), 2);
}

// The same walk of days (over a new year, a day claimed twice, a missed day) gives the same cards and
// coins in 2026, across the end of the 32-bit time_t in January 2038, and in 2040 and 2100.
TEST_F(DailyAwardDays, PastTheYear2038TheDaysWalkTheCardsAsIn2026) {
    struct Step {
        int yearAfter, m, d, tag, coins;
    };
    // Three runs: 30 December to 4 January wraps to card 0 on its sixth day; the 5th is missed, so
    // the 6th and 7th start anew; the 18th to the 20th cross 19 January, the day in 2038 when a
    // signed 32-bit time_t runs out.
    const Step walk[] = {{-1, 12, 30, 0, 2000}, {-1, 12, 31, 1, 10000}, {0, 1, 1, 2, 11000},
                         {0, 1, 2, 3, 12000},   {0, 1, 3, 4, 13000},    {0, 1, 4, 0, 2000},
                         {0, 1, 6, 0, 2000},    {0, 1, 7, 1, 10000},    {0, 1, 18, 0, 2000},
                         {0, 1, 19, 1, 10000},  {0, 1, 20, 2, 11000}};
    // The profile carries over between years; the long gap after 20 January brings the next walk
    // back to card 0.
    for (int year : {2026, 2038, 2040, 2100}) {
        SCOPED_TRACE(year);
        for (const Step& s : walk) {
            // A failed ASSERT leaves signOn but not this loop, and with one day unclaimed the days
            // after it would fail too.
            signOn({year + s.yearAfter, s.m, s.d, s.tag, s.coins});
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(int(stored()->m_TotalSignTimes), 3);
    }
}

TEST_F(DailyAwardDays, AFreshProfileSignsInOnTheFirstOfJanuary) {
    // A new profile holds day 0 of 1988: the same day of the year, but not the same year.
    ASSERT_EQ(int(profile()->m_LastSignDaysInYear), 0);
    signOn({2026, 1, 1, 0, 2000});
    EXPECT_EQ(int(stored()->m_TotalSignTimes), 1);
}

TEST_F(DailyAwardScenario, TwoQuickClaimsGrantTheAwardOnce) {
    ASSERT_TRUE(UIGameDailyAwardLayer::ShowIfSignable(screen));
    // The first claim takes the panel off the screen, so this reference keeps it alive for the
    // second call.
    eng::RefPtr<UIGameDailyAwardLayer> layer(childOf<UIGameDailyAwardLayer>(screen));
    ASSERT_TRUE(layer);
    layer->OnSignTodayBtnClick(layer->m_ClaimButton.get(), TouchReleaseUp);
    layer->OnSignTodayBtnClick(layer->m_ClaimButton.get(), TouchReleaseUp);
    EXPECT_EQ(int(profile()->m_Money), 2000);
    EXPECT_EQ(int(stored()->m_Money), 2000);
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), 1);

    // A second panel made the same day (the home screen built twice) gives nothing more.
    eng::RefPtr<UIGameDailyAwardLayer> again(UIGameDailyAwardLayer::create());
    screen->addChild(again.get());
    // create() does not go through ShowIfSignable, so the claim handler itself has to see that the
    // day is already signed.
    again->OnSignTodayBtnClick(again->m_ClaimButton.get(), TouchReleaseUp);
    EXPECT_EQ(int(stored()->m_Money), 2000);
}

TEST_F(DailyAwardScenario, PressAndCancelDoNotClaim) {
    ASSERT_TRUE(UIGameDailyAwardLayer::ShowIfSignable(screen));
    auto* layer = childOf<UIGameDailyAwardLayer>(screen);
    ASSERT_NE(layer, nullptr);
    for (TouchEventType t : {TouchBegin, TouchMove, TouchCancelUp})
        layer->OnSignTodayBtnClick(layer->m_ClaimButton.get(), t);
    EXPECT_EQ(childOf<UIGameDailyAwardLayer>(screen), layer);
    EXPECT_EQ(int(profile()->m_Money), 0);
    EXPECT_TRUE(profile()->IsTodaySignable());
}

TEST_F(DailyAwardScenario, TheLoopAndTheMusicStandStillWhileItIsShown) {
    VoiceCon::shared()->playMusic("music/home.mp3");
    ASSERT_TRUE(sounds().musicPlaying);
    int steps = 0;
    screen->schedule([&steps](float) { ++steps; }, "home-step");
    ticks(3);
    ASSERT_EQ(steps, 3);

    ASSERT_TRUE(UIGameDailyAwardLayer::ShowIfSignable(screen));
    EXPECT_TRUE(eng::Director::get().isPaused());
    EXPECT_TRUE(sounds().musicPaused);
    ticks(30);
    EXPECT_EQ(steps, 3) << "the home screen does not run under the panel";

    tap(childOf<UIGameDailyAwardLayer>(screen)->m_ClaimButton.get());
    EXPECT_FALSE(eng::Director::get().isPaused());
    EXPECT_FALSE(sounds().musicPaused);
    ticks(2);
    // 3 + 2: the 30 ticks under the panel are lost, not caught up.
    EXPECT_EQ(steps, 5);
}

TEST_F(DailyAwardScenario, NothingBelowGetsATouchOrTheBackKey) {
    int pressed = 0, backs = 0;
    QalButton* below = QalButton::create("back_btn.png", "", "", true);
    below->setPosition(200, 200);
    // The comparison adds 1 for a release and 0 for other events, so one tap counts once.
    below->AddTouchEventListener(
        [&pressed](eng::Node*, TouchEventType t) { pressed += t == TouchReleaseUp; });
    screen->addChild(below);
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([&backs] { ++backs; });
    screen->addChild(keys);
    ASSERT_TRUE(UIGameDailyAwardLayer::ShowIfSignable(screen));
    tap(below);
    backKey();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(backs, 0);
    EXPECT_NE(childOf<UIGameDailyAwardLayer>(screen), nullptr);

    tap(childOf<UIGameDailyAwardLayer>(screen)->m_ClaimButton.get());
    tap(below);
    EXPECT_EQ(pressed, 1) << "and the home screen is live again";
}

TEST_F(DailyAwardScenario, EachCardShowsItsCoinsInARowOnThePanel) {
    ASSERT_TRUE(UIGameDailyAwardLayer::ShowIfSignable(screen));
    auto* layer = childOf<UIGameDailyAwardLayer>(screen);
    ASSERT_NE(layer, nullptr);
    const eng::Size ps = layer->m_Panel->contentSize();
    for (int tag = 0; tag < UIGameDailyAwardLayer::kDays; ++tag) {
        SCOPED_TRACE(tag);
        eng::Sprite* card = layer->m_Cards[size_t(tag)].get();
        EXPECT_EQ(layer->m_Panel->getChildByTag(tag), card);
        // Cards stand edge to edge round the middle: tag 2 is at the centre, tag 0 two card widths
        // to the left, tag 4 two to the right.
        EXPECT_FLOAT_EQ(card->position().x, ps.width / 2 + float(tag - 2) * card->contentSize().width);
        EXPECT_GE(card->position().x - card->contentSize().width / 2, 0) << "inside the panel";
        EXPECT_LE(card->position().x + card->contentSize().width / 2, ps.width);
        auto* amount = childOf<eng::LabelAtlas>(card);
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->string(), std::to_string(UIGameDailyAwardLayer::kAwards[size_t(tag)]));
    }
    EXPECT_LT(layer->m_ClaimButton->position().y, 0) << "the claim button hangs below the panel";
}

}  // namespace
