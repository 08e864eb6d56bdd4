/*
 * Checks how menus are played without a person: finding a touch point on a map part, deciding what
 * to buy, and leaving the home screen. The buying rules take no arguments and work from the shared
 * profile and weapon records, so those are filled in before each question. The home screen case
 * instead lets the driver act once before every tick.
 */
#include <gtest/gtest.h>

#include "autoplay/menu_driver.h"
#include "autoplay/modal_finder.h"
#include "autoplay/touch_feed.h"
#include "tests/screens/home/front_test_support.h"

namespace {

class MenuDriverScenario : public ih_test::FrontWorld {};

TEST_F(MenuDriverScenario, APointFoundOnAMapPartIsClaimedByThatPartAlone) {
    // Every part of both pages, with every stage open so that each one opens its panel.
    setProgress(16);
    // The second page starts at stage 9. The stored stage counts from 0 while the panel's counts
    // from 1, so stage 16 must give 15 in the flags and 16 on the panel.
    for (int stage = 1; stage <= 16; ++stage) {
        SCOPED_TRACE(stage);
        UIMapScene* m = showMap(stage > 8 ? 2 : 1);
        eng::Sprite* part = m->partOfStage(stage);
        ASSERT_NE(part, nullptr);
        std::vector<QalButton*> buttons;
        autoplay::collectButtons(m, buttons);
        eng::Vec2 at;
        ASSERT_TRUE(autoplay::MenuDriver::pointOnPart(part, buttons, at));
        for (QalButton* b : buttons) EXPECT_FALSE(autoplay::buttonContains(b, at));
        autoplay::TouchFeed feed;
        feed.tap(1, at);
        EXPECT_EQ(flags()->m_CurrentStage, stage - 1);
        EXPECT_TRUE(m->isBusy);
        seconds(1);
        ASSERT_NE(info(), nullptr);
        EXPECT_EQ(info()->stage, stage);
    }
}

struct BuyCase {
    const char* what;
    int money;
    int levels[3];  // the first tank's weapons
    bool secondTank;
    int freeSpin;
    int spins;
    bool upgrade, tank, lottery;
};

TEST_F(MenuDriverScenario, TheBuyingRuleFollowsTheCoinsTheLevelsAndTheSpins) {
    // Rows sit on either side of a price: weapon 0's first level costs 4000, so 3999 buys nothing,
    // and its third costs 46500, so 46499 falls one short. With levels 2, 3, 3 even 90000 coins do
    // not make the tank wanted, because it waits until all three weapons are at 3.
    const BuyCase cases[] = {
        {"nothing affordable", 3999, {0, 0, 0}, false, 0, 0, false, false, false},
        {"the cheapest level", 4000, {0, 0, 0}, false, 0, 0, true, false, false},
        {"the next level of the cheapest weapon", 9500, {1, 3, 3}, false, 0, 0, true, false, false},
        {"a dear level not yet", 46499, {2, 3, 3}, false, 0, 0, false, false, false},
        {"a rich player upgrades before the tank", 90000, {2, 3, 3}, false, 0, 0, true, false, false},
        {"the tank once the first one is full", 40000, {3, 3, 3}, false, 0, 0, false, true, false},
        {"not for less", 39999, {3, 3, 3}, false, 0, 0, false, false, false},
        {"not twice", 90000, {3, 3, 3}, true, 0, 0, false, false, false},
        {"the free spin", 0, {0, 0, 0}, false, 1, 0, false, false, true},
        {"a held spin", 0, {0, 0, 0}, false, 0, 2, false, false, true},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        profile()->m_Money = c.money;
        profile()->SaveMoney();
        PlayerWeaponData* w = weapons();
        // The records outlive a row, so each row writes them all; otherwise the tank unlocked by
        // "not twice" would still be unlocked in the spin rows.
        for (int i = 0; i < 3; ++i) w->SetWeaponLevel(i, PlayerWeaponData::SafeInt(c.levels[i]));
        w->SetTankUnlock(1, c.secondTank);
        w->m_SelectTank = 0;
        profile()->SetFreeLottery(PlayerInfoData::SafeInt(c.freeSpin));
        profile()->SetLotteryTime(PlayerInfoData::SafeInt(c.spins));
        EXPECT_EQ(autoplay::MenuDriver::wantUpgrade(), c.upgrade);
        EXPECT_EQ(autoplay::MenuDriver::wantSecondTank(), c.tank);
        EXPECT_EQ(autoplay::MenuDriver::wantLottery(), c.lottery);
    }
}

TEST_F(MenuDriverScenario, TheHomeScreenIsLeftByItsStartButtonOnlyOnceItsPanelHasArrived) {
    setNewPlayer(0);
    eng::Director::get().runWithScene(UIHomeScene::createScene());
    autoplay::TouchFeed feed;
    autoplay::MenuDriver driver(feed);
    int ticksOnHome = 0;
    // The cap makes a driver that never leaves home fail the map check below instead of looping
    // forever.
    for (int i = 0; i < 600 && home(); ++i) {
        driver.beforeTick();
        ticks(1);
        ++ticksOnHome;
    }
    ASSERT_NE(map(), nullptr) << "still on " << driver.screen();
    EXPECT_EQ(driver.taps(), 1);
    // The panel slides in first, then the button is looked at before the tap.
    EXPECT_GT(ticksOnHome, autoplay::MenuDriver::kLook);
}

}  // namespace
