/*
 * Checks a label that draws a number as one sprite per decimal digit, the frame name being a
 * prefix, the digit and .png. The fixture registers solid frames of known width, setNum builds the
 * label's children from them, and shown() reads those back as digit and x pairs to compare with
 * expected ones. Other tests cover zero, repeated and negative numbers and missing frames. Frames
 * have to be registered before setNum runs, since the spacing follows from their width.
 */
#include "ui/kit/qal_label_png.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "tests/ui/kit/widget_test_support.h"

namespace {

struct Digit {
    int digit;
    float x;
    bool operator==(const Digit&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints a mismatch as 4@-5
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Digit& d) {
    return os << d.digit << "@" << d.x;
}

class QalLabelPngTest : public testing::Test {
  protected:
    widgets_test::WidgetAssets assets;

    void SetUp() override {
        // 40 points wide: the step is 10. The stage digits are 20 wide: 20 * 0.25 * 2.2 = 11.
        for (int d = 0; d < 10; ++d) {
            // A dg frame gives 40 * 0.25 = 10 with no further factor, while level_digit frames get
            // the extra 2.2, so both prefixes are needed to cover both steps.
            widgets_test::addSolidFrame("dg" + std::to_string(d) + ".png", 40, 20);
            widgets_test::addSolidFrame("level_digit" + std::to_string(d) + ".png", 20, 30);
        }
    }

    // Identifies a digit by comparing frame pointers, so the sprite and the shared cache must hold
    // the very same frame object.
    static int digitOf(const eng::Sprite* s, const std::string& prefix) {
        for (int d = 0; d < 10; ++d)
            if (s->frame() == eng::SpriteFrameCache::shared().find(prefix + std::to_string(d) + ".png"))
                return d;
        return -1;
    }

    // The shown digits by index, checked to be exactly the label's children at y = 0.
    static std::vector<Digit> shown(const QalLabelPng* label) {
        std::vector<Digit> out;
        for (const auto& s : label->getDigitSprites()) {
            // These checks are EXPECT because a fatal GoogleTest assertion can only stand in a
            // function that returns void.
            EXPECT_EQ(s->parent(), label);
            EXPECT_FLOAT_EQ(s->position().y, 0);
            out.push_back({digitOf(s.get(), label->getPngName()), s->position().x});
        }
        // Together with the parent check, an equal count shows that no digit of an earlier number
        // is still attached.
        EXPECT_EQ(label->childCount(), out.size());
        return out;
    }
};

TEST_F(QalLabelPngTest, CreatesEmptyWithItsPrefixAndType) {
    QalLabelPng* label = QalLabelPng::labelWithPngName("dg", labelPng_right);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPngName(), "dg");
    EXPECT_EQ(label->getLabelType(), labelPng_right);
    // -1 stands for no number yet, so a first setNum(0) is not taken for a repeat.
    EXPECT_EQ(label->getCurrentNum(), -1);
    EXPECT_EQ(label->anchor(), (eng::Vec2{0, 0}));
    EXPECT_EQ(label->childCount(), 0u);
    // Pins the numeric values, so that reordering the enumerators fails here.
    EXPECT_EQ(int(labelPng_left), 0);
    EXPECT_EQ(int(labelPng_center), 1);
    EXPECT_EQ(int(labelPng_right), 2);
}

TEST_F(QalLabelPngTest, LaysOutDigitsByAlignment) {
    struct Case {
        QallabelPng_type type;
        const char* prefix;
        int n;
        std::vector<Digit> expected;
    };
    // With a step of 10, 120 runs from 0 when left aligned, ends at 0 when right aligned and so
    // starts at -20, and when centred starts at -(3 - 1) * 10 / 2 = -10. An even count leaves no
    // digit at 0: 45 gives -5 and 5, and 16 with step 11 gives -5.5 and 5.5. Zeros inside or at
    // the end of a number must be kept, as in 9081 and 10. INT_MAX has ten digits, the last at 9 *
    // 10 = 90.
    const Case cases[] = {
        {labelPng_left, "dg", 120, {{1, 0}, {2, 10}, {0, 20}}},
        {labelPng_center, "dg", 120, {{1, -10}, {2, 0}, {0, 10}}},
        {labelPng_right, "dg", 120, {{1, -20}, {2, -10}, {0, 0}}},
        {labelPng_left, "dg", 7, {{7, 0}}},
        {labelPng_center, "dg", 7, {{7, 0}}},
        {labelPng_right, "dg", 7, {{7, 0}}},
        {labelPng_center, "dg", 45, {{4, -5}, {5, 5}}},
        {labelPng_center, "dg", 9081, {{9, -15}, {0, -5}, {8, 5}, {1, 15}}},
        {labelPng_center, "dg", 10305, {{1, -20}, {0, -10}, {3, 0}, {0, 10}, {5, 20}}},
        {labelPng_right, "dg", 10, {{1, -10}, {0, 0}}},
        {labelPng_left, "level_digit", 34, {{3, 0}, {4, 11}}},
        {labelPng_center, "level_digit", 16, {{1, -5.5f}, {6, 5.5f}}},
        {labelPng_left,
         "dg",
         INT_MAX,
         {{2, 0}, {1, 10}, {4, 20}, {7, 30}, {4, 40}, {8, 50}, {3, 60}, {6, 70}, {4, 80}, {7, 90}}},
    };
    for (const Case& c : cases) {
        QalLabelPng* label = QalLabelPng::labelWithPngName(c.prefix, c.type);
        label->setNum(c.n);
        EXPECT_EQ(label->getCurrentNum(), c.n);
        std::vector<Digit> got = shown(label);
        // Fatal, because the loop below uses the size of got to index the expected digits.
        ASSERT_EQ(got.size(), c.expected.size()) << c.prefix << " " << c.n << " type " << c.type;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].digit, c.expected[i].digit) << c.n << " type " << c.type << " digit " << i;
            EXPECT_FLOAT_EQ(got[i].x, c.expected[i].x) << c.n << " type " << c.type << " digit " << i;
        }
        std::vector<int> values;
        for (const Digit& d : c.expected) values.push_back(d.digit);
        EXPECT_EQ(label->getDigitValues(), values);
        // Digits of a nonzero number sit at z 9, unlike the lone zero, which stays at 0.
        for (eng::Node* child : label->children()) EXPECT_EQ(child->localZ(), 9);
    }
    EXPECT_EQ(eng::AssetErrors::count(), 0);
}

TEST_F(QalLabelPngTest, RightAlignedDigitsAreAddedFromTheLast) {
    QalLabelPng* label = QalLabelPng::labelWithPngName("dg", labelPng_right);
    label->setNum(123);
    const auto& sprites = label->getDigitSprites();
    ASSERT_EQ(sprites.size(), 3u);
    // Same z, so drawing order is the order of adding: the last digit first.
    EXPECT_EQ(label->children(),
              (std::vector<eng::Node*>{sprites[2].get(), sprites[1].get(), sprites[0].get()}));

    // Left alignment adds in reading order, so where neighbours overlap they stack the opposite
    // way from the right-aligned label.
    QalLabelPng* left = QalLabelPng::labelWithPngName("dg", labelPng_left);
    left->setNum(123);
    const auto& ls = left->getDigitSprites();
    EXPECT_EQ(left->children(), (std::vector<eng::Node*>{ls[0].get(), ls[1].get(), ls[2].get()}));
}

TEST_F(QalLabelPngTest, ZeroIsTheSingleProbeDigitAtTheOriginForEveryType) {
    for (QallabelPng_type type : {labelPng_left, labelPng_center, labelPng_right}) {
        QalLabelPng* label = QalLabelPng::labelWithPngName("dg", type);
        label->setNum(0);
        EXPECT_EQ(label->getCurrentNum(), 0);
        // No digit is split off from zero, so the value list stays empty although the sprite list
        // has one entry.
        EXPECT_TRUE(label->getDigitValues().empty());
        ASSERT_EQ(label->childCount(), 1u) << type;
        eng::Node* zero = label->children()[0];
        EXPECT_EQ(shown(label), (std::vector<Digit>{{0, 0}})) << type;
        EXPECT_EQ(zero->localZ(), 0);

        label->setNum(0);  // the same number again: nothing is rebuilt
        ASSERT_EQ(label->childCount(), 1u);
        EXPECT_EQ(label->children()[0], zero);
    }
}

TEST_F(QalLabelPngTest, RepeatAndNegativeNumbersChangeNothing) {
    QalLabelPng* label = QalLabelPng::labelWithPngName("dg", labelPng_center);
    label->setNum(-5);  // before any number: still nothing shown
    EXPECT_EQ(label->childCount(), 0u);
    EXPECT_EQ(label->getCurrentNum(), -1);

    label->setNum(120);
    // Keeping the node pointers tells untouched children from new ones that show the same digits.
    const std::vector<eng::Node*> first = label->children();
    label->setNum(120);
    EXPECT_EQ(label->children(), first);
    label->setNum(-5);
    // INT_MIN is the extreme case, as its negation does not fit in an int.
    label->setNum(INT_MIN);
    EXPECT_EQ(label->children(), first);
    EXPECT_EQ(label->getCurrentNum(), 120);

    // A different number replaces every digit, and going back to 0 leaves only the zero.
    label->setNum(45);
    EXPECT_EQ(shown(label), (std::vector<Digit>{{4, -5}, {5, 5}}));
    label->setNum(0);
    EXPECT_EQ(shown(label), (std::vector<Digit>{{0, 0}}));
}

TEST_F(QalLabelPngTest, MissingDigitFramesAreCountedAndShowNothing) {
    widgets_test::LogLines logs;
    QalLabelPng* label = QalLabelPng::labelWithPngName("nodigit", labelPng_left);
    label->setNum(5);
    // The probe and the digit are both missing.
    EXPECT_EQ(eng::AssetErrors::count(), 2);
    // The number 5 contains no 0, so this message comes from the probe and not from a digit being
    // shown.
    EXPECT_EQ(logs.containing("nodigit0.png").size(), 1u);
    EXPECT_EQ(logs.containing("nodigit5.png").size(), 1u);
    // The missing digit still gets a sprite, of zero size, and the probe does not remain as a
    // second child.
    ASSERT_EQ(label->childCount(), 1u);
    EXPECT_EQ(label->children()[0]->contentSize(), (eng::Size{0, 0}));
}

}  // namespace
