/*
 * Checks the easing curves first as plain functions and then wrapped around moves, scales and
 * sequences. The back curves matter most: they leave the range 0 to 1 on purpose, so an inner
 * action is asked for times before its start and after its end. The tests make sure that such
 * overshoot shows on the node, that it leaves no error behind at the end, and that calls in an
 * eased sequence still fire once and in order. Reversing and cloning come last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

struct CurveCase {
    Ease ease;
    float minBelow;  // the curve's lowest value must be at most this
    float maxAbove;  // and its highest at least this
};

TEST(EasedActions, CurvesKeepTheirEndsAndOvershootWhereTheyShould) {
    // The back curves have to leave the range by at least 0.05 on the side they are named for. For
    // the sine curves the limits are met by the end values 0 and 1 alone; their shape is checked
    // after the loop.
    for (CurveCase c : {CurveCase{Ease::BackIn, -0.05f, 1.0f}, CurveCase{Ease::BackOut, 0.0f, 1.05f},
                        CurveCase{Ease::BackInOut, -0.05f, 1.05f}, CurveCase{Ease::SineIn, 0.0f, 1.0f},
                        CurveCase{Ease::SineOut, 0.0f, 1.0f}}) {
        EXPECT_EQ(easeValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(easeValue(c.ease, 1.0f), 1.0f);
        // Each starts at the opposite end of the range, so the samples can only pull lo down and
        // hi up.
        float lo = 1, hi = 0;
        for (int i = 0; i <= 100; ++i) {
            float v = easeValue(c.ease, float(i) / 100.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_LE(lo, c.minBelow) << int(c.ease);
        EXPECT_GE(hi, c.maxAbove) << int(c.ease);
    }
    // Sine curves stay inside and bend the right way.
    EXPECT_LT(easeValue(Ease::SineIn, 0.5f), 0.5f);
    EXPECT_GT(easeValue(Ease::SineOut, 0.5f), 0.5f);
    for (int i = 0; i <= 100; ++i) {
        EXPECT_GE(easeValue(Ease::SineIn, float(i) / 100.0f), 0.0f);
        EXPECT_LE(easeValue(Ease::SineOut, float(i) / 100.0f), 1.0f);
    }
}

TEST(EasedActions, BackEasedSequencePopsPastBothTargetsAndSettles) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    // The two scales last 0.15 + 0.05 = 0.2 s, which is the 12 ticks run below.
    n->runAction(Eased::create(
        Ease::BackInOut, Sequence::create({ScaleTo::create(0.15f, 1.8f), ScaleTo::create(0.05f, 1.0f)})));
    std::vector<float> scales;
    for (int i = 0; i < 12; ++i) {
        w.ticks(1);
        // scales[k] is the scale after tick k + 1. The last entry is the settled value and is left
        // out of the overshoot check.
        scales.push_back(n->scale());
    }
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_EQ(n->scale(), 1.0f);
    // Early on the eased time is below 0: the first scale runs backwards, under the start.
    EXPECT_LT(*std::min_element(scales.begin(), scales.begin() + 3), 0.99f);
    // Late the eased time is past 1: the second scale overshoots its target (below 1.0) before settling.
    EXPECT_LT(*std::min_element(scales.begin() + 8, scales.end() - 1), 0.95f);
}

TEST(EasedActions, BackOutScaleOvershootsThenLandsExactly) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(Eased::create(Ease::BackOut, ScaleTo::create(0.5f, 2.0f)));
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        w.ticks(1);
        peak = std::max(peak, n->scale());
    }
    // The scale goes from 1 to 2, so a curve value of 1.05 shows as 1 + 1.05 = 2.05.
    EXPECT_GT(peak, 2.05f);
    EXPECT_EQ(n->scale(), 2.0f);
}

// Three moves overlap on one node and end at ticks 30, 45 and 60. Each may add only its own share,
// overshoot included, and must take the excess back: x ends at 100 - 30 = 70 and y at -50.
TEST(EasedActions, EasedMovesStayAdditive) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(Eased::create(Ease::BackOut, MoveBy::create(0.5f, {100, 0})));
    n->runAction(Eased::create(Ease::SineOut, MoveBy::create(0.75f, {0, -50})));
    n->runAction(Eased::create(Ease::BackInOut, MoveBy::create(1.0f, {-30, 0})));
    w.ticks(60);
    EXPECT_NEAR(n->position().x, 70.0f, 1e-3f);
    EXPECT_NEAR(n->position().y, -50.0f, 1e-3f);
}

TEST(EasedActions, SineInAroundASequenceFiresEachCallOnceInOrder) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    std::vector<int> order;
    n->runAction(Eased::create(
        Ease::SineIn,
        Sequence::create({Call::create([&] { order.push_back(1); }), MoveBy::create(0.5f, {10, 0}),
                          Call::create([&] { order.push_back(2); }), MoveBy::create(0.5f, {10, 0}),
                          Call::create([&] { order.push_back(3); })})));
    w.ticks(30);
    // Sine-in is slow at first: by half time the first move is not over yet.
    EXPECT_EQ(order, (std::vector<int>{1}));
    // In the second half the eased time catches up and passes both remaining calls, which must
    // still fire in their order.
    w.ticks(30);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(n->position().x, 20.0f, 1e-3f);
}

// This curve dips below 0 after the start and rises above 1 before the end, so the eased time
// crosses both edges of the sequence more than once. The first call must not fire again on the way
// back up, and the last must not fire when 1 is first passed.
TEST(EasedActions, BackEasedSequenceWithCallsAtTheEdgesRunsThemOnce) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    int first = 0, last = 0;
    n->runAction(Eased::create(Ease::BackInOut,
                               Sequence::create({Call::create([&] { ++first; }), ScaleTo::create(0.3f, 2.0f),
                                                 Call::create([&] { ++last; })})));
    float peak = 0;
    for (int i = 0; i < 18; ++i) {
        w.ticks(1);
        peak = std::max(peak, n->scale());
        // 0.3 s are 18 ticks, so index 17 is the real end and the only tick in which the last call
        // may fire.
        if (i < 17) {
            EXPECT_EQ(last, 0) << "tick " << i;  // the end call waits for the very end
        }
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    EXPECT_GT(peak, 2.05f);  // the overshoot reaches the scale even with a call after it
    EXPECT_EQ(n->scale(), 2.0f);
}

TEST(EasedActions, ReverseMirrorsTheCurve) {
    RefPtr<Eased> e(Eased::create(Ease::BackOut, MoveBy::create(1, {5, 0})));
    // Reversing swaps the In and Out forms of the curve and also reverses the action inside.
    RefPtr<Eased> r(e->reverse());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ease(), Ease::BackIn);
    RefPtr<Eased> s(Eased::create(Ease::SineIn, Delay::create(1))->reverse());
    EXPECT_EQ(s->ease(), Ease::SineOut);
    RefPtr<Eased> c(Eased::create(Ease::BackInOut, Delay::create(2))->clone());
    EXPECT_EQ(c->ease(), Ease::BackInOut);
    EXPECT_EQ(c->duration(), 2.0f);
    // MoveTo has no reverse, so the eased wrapper has none either.
    EXPECT_EQ(Eased::create(Ease::BackIn, MoveTo::create(1, {0, 0}))->reverse(), nullptr);
}

}  // namespace
}  // namespace eng
