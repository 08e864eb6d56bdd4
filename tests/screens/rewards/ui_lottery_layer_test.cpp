/*
 * Drives the lottery wheel tick by tick: a start spends a spin, the draw fixes the award and its
 * angle, the wheel turns to that sector, and a dialog then shows what was won. The tests follow
 * the state shared along this path: spinning bars a second start and leaving,
 * flags()->m_LotteryAward carries the draw to the dialog, and spins, coins and skills are read
 * back from the store. Where a test needs a known award it seeds the generator right before the
 * tap, since the award is the next draw.
 */
#include "screens/rewards/ui_lottery_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "screens/dialogs/ui_dialog_layer.h"
#include "tests/screens/rewards/rewards_test_support.h"

namespace {

// The helpers watch the layer itself: spinToEnd waits for the layer to clear spinning, and
// labelText reads the counters as the board shows them, which may differ from the profile if a
// refresh is missed.
class LotteryScenario : public ih_test::RewardsWorld {
  protected:
    void spins(int free, int held) {
        profile()->SetFreeLottery(PlayerInfoData::SafeInt(free));
        profile()->SetLotteryTime(PlayerInfoData::SafeInt(held));
    }
    UILotteryLayer* open() {
        UILotteryLayer* layer = UILotteryLayer::create();
        layer->SetCloseCallback([this] { ++closed; });
        screen->addChild(layer, 50);
        return layer;
    }
    // Ticks until the wheel stops; the ticks it took, or -1.
    int spinToEnd(UILotteryLayer* layer, int limit = 1200) {
        // At 60 ticks a second the default limit is 20 seconds, far beyond the 403 ticks a spin
        // may take, so -1 means a wheel that does not stop.
        for (int i = 1; i <= limit; ++i) {
            ticks(1);
            if (!layer->spinning) return i;
        }
        return -1;
    }
    static std::string labelText(UILotteryLayer* layer, int tag) {
        // A missing label gives "?", which fails the comparison with a readable text instead of
        // reading through null.
        auto* label = dynamic_cast<eng::LabelAtlas*>(layer->board->getChildByTag(tag));
        return label ? label->string() : "?";
    }
    // Degrees from b to a, in (-180, 180].
    static float angleBetween(float a, float b) {
        // fmod keeps the sign and stays within one turn, so one correction is enough: 350 against
        // 10 gives 340, then -20; 10 against 350 gives -340, then 20.
        float d = std::fmod(a - b, 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }
    int closed = 0;
};

TEST_F(LotteryScenario, TheFreeSpinIsSpentBeforeTheHeldOnes) {
    spins(1, 2);
    UILotteryLayer* layer = open();
    EXPECT_EQ(labelText(layer, UILotteryLayer::kFreeLotteryTag), "1");
    EXPECT_EQ(labelText(layer, UILotteryLayer::kLotteryTimeTag), "2");
    tap(layer->m_BeginButton.get());
    EXPECT_TRUE(layer->spinning);
    // The spin is paid for in the store at the start, while the wheel still turns.
    EXPECT_EQ(stored()->GetFreeLottery(), 0);
    EXPECT_EQ(stored()->GetLotteryTime(), 2);
    EXPECT_EQ(labelText(layer, UILotteryLayer::kFreeLotteryTag), "0");
    EXPECT_EQ(labelText(layer, UILotteryLayer::kLotteryTimeTag), "2");

    tap(layer->m_BeginButton.get());
    EXPECT_EQ(stored()->GetLotteryTime(), 2) << "no second start while the wheel turns";
    ASSERT_GT(spinToEnd(layer), 0);
    auto* notice = childOf<UIDialogLayer>(layer);
    ASSERT_NE(notice, nullptr);
    // Waits out kOkGuard at 60 ticks a second, with one tick more for the fraction that int() cuts
    // off.
    ticks(int(UIDialogLayer::kOkGuard * 60) + 1);
    tap(notice->m_OkButton.get());
    ticks(1);
    EXPECT_EQ(childOf<UIDialogLayer>(layer), nullptr);

    tap(layer->m_BeginButton.get());
    EXPECT_TRUE(layer->spinning);
    EXPECT_EQ(stored()->GetLotteryTime(), 1) << "then a held spin";
    EXPECT_EQ(labelText(layer, UILotteryLayer::kLotteryTimeTag), "1");
}

TEST_F(LotteryScenario, NoSpinLeftOpensTheNoticeAndNothingTurns) {
    spins(0, 0);
    UILotteryLayer* layer = open();
    tap(layer->m_BeginButton.get());
    auto* notice = childOf<UIDialogLayer>(layer);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_DialogType, UIDialogLayer::kNoLottery);
    EXPECT_FALSE(layer->spinning);
    // Two seconds of ticks, so that a wheel starting late would show as well.
    ticks(120);
    EXPECT_EQ(layer->turnTable->rotation(), 0);
    EXPECT_EQ(sounds().effectPlayCount("wav/lottery_circling.mp3"), 0);
    EXPECT_EQ(stored()->GetLotteryTime(), 0);
    EXPECT_EQ(callsOf("countEvent").size(), 1u);

    // The notice takes the back key first; the lottery closes on the next one.
    backKey();
    EXPECT_EQ(childOf<UIDialogLayer>(layer), nullptr);
    EXPECT_EQ(closed, 0);
    backKey();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(childOf<UILotteryLayer>(screen), nullptr);
}

TEST_F(LotteryScenario, SeededDrawsFollowTheShareOfTheTable) {
    UILotteryLayer* layer = open();
    const int n = 20000;
    std::map<int, int> count;
    for (int i = 0; i < n; ++i) {
        // Called directly, so 20000 draws need neither spins nor a turning wheel; the seed from
        // SetUp makes the counts the same in each run.
        layer->RandomAward();
        ++count[layer->awardKind];
        ASSERT_EQ(flags()->m_LotteryAward, int(layer->awardKind));
        ASSERT_EQ(layer->targetAngle, lottery::AngleOf(layer->awardKind));
    }
    // The shares add up to 6859 / 6859, so these six awards fill the whole draw and the three
    // kinds checked below must stay at 0.
    const struct {
        LotteryAward award;
        double share;
    } table[] = {{Lottery400Coins, 99.0 / 6859},    {Lottery1000Coins, 2000.0 / 6859},
                 {Lottery2000Coins, 3110.0 / 6859}, {LotterySkill0, 500.0 / 6859},
                 {LotterySkill1, 550.0 / 6859},     {LotterySkill2, 600.0 / 6859}};
    // Over 20000 draws the standard deviation of a share is at most about 0.0035, so 0.012 leaves
    // more than three of them.
    for (const auto& t : table) EXPECT_NEAR(count[t.award] / double(n), t.share, 0.012) << int(t.award);
    EXPECT_EQ(count[Lottery10000Coins], 0);
    EXPECT_EQ(count[Lottery30000Coins], 0);
    EXPECT_EQ(count[LotteryNone], 0);
}

TEST_F(LotteryScenario, TheWheelStopsOnTheDrawnSectorAfterItsThreePhases) {
    // Seeds whose first draw gives each award twice.
    std::vector<uint32_t> seeds;
    std::map<int, int> planned;
    // planned lets two seeds through for each award, and six awards make the 12. The bound of 5000
    // ends the search if some award does not come up twice.
    for (uint32_t seed = 1; seeds.size() < 12 && seed < 5000; ++seed) {
        Common::RandomEngine::SetSeed(seed);
        // Makes the same draw as the layer, to learn a seed's award without a spin.
        const int award = lottery::AwardForDraw(Common::RandomEngine::RandSmallInt(1, lottery::kDrawEnd));
        if (planned[award]++ < 2) seeds.push_back(seed);
    }
    ASSERT_EQ(seeds.size(), 12u);
    std::set<int> seen;
    // One layer serves all the spins, so each starts from the angle where the last one came to
    // rest.
    UILotteryLayer* layer = open();
    for (uint32_t seed : seeds) {
        SCOPED_TRACE(seed);
        spins(0, 1);
        Common::RandomEngine::SetSeed(seed);  // the award is the next draw
        // Winnings pile up from spin to spin, so each round is compared with its own start.
        const int money = profile()->m_Money;
        int skills[3];
        for (int s = 0; s < 3; ++s) skills[s] = weapons()->GetSkillCount(s);
        const int turning = sounds().effectPlayCount("wav/lottery_circling.mp3");
        const int wins = sounds().effectPlayCount("wav/lottery_win.mp3");
        const int stops = sounds().stopAllEffectsCalls;

        tap(layer->m_BeginButton.get());
        ASSERT_TRUE(layer->spinning);
        const auto award = LotteryAward(flags()->m_LotteryAward);
        seen.insert(award);
        const float target = lottery::AngleOf(award);
        // Fast at first, then creeping three degrees a frame.
        ticks(30);
        float before = layer->turnTable->rotation();
        ticks(1);
        EXPECT_GT(std::abs(angleBetween(layer->turnTable->rotation(), before)), 20);
        // Brings the spin to tick 171, where the wheel must already have slowed to its creeping
        // step.
        ticks(140);
        before = layer->turnTable->rotation();
        ticks(1);
        EXPECT_NEAR(angleBetween(layer->turnTable->rotation(), before), 3, 1e-3);
        EXPECT_TRUE(layer->spinning);

        // 30 + 1 + 140 + 1 ticks have gone by. If the wheel did not stop, -1 makes this 171 and
        // the next line fails.
        const int took = 172 + spinToEnd(layer);
        ASSERT_GT(took, 172);
        // 4.7 s is 282 ticks. After that the wheel creeps on to its sector; a full turn at 3
        // degrees a tick takes 120, so 282 + 121 = 403 is the limit.
        EXPECT_GE(took, int(4.7f * 60)) << "never before 4.7 s";
        EXPECT_LE(took, int(4.7f * 60) + 121) << "at most one more turn of creeping";
        EXPECT_LT(std::abs(angleBetween(layer->turnTable->rotation(), target)), 12.5f);

        auto* notice = childOf<UIDialogLayer>(layer);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->m_DialogType, UIDialogLayer::kLotteryAward);
        EXPECT_EQ(flags()->m_LotteryAward, int(award)) << "the dialog shows the drawn award";
        EXPECT_EQ(sounds().effectPlayCount("wav/lottery_win.mp3"), wins + 1);
        EXPECT_EQ(sounds().stopAllEffectsCalls, stops + 1);
        // The turning sound ticks through the spin: every 10 frames fast, every 19 creeping.
        EXPECT_GE(sounds().effectPlayCount("wav/lottery_circling.mp3") - turning, 20);

        auto disk = stored();
        // Loaded anew, because the live weapons() would not tell whether a won skill was saved.
        auto diskWeapons = std::make_unique<PlayerWeaponData>();
        diskWeapons->Load();
        const int coins = lottery::CoinsOf(award), skill = lottery::SkillOf(award);
        EXPECT_EQ(int(disk->m_Money), money + coins);
        // The comparison adds 1 to the won skill alone. For a coin award no s may match, so the
        // three counts stay as they were.
        for (int s = 0; s < 3; ++s) EXPECT_EQ(diskWeapons->GetSkillCount(s), skills[s] + (s == skill));
        ticks(int(UIDialogLayer::kOkGuard * 60) + 1);
        tap(notice->m_OkButton.get());
        const float rest = layer->turnTable->rotation();
        ticks(60);
        EXPECT_EQ(layer->turnTable->rotation(), rest) << "the wheel rests on the award";
    }
    EXPECT_EQ(seen.size(), 6u) << "every drawable award came up";
}

TEST_F(LotteryScenario, BackAndTheBackKeyDoNothingWhileTheWheelTurns) {
    spins(1, 0);
    UILotteryLayer* layer = open();
    tap(layer->m_BeginButton.get());
    ticks(30);
    const int clicks = sounds().effectPlayCount("wav/click.mp3");
    tap(layer->m_BackButton.get());
    backKey();
    // Goes past whatever stops the touch and tests the handler's own guard.
    layer->OnBackBtnClick(layer->m_BackButton.get(), TouchReleaseUp);
    EXPECT_EQ(childOf<UILotteryLayer>(screen), layer);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), clicks);
    EXPECT_TRUE(layer->spinning);

    ASSERT_GT(spinToEnd(layer), 0);
    ticks(int(UIDialogLayer::kOkGuard * 60) + 1);
    tap(childOf<UIDialogLayer>(layer)->m_OkButton.get());
    tap(layer->m_BackButton.get());
    EXPECT_EQ(closed, 1) << "once the wheel stands, back closes the lottery";
    EXPECT_EQ(childOf<UILotteryLayer>(screen), nullptr);
    // The refused attempts during the spin must not have reported the page as ended.
    EXPECT_EQ(callsOf("startPage").size(), 1u);
    EXPECT_EQ(callsOf("endPage").size(), 1u);
}

TEST_F(LotteryScenario, TheLightsBlinkFasterWhileTheWheelTurns) {
    spins(1, 0);
    UILotteryLayer* layer = open();
    // Which image is up: 1 or 2.
    auto shown = [layer] {
        int lights = 0;
        for (eng::Node* n : layer->board->children())
            lights += n == layer->boardLight1.get() || n == layer->boardLight2.get();
        EXPECT_EQ(lights, 1) << "one light image at a time";
        // The pointer tells the state: boardLight1 is set while its image is up and null while the
        // other one is.
        return layer->boardLight1 ? 1 : 2;
    };
    // The ticks between switches of the light image over n ticks.
    auto gaps = [&](int n) {
        std::set<int> out;
        int was = shown();
        int last = -1;
        for (int i = 0; i < n; ++i) {
            ticks(1);
            const int now = shown();
            if (now == was) continue;
            // The first switch just starts the clock, as the time before it may be part of a
            // period.
            if (last >= 0) out.insert(i - last);
            last = i;
            was = now;
        }
        return out;
    };
    ticks(2);
    // 400 ticks hold at least four switches 90 ticks apart, and so three gaps to measure.
    const std::set<int> standing = gaps(400);
    EXPECT_FALSE(standing.empty());
    for (int gap : standing) EXPECT_NEAR(gap, 90, 1) << "every 1.5 s standing";
    tap(layer->m_BeginButton.get());
    // 200 ticks stay inside the spin, which lasts 282 or more, so no standing gap gets into the
    // set.
    const std::set<int> turning = gaps(200);
    EXPECT_FALSE(turning.empty());
    for (int gap : turning) EXPECT_NEAR(gap, 30, 1) << "every 0.5 s turning";
}

TEST_F(LotteryScenario, TouchesBelowTheLotteryAreSwallowed) {
    int pressed = 0;
    QalButton* below = QalButton::create("back_btn.png", "", "", true);
    below->setPosition(700, 100);
    below->AddTouchEventListener(
        [&pressed](eng::Node*, TouchEventType t) { pressed += t == TouchReleaseUp; });
    screen->addChild(below);
    open();
    tap(below);
    EXPECT_EQ(pressed, 0);
}

}  // namespace
