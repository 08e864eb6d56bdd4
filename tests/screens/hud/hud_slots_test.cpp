// Numbers written on HUD pictures land in the slots drawn for them, and the best result stands on the
// baseline of its word.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "screens/hud/hud_parts.h"
#include "screens/hud/hud_slots.h"
#include "screens/hud/ui_game_scene_layer.h"
#include "tests/screens/hud/hud_test_support.h"
#include "tests/screens/slot_test_support.h"
#include "tools/assetgen/catalogue.h"

namespace {

using hud_slots::Box;
using slot_test::boxOf;
using slot_test::drawn;
using slot_test::picture;
using slot_test::text;

// Points from the bottom of the picture to the lowest row holding ink.
int inkBottom(const assetgen::Image& img, int x0, int x1) {
    // Image rows count down from the top, so the scan starts at the last row and returns how many
    // rows lie below the first one holding ink. In a picture 40 high whose lowest ink is on row
    // 33, the answer is 6. Alpha under 128 is not ink, so a faint soft edge does not move the
    // foot.
    for (int y = img.height - 1; y >= 0; --y)
        for (int x = x0; x < x1; ++x)
            if (assetgen::Image::alphaOf(img.at(x, y)) >= 128) return img.height - 1 - y;
    // A strip without ink gives the full height, which no inked strip can: its largest answer is
    // height - 1.
    return img.height;
}

// Brightness from 0 to 255 at a point measured up from the bottom, as node positions are, so y is
// flipped to reach the image row: with a height of 100, yUp 10.5 reads row 89.
double luminance(const assetgen::Image& img, double x, double yUp) {
    uint32_t p = img.at(int(x), img.height - 1 - int(yUp));
    return 0.3 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255);
}

TEST(HudSlots, TheArtDrawsEachSlotWhereTheNumbersGo) {
    struct Case {
        const char* frame;
        float w, h;
        Box slot;
    };
    for (Case c :
         {Case{"unlimited_coins_display.png", hud_slots::kRunCoinsW, hud_slots::kRunCoinsH,
               hud_slots::kRunCoinsSlot},
          Case{"skill_btn1.png", hud_slots::kSkillButtonW, hud_slots::kSkillButtonH, hud_slots::kSkillPlate},
          Case{"skill_btn3.png", hud_slots::kSkillButtonW, hud_slots::kSkillButtonH,
               hud_slots::kSkillPlate}}) {
        SCOPED_TRACE(c.frame);
        const assetgen::Picture* p = picture(c.frame);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->w, int(c.w));
        EXPECT_EQ(p->h, int(c.h));
        assetgen::Image img = drawn(*p);
        // The slot is one dark plate from end to end.
        const double cx = c.slot.x + c.slot.w / 2, cy = c.slot.y + c.slot.h / 2;
        // The middle of the slot sets the reference and must itself be dark. The four points near
        // the corners are then held to within 12 of it, so a plate that stops short of its slot
        // shows up as the brightness of whatever is drawn there.
        const double inside = luminance(img, cx, cy);
        EXPECT_LT(inside, 60);
        for (double x : {c.slot.x + 12.0, c.slot.x + c.slot.w - 12.0})
            for (double y : {c.slot.y + 6.0, c.slot.y + c.slot.h - 6.0})
                EXPECT_NEAR(luminance(img, x, y), inside, 12) << "the plate ends before its slot does";
    }
}

using HudSlotsScenario = ih_test::HudWorld;

TEST_F(HudSlotsScenario, EveryNumberOnAPanelLiesInsideItsSlot) {
    GameScene* g = playing(1, true);
    UIGameSceneLayer* h = g->hud;
    ASSERT_NE(h->m_RunMoneyLabel, nullptr);
    // The slot is given in the panel picture's own coordinates, so the label's box can be compared
    // with it only while the label is a direct child of the panel.
    ASSERT_EQ(h->m_RunMoneyLabel->parent(), h->m_RunMoneyPanel.get());
    // From the first coin to a run far longer than any played.
    for (int coins : {0, 7, 1234, 9876543}) {
        // The digits are set straight on the label, which tries lengths from one digit to seven
        // without playing for the coins.
        hud_parts::setDigits(h->m_RunMoneyLabel.get(), coins);
        Box b = boxOf(h->m_RunMoneyLabel.get());
        EXPECT_TRUE(hud_slots::kRunCoinsSlot.contains(b)) << coins << " run coins at " << text(b);
    }
    for (int s = 0; s < 3; ++s) {
        eng::LabelAtlas* label = h->m_SkillLabels[s].get();
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->parent(), h->m_SkillButtons[s].get());
        // The plate was measured on a picture of this width; a button of another size would carry
        // its plate elsewhere.
        EXPECT_FLOAT_EQ(h->m_SkillButtons[s]->contentSize().width, hud_slots::kSkillButtonW);
        for (int uses : {1, 9, 99}) {
            hud_parts::setDigits(label, uses);
            Box b = boxOf(label);
            EXPECT_TRUE(hud_slots::kSkillPlate.contains(b))
                << "skill " << s << ", " << uses << " uses at " << text(b);
        }
    }
}

TEST_F(HudSlotsScenario, TheBestAndItsWordShareABaseline) {
    GameScene* g = playing(1, true);
    UIGameSceneLayer* h = g->hud;
    ASSERT_NE(h->m_BestLabel, nullptr);
    ASSERT_EQ(h->m_BestLabel->parent(), h->m_BestImage.get());
    const assetgen::Picture* word = picture("gaming_scene_highest_score.png");
    const assetgen::Picture* font = picture(hud_parts::kDigitFont);
    ASSERT_NE(word, nullptr);
    ASSERT_NE(font, nullptr);
    // With the node as high as the picture, one point equals one pixel row, and the feet measured
    // in pixels can be compared with label positions.
    EXPECT_FLOAT_EQ(h->m_BestImage->contentSize().height, float(word->h));
    const int wordFoot = inkBottom(drawn(*word), 0, word->w);
    // Every digit of the font ends on the same row.
    assetgen::Image digits = drawn(*font);
    const int digitFoot = inkBottom(digits, 0, digits.width);
    // The font is a strip of cells 24 pixels wide: digit 3 covers columns 72 to 95.
    for (int d = 0; d < 10; ++d)
        EXPECT_NEAR(inkBottom(digits, d * 24, d * 24 + 24), digitFoot, 1) << "digit " << d;
    // In the word's picture: where the digits beside it end.
    Box b = boxOf(h->m_BestLabel.get());
    // The label's bottom edge plus the blank rows under its digits is where their ink ends: a
    // bottom at 4 and a foot of 3 put it at 7.
    EXPECT_NEAR(b.y + digitFoot, wordFoot, 2.0)
        << "the digits stand " << b.y + digitFoot - wordFoot << " points above the word";
    // The picture's width cancels out, leaving x - 58 >= -1: a position of 60 gives 2 and passes,
    // and anything under 57 fails.
    EXPECT_GE(h->m_BestImage->position().x - word->w / 2.0 + (word->w - 116) / 2.0, -1.0)
        << "the word runs off the screen's left edge";
}

}  // namespace
