/*
 * Pins down when actions start, advance, end and get dropped, as seen through nodes in a small
 * test world. A test hands actions to nodes, steps the world by whole ticks, sixty to a second,
 * and then reads node properties and action counts. Progress is checked at exact ticks, so the
 * timing itself is part of the contract. The director and its action manager are shared by all
 * nodes, which is why the order between nodes, and what one node's action does to another node,
 * matter here too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// The finished action leaves the count in the same tick that puts the node on its final position,
// so code polling the count never sees a finished move still listed. At 29 of 30 ticks x is about
// 29.
TEST(ActionManager, CountDropsInTheTickTheActionEnds) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(MoveBy::create(0.5f, {30, 0}));  // 30 ticks
    EXPECT_EQ(n->runningActionCount(), 1);
    w.ticks(29);
    EXPECT_EQ(n->runningActionCount(), 1);
    EXPECT_LT(n->position().x, 30.0f);
    w.ticks(1);
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_FLOAT_EQ(n->position().x, 30.0f);
    EXPECT_EQ(Director::get().actionManager().totalCount(), 0u);
}

// A zero duration must not be divided by: the action jumps to its end values, but only when the
// manager next ticks it, not inside runAction.
TEST(ActionManager, ZeroLengthActionEndsInItsFirstTick) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(ScaleTo::create(0, 2.0f, 3.0f));
    EXPECT_EQ(n->scaleX(), 1.0f);  // nothing happens before the tick
    w.ticks(1);
    EXPECT_EQ(n->scaleX(), 2.0f);
    EXPECT_EQ(n->scaleY(), 3.0f);
    EXPECT_EQ(n->runningActionCount(), 0);
}

TEST(ActionManager, ActionsWaitForANodeThatIsNotRunningYet) {
    test::World w;
    Node* n = Node::create();
    // No parent owns the node during the first ten ticks, so this reference keeps it alive.
    RefPtr<Node> keep(n);
    n->runAction(MoveBy::create(0.5f, {30, 0}));
    // The move-to aims from where the node is when it really starts, not where it was when run.
    n->runAction(MoveTo::create(0.5f, {0, 100}));
    // From (0, 40) the move-to has a delta of (0, 60), and the move-by adds (30, 0), which gives
    // (30, 100). Aimed from (0, 0) at the time of runAction, the delta would be (0, 100) and y
    // would end at 140.
    n->setPosition(0, 40);
    w.ticks(10);
    EXPECT_EQ(n->position(), (Vec2{0, 40}));
    EXPECT_EQ(n->runningActionCount(), 2);

    w.scene->addChild(n);
    w.ticks(29);
    EXPECT_EQ(n->runningActionCount(), 2);
    w.ticks(1);
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_NEAR(n->position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(n->position().y, 100.0f, 1e-3f);
}

TEST(ActionManager, ActionsIdleWhileTheNodeIsOutOfTheSceneAndResumeOnReentry) {
    test::World w;
    Node* n = Node::create();
    RefPtr<Node> keep(n);
    w.scene->addChild(n);
    n->runAction(MoveBy::create(1.0f, {60, 0}));
    w.ticks(30);
    // Passing false keeps the action on the detached node, with its progress frozen at 30 of 60
    // ticks. Removal without the argument drops the actions, as the tests further down rely on.
    n->removeFromParent(false);
    w.ticks(30);
    EXPECT_NEAR(n->position().x, 30.0f, 1e-3f);
    EXPECT_EQ(n->runningActionCount(), 1);
    w.scene->addChild(n);
    w.ticks(30);
    EXPECT_NEAR(n->position().x, 60.0f, 1e-3f);
    EXPECT_EQ(n->runningActionCount(), 0);
}

// Ticks passed during the pause are not caught up afterwards: 10 ticks before it and 50 after it
// make up the full 60, and the 100 in between count for nothing.
TEST(ActionManager, PausedDirectorHoldsEveryAction) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    n->runAction(MoveBy::create(1.0f, {60, 0}));
    w.ticks(10);
    Director::get().pause();
    w.ticks(100);
    EXPECT_NEAR(n->position().x, 10.0f, 1e-3f);
    Director::get().resume();
    w.ticks(50);
    EXPECT_NEAR(n->position().x, 60.0f, 1e-3f);
    EXPECT_EQ(n->runningActionCount(), 0);
}

TEST(ActionManager, ManyActionsRunOnOneNodeAtOnce) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    // Durations run from 0.25 to 0.31 seconds, many of them not a whole number of ticks. Each move
    // must still add exactly its (1, 2), or the rounding of a hundred moves would show in the sum
    // (100, 200).
    for (int i = 0; i < 100; ++i) n->runAction(MoveBy::create(0.25f + 0.01f * float(i % 7), {1, 2}));
    n->runAction(RotateBy::create(1.0f, 90));
    EXPECT_EQ(n->runningActionCount(), 101);
    w.ticks(60);
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_NEAR(n->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(n->position().y, 200.0f, 1e-3f);
    EXPECT_NEAR(n->rotation(), 90.0f, 1e-3f);
}

// A parent's count leaves out its children's actions, so waiting for a parent to be idle says
// nothing about its subtree.
TEST(ActionManager, CountIsPerNodeAndOwnActionsOnly) {
    test::World w;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    w.scene->addChild(parent);
    child->runAction(Delay::create(1));
    child->runAction(Delay::create(2));
    parent->runAction(Delay::create(1));
    EXPECT_EQ(parent->runningActionCount(), 1);
    EXPECT_EQ(child->runningActionCount(), 2);
    w.ticks(60);
    EXPECT_EQ(parent->runningActionCount(), 0);
    EXPECT_EQ(child->runningActionCount(), 1);
}

TEST(ActionManager, StopAllStopsEveryActionOfTheNodeOnly) {
    test::World w;
    Node* a = Node::create();
    Node* b = Node::create();
    w.scene->addChild(a);
    w.scene->addChild(b);
    a->runAction(MoveBy::create(1, {60, 0}));
    // Two blinks in one second give 30 ticks each, hidden for the first 15, so tick 10 falls in
    // the hidden part.
    a->runAction(Blink::create(1, 2));
    a->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    b->runAction(MoveBy::create(1, {60, 0}));
    w.ticks(10);  // first blink half: hidden
    EXPECT_FALSE(a->isVisible());
    a->stopAllActions();
    EXPECT_EQ(a->runningActionCount(), 0);
    EXPECT_TRUE(a->isVisible());  // the blink gives back the visibility it found
    Vec2 at = a->position();
    float turned = a->rotation();
    w.ticks(20);
    EXPECT_EQ(a->position(), at);
    EXPECT_EQ(a->rotation(), turned);
    EXPECT_NEAR(b->position().x, 30.0f, 1e-3f);
    EXPECT_EQ(b->runningActionCount(), 1);
}

TEST(ActionManager, StopOneActionLeavesTheOthers) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    // The returned pointer is the handle for stopAction. Stopping does not undo anything: x stays
    // at the 30 reached so far, while the other move goes on to y = 60.
    Action* moveX = n->runAction(MoveBy::create(1, {60, 0}));
    n->runAction(MoveBy::create(1, {0, 60}));
    w.ticks(30);
    n->stopAction(moveX);
    EXPECT_EQ(n->runningActionCount(), 1);
    w.ticks(30);
    EXPECT_NEAR(n->position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(n->position().y, 60.0f, 1e-3f);
}

TEST(ActionManager, OneActionObjectCannotRunTwiceAtOnce) {
    test::World w;
    auto logs = std::make_unique<test::LogCapture>();
    Node* a = Node::create();
    Node* b = Node::create();
    w.scene->addChild(a);
    w.scene->addChild(b);
    MoveBy* move = MoveBy::create(0.5f, {30, 0});
    // The manager lets go of the action when it ends; this reference keeps it alive for the second
    // run.
    RefPtr<MoveBy> keep(move);
    a->runAction(move);
    b->runAction(move);
    // The second runAction is refused with a log entry, and the run already going on the first
    // node is not disturbed.
    EXPECT_EQ(b->runningActionCount(), 0);
    EXPECT_EQ(logs->countContaining("already running"), 1);
    logs.reset();
    w.ticks(30);
    EXPECT_NEAR(a->position().x, 30.0f, 1e-3f);
    EXPECT_EQ(b->position().x, 0.0f);
    // Once finished it may run again.
    b->runAction(move);
    w.ticks(30);
    EXPECT_NEAR(b->position().x, 30.0f, 1e-3f);
}

// Without this rule the result would depend on node order: b's turn comes after a's in the same
// tick, so the new move would already have shifted b by 1 after the first tick.
TEST(ActionManager, ActionAddedWhileActionsRunStartsNextTick) {
    test::World w;
    Node* a = Node::create();
    Node* b = Node::create();
    w.scene->addChild(a);
    w.scene->addChild(b);
    a->runAction(Call::create([b] { b->runAction(MoveBy::create(1.0f, {60, 0})); }));
    b->runAction(Delay::create(10));  // b comes after a in the manager's order
    w.ticks(1);
    EXPECT_EQ(b->position().x, 0.0f);
    EXPECT_EQ(b->runningActionCount(), 2);
    w.ticks(60);
    EXPECT_NEAR(b->position().x, 60.0f, 1e-3f);
}

TEST(ActionManager, NodeDestroyedByAnotherNodesActionIsNeverTouched) {
    test::World w;
    Node* killer = Node::create();
    Node* victim = Node::create();
    WeakPtr<Node> weak(victim);
    w.scene->addChild(killer);
    w.scene->addChild(victim);
    // Ten seconds of delay keep the killer listed ahead of the victim, so its call runs before the
    // victim's turn.
    killer->runAction(Delay::create(10));  // the killer comes first in every tick
    victim->runAction(MoveBy::create(1, {60, 0}));
    victim->runAction(Blink::create(1, 5));
    w.ticks(2);
    // The victim is held only by the scene; the call destroys it before its own turn in the tick.
    killer->runAction(Call::create([victim] { victim->removeFromParent(); }));
    w.ticks(3);
    EXPECT_FALSE(weak);
    // What remains is the killer's delay; the call has ended and both of the victim's actions went
    // with their node.
    EXPECT_EQ(killer->runningActionCount(), 1);
    EXPECT_EQ(Director::get().actionManager().totalCount(), 1u);
}

// Many nodes leave at once (so the manager closes its holes) and one that lost all its actions runs
// again: the survivors keep their order, and a node that comes back runs after those that were added
// before it, not in its old place.
TEST(ActionManager, OrderSurvivesManyNodesLeavingAndOneComingBack) {
    test::World w;
    std::vector<int> log;
    // Each node writes its id when its delay ends. All delays in a round are equal, so the log
    // shows the order in which the manager visits the nodes.
    auto logAfter = [&log](float delay, int id) {
        return Sequence::create({Delay::create(delay), Call::create([&log, id] { log.push_back(id); })});
    };
    std::vector<Node*> first;
    for (int i = 0; i < 300; ++i) {
        Node* n = Node::create();
        w.scene->addChild(n);
        n->runAction(logAfter(0.5f, i));
        first.push_back(n);
    }
    w.ticks(10);
    std::vector<int> expected;
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0)
            expected.push_back(i);
        else
            first[size_t(i)]->removeFromParent();
    }
    // Removal takes the actions out at once, before another tick: ids 0, 3, 6 up to 297 are left.
    EXPECT_EQ(Director::get().actionManager().totalCount(), 100u);
    w.ticks(25);
    EXPECT_EQ(log, expected);

    log.clear();
    expected.clear();
    // Index 3 is a multiple of 3, so this node survived; the pointers of the removed nodes must
    // not be used any more.
    Node* back = first[3];
    back->stopAllActions();
    for (int i = 0; i < 50; ++i) {
        if (i == 25) {
            // Expected order: 1000 to 1024, then 3, then 1025 to 1049. Returning to its old place
            // would put 3 first.
            back->runAction(logAfter(0.25f, 3));
            expected.push_back(3);
        }
        Node* n = Node::create();
        w.scene->addChild(n);
        n->runAction(logAfter(0.25f, 1000 + i));
        expected.push_back(1000 + i);
    }
    w.ticks(20);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Director::get().actionManager().totalCount(), 0u);
}

}  // namespace
}  // namespace eng
