/*
 * Renders the daily award, lottery and flip card screens headless and checks single pixels and
 * on-screen bounds instead of comparing whole pictures. Each test puts its layer on the fixture's
 * screen, changes its state by taps or profile values, and renders again before it samples, so
 * that the pixels belong to the new state. Saving the frames is optional, and the checks run
 * either way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/headless.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/rewards/ui_game_daily_award_layer.h"
#include "screens/rewards/ui_game_flipward_layer.h"
#include "screens/rewards/ui_lottery_layer.h"
#include "tests/screens/rewards/rewards_test_support.h"

namespace {

using eng::Vec2;
using RewardsShotScenario = ih_test::RewardsWorld;

// Saves the frame when IRONHAIL_SHOT_DIR names a folder (for looking at the screens by eye).
void maybeSave(const eng::HeadlessDriver& driver, const char* name) {
    const char* dir = std::getenv("IRONHAIL_SHOT_DIR");
    // An unset and an empty variable both mean that nothing is saved.
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(driver.savePng(std::string(dir) + "/" + name));
}

// Runs from 0 for black to 765 for white; alpha is left out.
int brightness(eng::Color4B c) {
    return int(c.r) + int(c.g) + int(c.b);
}

// The box a node covers on screen.
eng::Rect screenBox(const eng::Node* n) {
    const eng::Size s = n->contentSize();
    // Two opposite corners are converted and then sorted, so a mirrored node still gives a box
    // with positive width and height.
    Vec2 a = n->convertToWorldSpace({0, 0});
    Vec2 b = n->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void expectOnScreen(const eng::Node* n) {
    const eng::Size v = eng::Director::get().visibleSize();
    const eng::Rect r = screenBox(n);
    EXPECT_GE(r.origin.x, 0);
    EXPECT_GE(r.origin.y, 0);
    EXPECT_LE(r.origin.x + r.size.width, v.width);
    EXPECT_LE(r.origin.y + r.size.height, v.height);
}

TEST_F(RewardsShotScenario, TheDailyAwardFramesTodaysCard) {
    eng::HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    // Day 1, then three days on: day 4.
    const struct {
        int day, tag;
        const char* file;
    } cases[] = {{10, 0, "daily_day1.png"}, {13, 3, "daily_day4.png"}};
    // The total is 3 in both cases, yet the first must frame card 0: it is the sign-in on the day
    // before, set for the second case, that moves the frame to card 3.
    profile()->m_TotalSignTimes = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        setDate(2025, 3, c.day);
        if (c.tag == 3) {  // signed in yesterday, the third day running
            profile()->m_LastSignYear = 2025;
            // Counts back from the current day, so setDate has to come first.
            profile()->m_LastSignDaysInYear = Common::Time::GetCurrentDaysInYear() - 1;
        }
        ASSERT_TRUE(UIGameDailyAwardLayer::ShowIfSignable(screen));
        auto* layer = childOf<UIGameDailyAwardLayer>(screen);
        ASSERT_NE(layer, nullptr);
        driver.render();
        maybeSave(driver, c.file);
        for (const auto& card : layer->m_Cards) expectOnScreen(card.get());
        expectOnScreen(layer->m_ClaimButton.get());
        // The frame's glow lies on the framed card's edge only.
        for (int tag = 0; tag < UIGameDailyAwardLayer::kDays; ++tag) {
            const eng::Rect r = screenBox(layer->m_Cards[size_t(tag)].get());
            // Samples halfway along the card, 7 units in from the edge at origin.y, where red plus
            // green tells the glow (above 380) from a plain edge (below it).
            const eng::Color4B edge = driver.pixelAtPoint({r.origin.x + r.size.width / 2, r.origin.y + 7});
            if (tag == c.tag)
                EXPECT_GT(edge.r + edge.g, 380) << "framed " << tag;
            else
                EXPECT_LT(edge.r + edge.g, 380) << "plain " << tag;
        }
        // Taken off so that childOf finds the next case's layer and not this one.
        layer->removeFromParent(true);
    }
}

TEST_F(RewardsShotScenario, TheLotteryStandsThenTurnsAndShowsTheAward) {
    eng::HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    profile()->SetFreeLottery(PlayerInfoData::SafeInt(1));
    profile()->SetLotteryTime(PlayerInfoData::SafeInt(3));
    UILotteryLayer* layer = UILotteryLayer::create();
    screen->addChild(layer, 50);
    ticks(2);
    driver.render();
    maybeSave(driver, "lottery_idle.png");
    expectOnScreen(layer->board.get());
    expectOnScreen(layer->m_BackButton.get());
    // Lies away from the wheel's centre, where a turn changes the picture most. It is worked out
    // before the turn: converted later, the point would move along with the wheel.
    const Vec2 wheel = layer->turnTable->convertToWorldSpace(
        {layer->turnTable->contentSize().width * 0.5f, layer->turnTable->contentSize().height * 0.85f});
    const eng::Color4B still = driver.pixelAtPoint(wheel);

    tap(layer->m_BeginButton.get());
    ticks(50);
    driver.render();
    maybeSave(driver, "lottery_spin.png");
    EXPECT_NE(driver.pixelAtPoint(wheel), still) << "the wheel has turned";

    // The cap of 1200 ticks makes a wheel that never stops fail the check below instead of hanging
    // the test.
    for (int i = 0; i < 1200 && layer->spinning; ++i) ticks(1);
    ASSERT_FALSE(layer->spinning);
    auto* notice = childOf<UIDialogLayer>(layer);
    ASSERT_NE(notice, nullptr);
    driver.render();
    maybeSave(driver, "lottery_award.png");
    expectOnScreen(notice->m_OkButton.get());
    EXPECT_LT(brightness(driver.pixelAtPoint({30, 30})), 200) << "the board is dimmed under the notice";

    notice->OnOKBtnClick(nullptr, TouchReleaseUp);
    driver.render();
    maybeSave(driver, "lottery_stopped.png");
    // Both counts drop to 0 after the layer was built, so UpdateLabel is called before the press.
    // With no spin left, the begin button has to bring up a dialog.
    profile()->SetFreeLottery(PlayerInfoData::SafeInt(0));
    profile()->SetLotteryTime(PlayerInfoData::SafeInt(0));
    layer->UpdateLabel();
    tap(layer->m_BeginButton.get());
    notice = childOf<UIDialogLayer>(layer);
    ASSERT_NE(notice, nullptr);
    driver.render();
    maybeSave(driver, "lottery_no_spin.png");
    expectOnScreen(notice->m_OkButton.get());
}

TEST_F(RewardsShotScenario, TheFlipCardsLieFaceDownThenTurn) {
    eng::HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    UIGameFlipwardLayer* layer = UIGameFlipwardLayer::create();
    screen->addChild(layer);
    driver.render();
    maybeSave(driver, "flip_down.png");
    for (const auto& card : layer->m_Cards) expectOnScreen(card.get());
    const eng::Rect first = screenBox(layer->m_Cards[0].get());
    // Worked out once from the face-down card, so both samples read the same pixel. Card 2 is
    // tapped but card 0 is sampled: one pick has to turn the other card as well.
    const Vec2 label(first.origin.x + first.size.width / 2, first.origin.y + first.size.height / 4);
    const eng::Color4B down = driver.pixelAtPoint(label + Vec2(0, 60));

    tap(layer->m_Cards[2].get());
    driver.render();
    maybeSave(driver, "flip_turned.png");
    for (const auto& card : layer->m_Cards) expectOnScreen(card.get());
    expectOnScreen(layer->m_CloseButton.get());
    EXPECT_NE(driver.pixelAtPoint(label + Vec2(0, 60)), down) << "the card has turned";
}

}  // namespace
