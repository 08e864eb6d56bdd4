/*
 * Runs sequences, repeats and spawns on nodes in a small test world and checks what has happened
 * after an exact number of ticks. The expected values assume 60 ticks a second, so 0.5 s is 30
 * ticks. Many tests look once on the tick before an end and once on the end tick, which pins the
 * timing from both sides. Calls placed between timed items show when the sequence reached them,
 * through CallLog stamps or captured counters. Later tests cover nodes removed or stopped from
 * inside their own actions, then reversing, cloning and null items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/test_support.h"

namespace eng {
namespace {

// Records which calls fired in which tick.
struct CallLog {
    // Kept in firing order, each as name, "@" and tick, so a single comparison checks order and
    // timing together.
    std::vector<std::string> entries;
    // The call captures this log by pointer, so the log has to stay alive as long as the call can
    // fire. The tick is read when the call fires, not when it is made.
    Call* mark(const std::string& name) {
        return Call::create(
            [this, name] { entries.push_back(name + "@" + std::to_string(Director::get().tickCount())); });
    }
};

TEST(CompositeActions, SequenceRunsZeroLengthItemsAndCallsWhenTimeReachesThem) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    CallLog calls;
    // Expected stamps are offsets from this count, so the test does not care where the director's
    // counter stands at its start.
    uint64_t t0 = Director::get().tickCount();
    n->runAction(
        Sequence::create({calls.mark("a"), Delay::create(0.5f), calls.mark("b"), ScaleTo::create(0, 2),
                          calls.mark("c"), MoveBy::create(0.5f, {60, 0}), calls.mark("d"), calls.mark("e")}));
    // 29 ticks are about 0.483 s, one tick short of the delay's end: only "a" has fired and the
    // scale is untouched.
    w.ticks(29);
    EXPECT_EQ(n->scale(), 1.0f);
    ASSERT_EQ(calls.entries.size(), 1u);
    w.ticks(1);
    EXPECT_EQ(n->scale(), 2.0f);  // the zero-length scale ran in the tick the delay ended
    w.ticks(29);
    EXPECT_EQ(n->runningActionCount(), 1);
    w.ticks(1);
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_NEAR(n->position().x, 60.0f, 1e-3f);
    // Builds the same text that CallLog::mark() writes, for a tick counted from the start of the
    // test.
    auto at = [&](const char* name, uint64_t tick) {
        return std::string(name) + "@" + std::to_string(t0 + tick);
    };
    // Items without length cost no tick of their own: "b", the scale and "c" share tick 30 with
    // the end of the delay, and "d" and "e" share tick 60 with the end of the move.
    EXPECT_EQ(calls.entries,
              (std::vector<std::string>{at("a", 1), at("b", 30), at("c", 30), at("d", 60), at("e", 60)}));
}

TEST(CompositeActions, SequenceOfOnlyCallsRunsThemAllInOneTick) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    CallLog calls;
    // The delay of 0 must not hold "c" back until the next tick.
    n->runAction(Sequence::create({calls.mark("a"), calls.mark("b"), Delay::create(0), calls.mark("c")}));
    w.ticks(1);
    EXPECT_EQ(calls.entries.size(), 3u);
    EXPECT_EQ(n->runningActionCount(), 0);
    // More ticks show that a finished sequence is not run again.
    w.ticks(3);
    EXPECT_EQ(calls.entries.size(), 3u);
}

TEST(CompositeActions, CallThatRemovesItsOwnTargetEndsTheSequenceSafely) {
    test::World w;
    Node* n = Node::create();
    // A weak pointer does not keep the node alive, so it turns false once the node is really gone.
    WeakPtr<Node> weak(n);
    Node* other = Node::create();
    w.scene->addChild(n);
    w.scene->addChild(other);
    bool after = false;
    // The first move lasts 6 ticks, so the call destroys the node in tick 6 while this very
    // sequence is being stepped. Nothing after the call may run or touch the node.
    n->runAction(Sequence::create({MoveBy::create(0.1f, {6, 0}), Call::createWithTarget([](Node* self) {
                                       self->removeFromParent();  // the scene held the only reference
                                   }),
                                   MoveBy::create(0.1f, {6, 0}), Call::create([&] { after = true; })}));
    // This one never ends by itself, so the total of 0 below also proves that it went away with
    // its node.
    n->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // Losing one node in the middle of a tick must not disturb the actions of another. This move
    // needs 30 of the 36 ticks run.
    other->runAction(MoveBy::create(0.5f, {30, 0}));
    w.ticks(6);
    EXPECT_FALSE(weak);
    w.ticks(30);
    EXPECT_FALSE(after);
    EXPECT_NEAR(other->position().x, 30.0f, 1e-3f);
    EXPECT_EQ(Director::get().actionManager().totalCount(), 0u);
}

TEST(CompositeActions, CallThatRemovesItsTargetWithoutCleanupLeavesTheRestWaiting) {
    test::World w;
    Node* n = Node::create();
    // Keeps the node alive while it is outside the scene, so it can be added again below.
    RefPtr<Node> keep(n);
    w.scene->addChild(n);
    int calls = 0;
    n->runAction(Sequence::create({Call::create([n, &calls] {
                                       ++calls;
                                       // With false the actions stay attached to the node, but
                                       // they get no time while it is out of the scene. That is
                                       // why one action is still counted after ten ticks and x is
                                       // still 0.
                                       n->removeFromParent(false);
                                   }),
                                   MoveBy::create(0.5f, {30, 0})}));
    w.ticks(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->position().x, 0.0f);
    EXPECT_EQ(n->runningActionCount(), 1);
    // Back in the scene, the sequence goes on with the move and does not fire its first call
    // again. The move then needs its full 30 ticks.
    w.scene->addChild(n);
    w.ticks(30);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(n->position().x, 30.0f, 1e-3f);
    EXPECT_EQ(n->runningActionCount(), 0);
}

TEST(CompositeActions, StoppingASequenceMidwaySkipsTheRest) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    CallLog calls;
    n->runAction(Sequence::create({Delay::create(0.5f), calls.mark("late")}));
    // This sequence stops itself along with the other one in tick 6. "never" would be due in that
    // same tick, so the sequence has to notice the stop before going on to its next item.
    n->runAction(Sequence::create({Delay::create(0.1f),
                                   Call::createWithTarget([](Node* self) { self->stopAllActions(); }),
                                   calls.mark("never")}));
    w.ticks(60);
    EXPECT_TRUE(calls.entries.empty());
    EXPECT_EQ(n->runningActionCount(), 0);
}

TEST(CompositeActions, RepeatRunsItsActionTheGivenNumberOfTimes) {
    struct Case {
        unsigned times;
        float round;  // seconds per round
        int ticksToEnd;
    };
    // The end tick is times * round * 60: 3 rounds of 0.1 s end at tick 18, 5 of 0.05 s at tick
    // 15. Rounds of no length all run within the first tick.
    for (Case c : {Case{3, 0.1f, 18}, Case{1, 0.25f, 15}, Case{5, 0.05f, 15}, Case{4, 0.0f, 1}}) {
        test::World w;
        Node* n = Node::create();
        w.scene->addChild(n);
        int calls = 0;
        n->runAction(Repeat::create(
            Sequence::create({Delay::create(c.round), Call::create([&calls] { ++calls; })}), c.times));
        n->runAction(Repeat::create(MoveBy::create(c.round, {10, 0}), c.times));
        w.ticks(c.ticksToEnd - 1);
        // When everything ends in tick 1, no tick has run yet and there is no state just before
        // the end to check.
        if (c.ticksToEnd > 1) {
            EXPECT_LT(calls, int(c.times)) << c.times;
            EXPECT_EQ(n->runningActionCount(), 2) << c.times;
        }
        w.ticks(1);
        EXPECT_EQ(calls, int(c.times)) << c.times;
        EXPECT_EQ(n->runningActionCount(), 0) << c.times;
        EXPECT_NEAR(n->position().x, 10.0f * float(c.times), 1e-3f) << c.times;
        // Twenty more ticks would reveal a round too many.
        w.ticks(20);
        EXPECT_EQ(calls, int(c.times)) << c.times;
    }
}

TEST(CompositeActions, RepeatForeverRestartsAndCarriesLeftOverTime) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    int calls = 0;
    n->runAction(
        RepeatForever::create(Sequence::create({Delay::create(0.25f), Call::create([&] { ++calls; })})));
    n->runAction(RepeatForever::create(MoveBy::create(0.5f, {10, 0})));
    w.ticks(120);
    // 120 ticks are 2 s: 2 / 0.25 gives 8 calls, and 2 / 0.5 gives 4 moves of 10 each.
    EXPECT_EQ(calls, 8);
    EXPECT_NEAR(n->position().x, 40.0f, 1e-3f);
    EXPECT_EQ(n->runningActionCount(), 2);
    // A round shorter than a tick does not lose time: 0.01 s rounds over 1 s make 100 calls.
    Node* m = Node::create();
    w.scene->addChild(m);
    int quick = 0;
    m->runAction(
        RepeatForever::create(Sequence::create({Delay::create(0.01f), Call::create([&] { ++quick; })})));
    w.ticks(60);
    // A tick holds about 1.67 of these rounds, so some ticks must fire two calls. Rounding of the
    // float times can push the last round past the end, hence the slack of one.
    EXPECT_NEAR(quick, 100, 1);
}

TEST(CompositeActions, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    test::World w;
    Node* n = Node::create();
    n->setOpacity(0);
    w.scene->addChild(n);
    CallLog calls;
    n->runAction(Spawn::create({FadeIn::create(0.5f), ScaleTo::create(1.0f, 1.5f), calls.mark("now")}));
    w.ticks(1);
    EXPECT_EQ(calls.entries.size(), 1u);
    w.ticks(29);
    EXPECT_EQ(n->opacity(), 255);
    // At tick 30 the fade is complete, while the scale is halfway from 1 to 1.5.
    EXPECT_NEAR(n->scale(), 1.25f, 1e-3f);
    w.ticks(29);
    EXPECT_EQ(n->runningActionCount(), 1);
    w.ticks(1);
    EXPECT_EQ(n->runningActionCount(), 0);
    EXPECT_EQ(n->scale(), 1.5f);
}

TEST(CompositeActions, NestedSequencesAndTheirReverse) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    Sequence* inner = Sequence::create({MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.25f, {0, 10})});
    Sequence* whole = Sequence::create({inner, Delay::create(0.5f), RotateBy::create(0.5f, 45)});
    // Keeps the sequence alive after the node is done with it, for the reverse() below.
    RefPtr<Sequence> keep(whole);
    // Inner 0.25 + 0.25, then 0.5 and 0.5, makes 1.5 s or 90 ticks.
    EXPECT_FLOAT_EQ(whole->duration(), 1.5f);
    n->runAction(whole);
    w.ticks(90);
    EXPECT_NEAR(n->position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(n->position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(n->rotation(), 45.0f, 1e-3f);
    Sequence* back = whole->reverse();
    ASSERT_NE(back, nullptr);
    // Backwards the order is 30 ticks of rotation, 30 of delay, then the inner moves, themselves
    // reversed, in the last 30.
    n->runAction(back);
    w.ticks(30);
    EXPECT_NEAR(n->rotation(), 0.0f, 1e-3f);  // the rotation comes first backwards
    EXPECT_NEAR(n->position().x, 10.0f, 1e-3f);
    w.ticks(60);
    EXPECT_NEAR(n->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(n->position().y, 0.0f, 1e-3f);
    // A sequence holding something without a reverse has none.
    EXPECT_EQ(Sequence::create({Delay::create(1), MoveTo::create(1, {0, 0})})->reverse(), nullptr);
}

TEST(CompositeActions, ClonedSequenceRunsOnItsOwn) {
    test::World w;
    Node* a = Node::create();
    Node* b = Node::create();
    w.scene->addChild(a);
    w.scene->addChild(b);
    int calls = 0;
    Sequence* s = Sequence::create({MoveBy::create(0.5f, {30, 0}), Call::create([&] { ++calls; })});
    a->runAction(s);
    // The clone is taken after the original has started. It must keep its own target and progress,
    // but its call still adds to the same counter, so the total is 2.
    b->runAction(s->clone());
    w.ticks(30);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(a->position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(b->position().x, 30.0f, 1e-3f);
}

TEST(CompositeActions, NullItemsAreSkipped) {
    test::World w;
    Node* n = Node::create();
    w.scene->addChild(n);
    // The nulls take no time: the sequence ends after the 15 ticks of its one move.
    n->runAction(Sequence::create({nullptr, MoveBy::create(0.25f, {15, 0}), nullptr}));
    // A repeat has nothing to run without an action, so it gives null, and runAction() accepts
    // that null in turn.
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(n->runAction(nullptr), nullptr);
    w.ticks(15);
    EXPECT_NEAR(n->position().x, 15.0f, 1e-3f);
    EXPECT_EQ(n->runningActionCount(), 0);
}

}  // namespace
}  // namespace eng
