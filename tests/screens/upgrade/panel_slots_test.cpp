// Numbers written on the pictures of the upgrade screen, the dialogs and the award screens land in the
// slots drawn for them, up to the largest values they show; nothing on the upgrade screen covers a label.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/headless.h"
#include "screens/dialogs/dialog_slots.h"
#include "screens/dialogs/ui_dialog_layer.h"
#include "screens/hud/hud_parts.h"
#include "screens/rewards/reward_slots.h"
#include "screens/rewards/ui_game_daily_award_layer.h"
#include "screens/rewards/ui_game_flipward_layer.h"
#include "screens/rewards/ui_lottery_layer.h"
#include "screens/upgrade/upgrade_slots.h"
#include "tests/screens/rewards/rewards_test_support.h"
#include "tests/screens/slot_test_support.h"
#include "tests/screens/upgrade/upgrade_test_support.h"
#include "tools/assetgen/catalogue.h"

namespace {

using hud_slots::Box;
using slot_test::boxOf;
using slot_test::drawn;
using slot_test::picture;
using slot_test::text;
namespace us = upgrade_slots;

// The largest balance a coin box is made for.
constexpr int kMostCoins = 9999999;

// Slots count y up from the lower edge and image rows count down from the top, so the row is
// turned over: in a picture 100 high, yUp 0 reads row 99. Fractions are cut off, and the point
// must lie inside the picture.
uint32_t pixelUp(const assetgen::Image& img, double x, double yUp) {
    return img.at(int(x), img.height - 1 - int(yUp));
}

// Weighs red, green and blue by how bright they look and gives 0 to 255. The top byte of the pixel
// plays no part.
double luminance(uint32_t p) {
    return 0.3 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255);
}

// A node's box on the screen.
Box screenBox(const eng::Node* n) {
    const eng::Size s = n->contentSize();
    eng::Vec2 a = n->convertToWorldSpace({0, 0});
    eng::Vec2 b = n->convertToWorldSpace({s.width, s.height});
    // Taking the smaller corner and the absolute size keeps the box upright if a parent mirrors
    // the node. Two corners describe it exactly as long as nothing is rotated.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Strict comparisons: boxes that just share an edge, such as 0 to 10 and 10 to 20, do not overlap.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Looks at direct children and returns the first match, or null, which expectInside then reports
// as a failure.
eng::LabelAtlas* digitsOn(const eng::Node* n) {
    for (eng::Node* c : n->children())
        if (auto* l = dynamic_cast<eng::LabelAtlas*>(c)) return l;
    return nullptr;
}

// The box is in the points of the label's parent, so slot must be measured on that same parent; a
// label nested deeper would be compared in the wrong coordinates. The ASSERT leaves this helper
// alone, and the caller goes on with its next label.
void expectInside(const Box& slot, const eng::Node* label, const std::string& what) {
    ASSERT_NE(label, nullptr) << what;
    const Box b = boxOf(label);
    EXPECT_TRUE(slot.contains(b)) << what << " at " << text(b) << ", its slot " << text(slot);
}

// Ties the slot constants to the pictures. The scenarios below measure labels against these
// constants, which would prove little if the art had its plate somewhere else.
TEST(PanelSlots, TheArtDrawsEachSlotWhereTheNumbersGo) {
    struct Case {
        const char* frame;
        float w, h;
        Box slot;
    };
    // Pictures that share a slot are sampled, such as the cards of day 1 and day 5. The lottery
    // board comes twice because it has two plates.
    const Case cases[] = {
        {"coins_box_big.png", dialog_slots::kCoinsBoxW, dialog_slots::kCoinsBoxH, dialog_slots::kCoinsSlot},
        {"upgrade_items1_1.png", us::kItemW, us::kItemH, us::kGainSlot},
        {"upgrade_items3_3.png", us::kItemW, us::kItemH, us::kGainSlot},
        {"upgrade_scene_tank1.png", us::kTankW, us::kTankH, us::kPowerStrip},
        {"upgrade_scene_tank3.png", us::kTankW, us::kTankH, us::kPowerStrip},
        {"dailyaward_award_day1.png", reward_slots::kCardW, reward_slots::kCardH, reward_slots::kCardPlate},
        {"dailyaward_award_day5.png", reward_slots::kCardW, reward_slots::kCardH, reward_slots::kCardPlate},
        {"flipaward_card_front.png", reward_slots::kCardW, reward_slots::kCardH, reward_slots::kCardPlate},
        {"flipaward_card_awarded.png", reward_slots::kCardW, reward_slots::kCardH, reward_slots::kCardPlate},
        {"lottery_background.png", reward_slots::kBoardW, reward_slots::kBoardH, reward_slots::kSpinsPlate},
        {"lottery_background.png", reward_slots::kBoardW, reward_slots::kBoardH,
         reward_slots::kFreeSpinsPlate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const assetgen::Picture* p = picture(c.frame);
        ASSERT_NE(p, nullptr);
        // The picture is drawn at scale 1, so once the sizes agree a slot's points can be used
        // directly as pixels.
        EXPECT_EQ(p->w, int(c.w));
        EXPECT_EQ(p->h, int(c.h));
        assetgen::Image img = drawn(*p);
        // One plate, darker than what surrounds it, from end to end.
        const double cx = c.slot.x + c.slot.w / 2, cy = c.slot.y + c.slot.h / 2;
        // The brightness in the middle of the slot is the measure for both checks that follow.
        const double inside = luminance(pixelUp(img, cx, cy));
        // Four points above the slot the picture must be brighter by more than 12, or the plate
        // has no edge to be seen there.
        EXPECT_LT(inside, luminance(pixelUp(img, cx, c.slot.y + c.slot.h + 4)) - 12)
            << "no plate under the numbers";
        // Samples near the four corners, 12 points in from the sides and 6 from top and bottom,
        // which keeps the plate's very edge out of the measurement. A difference of up to 14
        // allows for shading.
        for (double x : {c.slot.x + 12.0, c.slot.x + c.slot.w - 12.0})
            for (double y : {c.slot.y + 6.0, c.slot.y + c.slot.h - 6.0})
                EXPECT_NEAR(luminance(pixelUp(img, x, y)), inside, 14)
                    << "the plate ends before its slot does, at " << x << ", " << y;
    }
    // The MAX word and the pips fit the card's slots.
    EXPECT_LE(us::kMaxTitleW, us::kGainSlot.w);
    EXPECT_LE(us::kMaxTitleH, us::kGainSlot.h);
    // Pips are placed by their middles: the third is at kPipX0 + 2 * kPipStep and reaches half a
    // pip further. At least 2 points must be left before the gain slot begins.
    EXPECT_LE(us::kPipX0 + 2 * us::kPipStep + us::kPipW / 2, us::kGainSlot.x - 2);
}

class PanelSlotsScenario : public ih_test::UpgradeWorld {
  protected:
    // The buttons show the tank and levels they were built with, so a change in weapons() needs a
    // rebuild. Clearing comes first, so that the list holds the three new buttons alone.
    void rebuildWeapons(UIWeaponUpgradeLayer* layer) {
        layer->ClearWeapon();
        layer->InitWeaponButton();
    }
};

TEST_F(PanelSlotsScenario, EveryNumberOnTheUpgradeScreenLiesInsideItsSlot) {
    UIWeaponUpgradeLayer* layer = openUpgrade(0);
    ASSERT_NE(layer, nullptr);
    // kCoinsSlot is measured on the coin box, so the label has to be its direct child for the two
    // boxes to compare.
    ASSERT_EQ(layer->m_CoinLabel->parent(), layer->m_CoinBox.get());
    EXPECT_FLOAT_EQ(layer->m_CoinBox->contentSize().width, dialog_slots::kCoinsBoxW);
    // One, five and seven digits: the label changes its width with the number and has to fit each
    // time.
    for (int coins : {0, 7, 40000, kMostCoins}) {
        hud_parts::setDigits(layer->m_CoinLabel.get(), coins);
        expectInside(dialog_slots::kCoinsSlot, layer->m_CoinLabel.get(), std::to_string(coins) + " coins");
    }

    // The power each next level adds, and MAX at the top level, for every weapon of every tank.
    for (int tank = 0; tank < PlayerWeaponData::kTanks; ++tank)
        for (int level = 0; level <= PlayerWeaponData::kMaxLevel; ++level) {
            weapons()->m_SelectTank = tank;
            // All three weapons get the same level, so one rebuild covers that level for the whole
            // tank.
            setLevels(tank, level, level, level);
            rebuildWeapons(layer);
            ASSERT_EQ(layer->m_WeaponButtons.size(), 3u);
            for (const auto& b : layer->m_WeaponButtons) {
                const std::string what =
                    "weapon " + std::to_string(b->tag()) + " at level " + std::to_string(level);
                EXPECT_FLOAT_EQ(b->contentSize().width, us::kItemW);
                // Apart from its note, a button carries children of the full item size. Size tells
                // them apart: a child that is not exactly kItemW by kItemH counts as a note, and a
                // button with none or with two fails.
                std::vector<eng::Node*> notes;
                for (eng::Node* c : b->children()) {
                    const eng::Size s = c->contentSize();
                    if (s.width != us::kItemW || s.height != us::kItemH) notes.push_back(c);
                }
                ASSERT_EQ(notes.size(), 1u) << what;
                // Both sides must agree: a digit label below the top level, and at kMaxLevel some
                // other kind of node, the MAX word.
                EXPECT_EQ(dynamic_cast<eng::LabelAtlas*>(notes[0]) != nullptr,
                          level < PlayerWeaponData::kMaxLevel)
                    << what;
                expectInside(us::kGainSlot, notes[0], what);
            }
        }

    // Battle powers from the bare tanks to every weapon at the top level.
    for (int level : {0, PlayerWeaponData::kMaxLevel}) {
        // One UpdateBattlePower call refreshes the three labels, so the levels of all tanks are
        // set before it.
        for (int tank = 0; tank < PlayerWeaponData::kTanks; ++tank) setLevels(tank, level, level, level);
        layer->UpdateBattlePower();
        ASSERT_EQ(layer->m_PowerLabels.size(), 3u);
        for (int t = 0; t < 3; ++t) {
            EXPECT_FLOAT_EQ(layer->tankButton(t)->contentSize().width, us::kTankW);
            expectInside(
                us::kPowerStrip, layer->m_PowerLabels[size_t(t)].get(),
                "tank " + std::to_string(t) + "'s power " + layer->m_PowerLabels[size_t(t)]->string());
        }
    }

    // One digit and two. UpdateSkill has to follow the new counts, or the labels measured would
    // still show the old ones.
    for (int uses : {0, 9, 99}) {
        for (int s = 0; s < 3; ++s) weapons()->SetSkillCount(s, PlayerWeaponData::SafeInt(uses));
        layer->UpdateSkill();
        for (int s = 0; s < 3; ++s) {
            eng::Node* button = layer->m_BottomPanel->getChildByTag(UIWeaponUpgradeLayer::kSkillTag + s);
            ASSERT_NE(button, nullptr);
            EXPECT_FLOAT_EQ(button->contentSize().width, hud_slots::kSkillButtonW);
            expectInside(hud_slots::kSkillPlate, digitsOn(button),
                         "skill " + std::to_string(s) + ", " + std::to_string(uses) + " uses");
        }
    }
}

TEST_F(PanelSlotsScenario, TheBadgeAndTheTankStandCoverNoLabel) {
    // The driver draws the screen, so the icon check at the end can read pixels. Boxes alone would
    // not show a node lying over an icon.
    eng::HeadlessDriver driver(1365, 768);
    ASSERT_TRUE(driver.ok());
    const eng::Size v = eng::Director::get().visibleSize();
    for (int selected : {0, 2}) {
        SCOPED_TRACE("tank " + std::to_string(selected) + " selected");
        // Chosen before the screen opens, so that it comes up with the badge on this tank's card.
        weapons()->m_SelectTank = selected;
        UIWeaponUpgradeLayer* layer = openUpgrade(0);
        ASSERT_NE(layer, nullptr);
        // The badge at its largest pulse, on the selected card, clear of every tank's name.
        const eng::Sprite* sign = layer->m_CurrentSign.get();
        ASSERT_NE(sign, nullptr);
        // The middle is taken from the content size, as position() depends on the anchor.
        const eng::Vec2 at =
            sign->convertToWorldSpace({sign->contentSize().width * 0.5f, sign->contentSize().height * 0.5f});
        // contentSize leaves the node's scale out, so the box is that of the largest pulse
        // whatever the badge's scale is at this moment.
        const float sw = sign->contentSize().width * us::kSignMaxScale,
                    sh = sign->contentSize().height * us::kSignMaxScale;
        const Box badge{at.x - sw / 2, at.y - sh / 2, sw, sh};
        EXPECT_LE(badge.y + badge.h, v.height) << "the badge runs off the top";
        for (int t = 0; t < 3; ++t) {
            const Box card = screenBox(layer->tankButton(t));
            // kTankName is measured on the card, so the card's lower left corner is added to bring
            // it to the screen.
            const Box name{card.x + us::kTankName.x, card.y + us::kTankName.y, us::kTankName.w,
                           us::kTankName.h};
            EXPECT_FALSE(overlap(badge, name))
                << "the badge " << text(badge) << " covers tank " << t << "'s name " << text(name);
            // Without this a badge far away from all the cards would pass the check above.
            if (t == selected) {
                EXPECT_TRUE(overlap(badge, card)) << "the badge stands off its card";
            }
        }

        // The tank on its deck stands above the skill buttons, and nothing hides their icons.
        float tankFoot = v.height;
        ASSERT_NE(layer->m_Preview, nullptr);
        // The foot is the lowest edge among the visible sprites. Starting from the top of the
        // view, each sprite can only bring it down; hidden parts and children that are not sprites
        // do not count.
        for (eng::Node* part : layer->m_Preview->children())
            if (dynamic_cast<eng::Sprite*>(part) && part->isVisible())
                tankFoot = std::min(tankFoot, screenBox(part).y);
        // Drawn once the screen is laid out; the pixels compared below come from this frame.
        driver.render();
        for (int s = 0; s < 3; ++s) {
            eng::Node* button = layer->m_BottomPanel->getChildByTag(UIWeaponUpgradeLayer::kSkillTag + s);
            ASSERT_NE(button, nullptr);
            const Box b = screenBox(button);
            EXPECT_GT(tankFoot, b.y + b.h) << "the tank's foot covers skill " << s;
            // Tags count the skills from 0 and the pictures count from 1: skill 0 is drawn as
            // skill_btn1.png.
            const assetgen::Picture* p = picture("skill_btn" + std::to_string(s + 1) + ".png");
            ASSERT_NE(p, nullptr);
            const assetgen::Image img = drawn(*p);
            // Across the icon, from the middle of the button to the top of its circle.
            for (float up : {0.0f, 20.0f, 40.0f}) {
                // The same spot is read twice, in the picture from its own lower left corner and
                // on the screen from the button's. This takes the button to be shown at its
                // picture's size: for one 100 high, 40 above the middle is 90 in both.
                const uint32_t want = pixelUp(img, b.w / 2, b.h / 2 + up);
                const eng::Color4B got = driver.pixelAtPoint({b.x + b.w / 2, b.y + b.h / 2 + up});
                const int dr = int(got.r) - int((want >> 16) & 255), dg = int(got.g) - int((want >> 8) & 255),
                          db = int(got.b) - int(want & 255);
                // The differences of the three colours are added up. Less than 90 out of a
                // possible 765 leaves room for smoothing at the edges.
                EXPECT_LT(std::abs(dr) + std::abs(dg) + std::abs(db), 90)
                    << "skill " << s << "'s icon is hidden " << up << " above its middle";
            }
        }
        // The next tank gets a new screen, so this one is dropped. The frame size is set again
        // after the reset, to measure both tanks at 1365 by 768.
        eng::Director::get().reset();
        eng::Director::get().setFrameSize(1365, 768);
    }
}

TEST_F(PanelSlotsScenario, TheDialogsWriteTheirCoinsInsideTheirSlots) {
    // Winning and losing use the same coin box; kUnlimitedOver writes in another one, so each case
    // carries its slot together with the width of the box it belongs to.
    const struct {
        int type;
        Box slot;
        float boxW;
    } cases[] = {{UIDialogLayer::kGameWin, dialog_slots::kCoinsSlot, dialog_slots::kCoinsBoxW},
                 {UIDialogLayer::kGameLose, dialog_slots::kCoinsSlot, dialog_slots::kCoinsBoxW},
                 {UIDialogLayer::kUnlimitedOver, hud_slots::kRunCoinsSlot, hud_slots::kRunCoinsW}};
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.type));
        // The flag is true for kUnlimitedOver alone, so each dialog opens over the matching kind
        // of game.
        GameScene* g = playing(2, c.type == UIDialogLayer::kUnlimitedOver);
        UIDialogLayer* dialog = UIDialogLayer::create();
        dialog->SetDialogType(c.type);
        g->hud->addChild(dialog, UIGameSceneLayer::kResultDepth);
        dialog->ShowDialog();
        eng::LabelAtlas* label = dialog->m_CoinsLabel.get();
        ASSERT_NE(label, nullptr);
        // The width shows that the label sits in the box its slot was measured on, which the check
        // below relies on.
        EXPECT_FLOAT_EQ(label->parent()->contentSize().width, c.boxW);
        for (int coins : {0, 1280, kMostCoins}) {
            hud_parts::setDigits(label, coins);
            expectInside(c.slot, label, std::to_string(coins) + " coins");
        }
        // Each case starts a game of its own, so this one is cleared before the next.
        GameScene::clear();
    }
}

using RewardSlotsScenario = ih_test::RewardsWorld;

TEST_F(RewardSlotsScenario, EveryAmountAndCounterLiesInsideItsPlate) {
    ASSERT_TRUE(UIGameDailyAwardLayer::ShowIfSignable(screen));
    auto* daily = childOf<UIGameDailyAwardLayer>(screen);
    ASSERT_NE(daily, nullptr);
    for (int day = 0; day < UIGameDailyAwardLayer::kDays; ++day) {
        const eng::Sprite* card = daily->m_Cards[size_t(day)].get();
        EXPECT_FLOAT_EQ(card->contentSize().width, reward_slots::kCardW);
        expectInside(reward_slots::kCardPlate, digitsOn(card), "day " + std::to_string(day + 1));
    }
    daily->removeFromParent(true);

    // The largest amounts the flip cards draw: 1050 and 50 hundreds.
    UIGameFlipwardLayer* flip = UIGameFlipwardLayer::create();
    screen->addChild(flip);
    // The amounts are put in by hand and the random draw is left out. Four others go with the pick
    // to fill the five cards.
    flip->pickedAmount = 5000;
    flip->otherAmounts.assign(4, UIGameFlipwardLayer::SafeInt(105000));
    // Turns the cards as if the one with tag 2 had been picked; m_Cards is read afterwards, when
    // the front sides carry their labels.
    flip->OpenAllCards(2);
    for (int tag = 0; tag < UIGameFlipwardLayer::kCards; ++tag) {
        const QalButton* card = flip->m_Cards[size_t(tag)].get();
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->contentSize().width, reward_slots::kCardW);
        expectInside(reward_slots::kCardPlate, digitsOn(card), "flip card " + std::to_string(tag));
    }
    flip->removeFromParent(true);

    UILotteryLayer* lottery = UILotteryLayer::create();
    screen->addChild(lottery, 50);
    for (int count : {0, 3, 99999}) {
        // Both counters get the same value, so each plate is tried with one digit and with five.
        // The labels follow only when UpdateLabel runs.
        profile()->SetFreeLottery(PlayerInfoData::SafeInt(count));
        profile()->SetLotteryTime(PlayerInfoData::SafeInt(count));
        lottery->UpdateLabel();
        EXPECT_FLOAT_EQ(lottery->board->contentSize().width, reward_slots::kBoardW);
        // The tags keep the two counters apart: held spins belong on kSpinsPlate, free ones on
        // kFreeSpinsPlate.
        expectInside(reward_slots::kSpinsPlate,
                     lottery->board->getChildByTag(UILotteryLayer::kLotteryTimeTag),
                     std::to_string(count) + " spins");
        expectInside(reward_slots::kFreeSpinsPlate,
                     lottery->board->getChildByTag(UILotteryLayer::kFreeLotteryTag),
                     std::to_string(count) + " free spins");
    }
}

}  // namespace
