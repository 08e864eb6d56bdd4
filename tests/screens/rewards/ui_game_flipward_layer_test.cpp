/*
 * Plays the five-card flip game: a tap on one card turns all five, and the close button pays the
 * picked amount and calls the done callback. The scenarios hold it to that order, with cards face
 * down at first, no coins before the close, and no effect from a second pick or a second close.
 * The amounts are read off the card labels through shownOn, so what the player sees is compared
 * with pickedAmount and with the stored money.
 */
#include "screens/rewards/ui_game_flipward_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "tests/screens/rewards/rewards_test_support.h"

namespace {

// done counts the callbacks, so a close that hands on twice shows up as well as one that does not
// hand on at all.
class FlipwardScenario : public ih_test::RewardsWorld {
  protected:
    UIGameFlipwardLayer* open() {
        UIGameFlipwardLayer* layer = UIGameFlipwardLayer::create();
        layer->SetDoneCallback([this] { ++done; });
        screen->addChild(layer, 20);
        return layer;
    }
    int done = 0;
};

// The coins written on a card; -1 when it shows none (face down).
int shownOn(const eng::Node* card) {
    auto* label = ih_test::RewardsWorld::childOf<eng::LabelAtlas>(card);
    return label ? std::stoi(label->string()) : -1;
}

// What the five cards show, by tag.
std::array<int, UIGameFlipwardLayer::kCards> shownOn(const UIGameFlipwardLayer* layer) {
    std::array<int, UIGameFlipwardLayer::kCards> out{};
    for (int tag = 0; tag < UIGameFlipwardLayer::kCards; ++tag)
        out[size_t(tag)] = shownOn(layer->m_Cards[size_t(tag)].get());
    return out;
}

// True for whole hundreds from lo to hi, both ends included: for 500 to 4900, 4900 passes while
// 550 and 5000 do not.
bool inSteps(int v, int lo, int hi) {
    return v >= lo && v <= hi && v % 100 == 0;
}

TEST_F(FlipwardScenario, ThePickShowsSmallCoinsAndTheOthersTheirRangesInRandomOrder) {
    std::set<int> bigAt, picks;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        // Both generators are seeded, so a failing round can be repeated from its seed.
        Common::RandomEngine::SetSeed(seed);
        srand48(long(seed));
        UIGameFlipwardLayer* layer = open();
        for (int tag = 0; tag < UIGameFlipwardLayer::kCards; ++tag) {
            ASSERT_TRUE(layer->m_Cards[size_t(tag)]);
            EXPECT_EQ(shownOn(layer->m_Cards[size_t(tag)].get()), -1) << "face down";
        }
        // Goes through the five cards in turn, six times each over the 30 rounds.
        const int pick = int(seed % 5);
        // Read before the tap, to compare with whatever node m_Cards holds for this tag
        // afterwards.
        const eng::Vec2 at = worldPosOf(layer->m_Cards[size_t(pick)].get());
        tap(layer->m_Cards[size_t(pick)].get());
        ASSERT_TRUE(layer->m_CloseButton);
        EXPECT_EQ(worldPosOf(layer->m_Cards[size_t(pick)].get()), at) << "the turned card lies where it was";

        const auto shown = shownOn(layer);
        const int picked = shown[size_t(pick)];
        EXPECT_EQ(picked, int(layer->pickedAmount));
        EXPECT_TRUE(inSteps(picked, 500, 4900)) << picked;
        picks.insert(picked);
        std::vector<int> others;
        for (int tag = 0; tag < UIGameFlipwardLayer::kCards; ++tag)
            if (tag != pick) others.push_back(shown[size_t(tag)]);
        const int big = *std::max_element(others.begin(), others.end());
        // The picked card is searched too, but its amount ends at 4900 and cannot equal a big one
        // of 55000 or more.
        for (int tag = 0; tag < UIGameFlipwardLayer::kCards; ++tag)
            if (shown[size_t(tag)] == big) bigAt.insert(tag);
        // Sorting takes the random order out: the small range ends below 20000 and the middle one
        // below 55000, so each place in the list has a known range.
        std::sort(others.begin(), others.end());
        EXPECT_TRUE(inSteps(others[0], 500, 4900)) << others[0];
        EXPECT_TRUE(inSteps(others[1], 500, 4900)) << others[1];
        EXPECT_TRUE(inSteps(others[2], 20000, 39900)) << others[2];
        EXPECT_TRUE(inSteps(others[3], 55000, 104900)) << others[3];
        EXPECT_TRUE(layer->otherAmounts.empty()) << "each amount shown once";
        // The next round opens its own layer, and this one must not be left to take its taps.
        layer->removeFromParent(true);
    }
    // A fixed order would still reach two tags, because the pick moves: first among the others is
    // tag 0, or tag 1 when 0 is picked. Four tags need the order itself to vary.
    EXPECT_GE(bigAt.size(), 4u) << "the big amount turns up on different cards";
    EXPECT_GE(picks.size(), 10u);
}

TEST_F(FlipwardScenario, ASecondPickAndASecondCloseDoNothing) {
    // A balance other than zero shows that the award is added to the money and does not replace
    // it.
    profile()->m_Money = 700;
    profile()->SaveMoney();
    UIGameFlipwardLayer* layer = open();
    tap(layer->m_Cards[1].get());
    const int picked = layer->pickedAmount;
    const auto shown = shownOn(layer);
    // The nodes are kept beside the amounts, as a second turn could put the same numbers on new
    // cards.
    std::array<eng::Node*, UIGameFlipwardLayer::kCards> turned;
    for (int tag = 0; tag < UIGameFlipwardLayer::kCards; ++tag)
        turned[size_t(tag)] = layer->m_Cards[size_t(tag)].get();
    const int clicks = sounds().effectPlayCount("wav/click.mp3");

    tap(layer->m_Cards[3].get());
    // The tap may be stopped before it reaches the card; the direct call tests the handler's own
    // guard.
    layer->OnFlipwardBtnClick(layer->m_Cards[3].get(), TouchReleaseUp);
    EXPECT_EQ(sounds().effectPlayCount("wav/click.mp3"), clicks);
    EXPECT_EQ(shownOn(layer), shown);
    for (int tag = 0; tag < UIGameFlipwardLayer::kCards; ++tag)
        EXPECT_EQ(layer->m_Cards[size_t(tag)].get(), turned[size_t(tag)]);
    EXPECT_EQ(int(profile()->m_Money), 700) << "nothing is granted before the close";

    // Closing takes the layer off the screen, so layer and button are held until the second call
    // has run.
    eng::RefPtr<UIGameFlipwardLayer> keep(layer);
    eng::RefPtr<QalButton> close = layer->m_CloseButton;
    layer->OnCloseBtnClick(close.get(), TouchReleaseUp);
    layer->OnCloseBtnClick(close.get(), TouchReleaseUp);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(childOf<UIGameFlipwardLayer>(screen), nullptr);
    EXPECT_EQ(int(profile()->m_Money), 700 + picked);
    EXPECT_EQ(int(stored()->m_Money), 700 + picked);
}

TEST_F(FlipwardScenario, TheCloseButtonTapGrantsThePickAndHandsOn) {
    UIGameFlipwardLayer* layer = open();
    tap(layer->m_Cards[4].get());
    const int picked = layer->pickedAmount;
    ASSERT_TRUE(layer->m_CloseButton);
    // Noted while the button exists, for the tap at the same point once the layer is gone.
    const eng::Vec2 closeAt = worldPosOf(layer->m_CloseButton.get());
    tap(layer->m_CloseButton.get());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(childOf<UIGameFlipwardLayer>(screen), nullptr);
    EXPECT_EQ(int(stored()->m_Money), picked);
    tapAt(closeAt);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(int(stored()->m_Money), picked);
}

TEST_F(FlipwardScenario, NothingBelowGetsATouchOrTheBackKey) {
    int pressed = 0, backs = 0;
    QalButton* below = QalButton::create("back_btn.png", "", "", true);
    below->setPosition(60, 60);
    below->AddTouchEventListener(
        [&pressed](eng::Node*, TouchEventType t) { pressed += t == TouchReleaseUp; });
    screen->addChild(below);
    UIExitGameLayer* keys = UIExitGameLayer::create();
    keys->SetCallback([&backs] { ++backs; });
    screen->addChild(keys);
    UIGameFlipwardLayer* layer = open();
    tap(below);
    backKey();
    // Input has to be blocked with the cards face down and turned alike, so the tap and the back
    // key are tried again after the pick.
    tap(layer->m_Cards[0].get());
    tap(below);
    backKey();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(backs, 0);
    tap(layer->m_CloseButton.get());
    tap(below);
    backKey();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(backs, 1);
}

}  // namespace
