/*
 * Checks what the single action kinds do to a node: where they start from, the values they pass
 * through and the exact value they end on. Most tests put a node into a test world, run an action
 * and step whole ticks, sixty to a second. The property kinds share one parameterized test, fed by
 * a table of cases that names the value expected halfway and at the end. Reversing and cloning are
 * covered as well, since both create new actions from an existing one.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// Moves add their share of each tick to the current position instead of setting an absolute one,
// so both moves and the scheduled drift add up: x = 10 + 100 + 40 + 60 = 210. An absolute move
// would wipe out the others' steps.
TEST(IntervalActions, MoveByAndMoveToAndCodeMoveOneNodeTogether) {
    test::World w;
    Node* n = Node::create();
    n->setPosition(10, 20);
    w.scene->addChild(n);
    n->runAction(MoveBy::create(1.0f, {100, 0}));
    n->runAction(MoveTo::create(0.5f, {50, 220}));  // delta (40, 200), taken at its start
    n->schedule([n](float) { n->setPosition(n->position() + Vec2{1, 0}); }, "drift", 0);
    w.ticks(60);
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_NEAR(n->position().x, 10 + 100 + 40 + 60, 1e-3f);
    EXPECT_NEAR(n->position().y, 220.0f, 1e-3f);
}

// The move begins at tick 30, after the node was put at (300, 0). Had it taken its delta when the
// sequence began, at (0, 0), the node would end at (400, 100).
TEST(IntervalActions, MoveToAfterADelayAimsFromWhereTheNodeIsThen) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(Sequence::create({Delay::create(0.5f), MoveTo::create(0.5f, {100, 100})}));
    w.ticks(15);
    n->setPosition(300, 0);
    w.ticks(45);
    EXPECT_NEAR(n->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(n->position().y, 100.0f, 1e-3f);
}

// Kinds that set one property: value halfway and at the end.
struct PropertyCase {
    std::string name;
    // A function instead of a finished action, so the action is created inside the running test.
    std::function<IntervalAction*()> make;
    std::function<void(Node*)> prepare;
    std::function<float(Node*)> read;
    float half, end;
};

class PropertyKinds : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(PropertyKinds, ReachTheirValuesOnTime) {
    const PropertyCase& c = GetParam();
    test::World w;
    Node* n = Node::create();
    // Runs before the action does, because the action takes its start value from the node.
    c.prepare(n);
    w.scene->addChild(n);
    n->runAction(c.make());
    w.ticks(30);
    // Opacity and colour are whole numbers, so a halfway value of 127.5 may read as 127 or 128;
    // 0.51 accepts both.
    EXPECT_NEAR(c.read(n), c.half, 0.51f) << c.name;
    EXPECT_EQ(n->runningActionCount(), 1) << c.name;
    w.ticks(30);
    EXPECT_EQ(n->runningActionCount(), 0) << c.name;
    EXPECT_FLOAT_EQ(c.read(n), c.end) << c.name;
}

// Cases using this start from a new node's defaults: scale 1, opacity 255, white.
auto nothing = [](Node*) {};
auto scaleX = [](Node* n) { return n->scaleX(); };
auto scaleY = [](Node* n) { return n->scaleY(); };
auto rotation = [](Node* n) { return n->rotation(); };
auto opacity = [](Node* n) { return float(n->opacity()); };
auto red = [](Node* n) { return float(n->color().r); };
auto blue = [](Node* n) { return float(n->color().b); };

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// two case names must not differ in punctuation alone. The cast is needed because isalnum is
// undefined for negative char values.
std::string caseName(const ::testing::TestParamInfo<PropertyCase>& p) {
    std::string s = p.param.name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

// Halfway is the mean of start and end, as in fade in: (55 + 255) / 2 = 155. Rotations use the
// short way instead: -170 to 170 is a turn of -20, so halfway is -180, and -270 to 0 turns by -90
// through -315.
INSTANTIATE_TEST_SUITE_P(
    All, PropertyKinds,
    ::testing::Values(
        PropertyCase{"scale uniform", [] { return ScaleTo::create(1, 3); }, nothing, scaleY, 2, 3},
        PropertyCase{"scale per axis x", [] { return ScaleTo::create(1, 2, 0.5f); }, nothing, scaleX, 1.5f,
                     2},
        PropertyCase{"scale per axis y", [] { return ScaleTo::create(1, 2, 0.5f); }, nothing, scaleY, 0.75f,
                     0.5f},
        // Shortest way: from 270 to 0 turns forward by 90 through 315 and ends on 0 exactly.
        PropertyCase{"rotate to through 360", [] { return RotateTo::create(1, 0); },
                     [](Node* n) { n->setRotation(270); }, rotation, 315, 0},
        PropertyCase{"rotate to across 180", [] { return RotateTo::create(1, 170); },
                     [](Node* n) { n->setRotation(-170); }, rotation, -180, 170},
        PropertyCase{"rotate to minus 270", [] { return RotateTo::create(1, 0); },
                     [](Node* n) { n->setRotation(-270); }, rotation, -315, 0},
        PropertyCase{"rotate by", [] { return RotateBy::create(1, -30); },
                     [](Node* n) { n->setRotation(10); }, rotation, -5, -20},
        PropertyCase{"fade out", [] { return FadeOut::create(1); }, nothing, opacity, 127.5f, 0},
        PropertyCase{"fade in", [] { return FadeIn::create(1); }, [](Node* n) { n->setOpacity(55); }, opacity,
                     155, 255},
        PropertyCase{"fade to", [] { return FadeTo::create(1, 100); }, nothing, opacity, 177.5f, 100},
        PropertyCase{"tint red",
                     [] {
                         // Red falls from 255 to 188, halfway 221.5.
                         return TintTo::create(1, {188, 0, 0});
                     },
                     nothing, red, 221.5f, 188},
        PropertyCase{"tint blue",
                     [] {
                         // Blue has its own distance to go, 255 to 100, so halfway is 177.5.
                         return TintTo::create(1, {188, 0, 100});
                     },
                     nothing, blue, 177.5f, 100}),
    caseName);

TEST(IntervalActions, RotateToTurnsTheShortWayEveryTick) {
    test::World w;
    Node* n = Node::create();
    n->setRotation(-170);
    w.scene->addChild(n);
    n->runAction(RotateTo::create(1, 170));
    float previous = n->rotation();
    // Stops one tick short, because the last step jumps from about -189.667 to 170 and would fail
    // the check on step size. 59 steps of -1/3 from -170 give -189.667.
    for (int i = 0; i < 59; ++i) {
        w.ticks(1);
        float step = n->rotation() - previous;
        EXPECT_LT(step, 0.0f);  // backwards through -180, never forwards through 0
        EXPECT_NEAR(step, -20.0f / 60.0f, 1e-3f);
        previous = n->rotation();
    }
    EXPECT_NEAR(previous, -189.667f, 1e-2f);
    w.ticks(1);
    EXPECT_EQ(n->rotation(), 170.0f);  // the last step names the angle as asked, one turn on: same picture
}

TEST(IntervalActions, BlinkTogglesVisibilityAndEndsAsItFound) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(Blink::create(0.15f, 3));  // 9 ticks, 3 ticks per blink
    int hiddenTicks = 0, changes = 0;
    bool was = true;
    for (int i = 0; i < 9; ++i) {
        w.ticks(1);
        hiddenTicks += n->isVisible() ? 0 : 1;
        changes += n->isVisible() != was ? 1 : 0;
        was = n->isVisible();
    }
    // Lower bounds only: half of a three-tick blink is 1.5 ticks, so the tick in which it flips
    // depends on rounding.
    EXPECT_GE(hiddenTicks, 3);
    EXPECT_GE(changes, 5);  // hide, show, hide, show, hide, (show at the end)
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->runningActionCount(), 0);
}

// A quarter second is 15 ticks: still counted after 14, gone after the fifteenth.
TEST(IntervalActions, DelayTakesItsTimeAndChangesNothing) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(Delay::create(0.25f));
    w.ticks(14);
    EXPECT_EQ(n->runningActionCount(), 1);
    w.ticks(1);
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_EQ(n->position(), (Vec2{0, 0}));
}

TEST(IntervalActions, ReversesUndoTheirAction) {
    // These actions never run on a node, so the test holds them by reference itself.
    RefPtr<FadeOut> out(FadeOut::create(0.5f));
    RefPtr<FadeTo> back(out->reverse());
    ASSERT_NE(dynamic_cast<FadeIn*>(back.get()), nullptr);
    EXPECT_EQ(back->duration(), 0.5f);
    RefPtr<FadeTo> again(static_cast<FadeIn*>(back.get())->reverse());
    EXPECT_NE(dynamic_cast<FadeOut*>(again.get()), nullptr);

    RefPtr<MoveBy> by(MoveBy::create(1, {3, -4}));
    RefPtr<MoveBy> rev(by->reverse());
    EXPECT_EQ(rev->delta(), (Vec2{-3, 4}));
    EXPECT_EQ(rev->duration(), 1.0f);
    // A move-to has no reverse and returns null, so callers must not put the result into a
    // sequence unchecked.
    EXPECT_EQ(RefPtr<MoveTo>(MoveTo::create(1, {1, 1}))->reverse(), nullptr);
}

TEST(IntervalActions, FadeOutThenItsReverseForeverBlinksTheSign) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    FadeOut* out = FadeOut::create(0.5f);
    // One round is 30 ticks out and 30 back in, and the repeat restarts both fades: tick 75 is
    // halfway through the second fade out, near 127. The count stays at 1 because the repeat never
    // ends.
    n->runAction(RepeatForever::create(Sequence::create({out, out->reverse()})));
    w.ticks(30);
    EXPECT_EQ(n->opacity(), 0);
    w.ticks(30);
    EXPECT_EQ(n->opacity(), 255);
    w.ticks(15);
    EXPECT_NEAR(n->opacity(), 127, 2);
    EXPECT_EQ(n->runningActionCount(), 1);
}

TEST(IntervalActions, ClonesRunIndependently) {
    test::World w;
    Node* a = Node::create();
    Node* b = Node::create();
    w.scene->addChild(a);
    w.scene->addChild(b);
    MoveTo* move = MoveTo::create(0.5f, {100, 50});
    RefPtr<MoveTo> keep(move);
    a->runAction(move);
    w.ticks(15);
    b->setPosition(-100, 0);
    // The clone takes the target and duration but not the progress: the original is halfway by
    // now, while the clone starts afresh from (-100, 0) and needs its own 30 ticks.
    b->runAction(move->clone());
    w.ticks(15);
    EXPECT_NEAR(a->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(b->position().x, 0.0f, 1e-3f);  // halfway from -100
    w.ticks(15);
    EXPECT_NEAR(b->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(b->position().y, 50.0f, 1e-3f);
}

// Durations that make no sense count as zero: the whole effect arrives in the first tick, and NaN
// does not reach the node's position or scale.
TEST(IntervalActions, NegativeOrNonFiniteDurationsActAtOnce) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(MoveBy::create(-1.0f, {5, 0}));
    n->runAction(ScaleTo::create(std::nanf(""), 2.0f));
    w.ticks(1);
    EXPECT_EQ(n->position().x, 5.0f);
    EXPECT_EQ(n->scale(), 2.0f);
    EXPECT_EQ(n->runningActionCount(), 0);
}

}  // namespace
}  // namespace eng
